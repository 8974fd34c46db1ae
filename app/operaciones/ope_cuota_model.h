// An instalment of an operation (table opecuotas). Written only: the
// instalment screens read the rows of the instalment queries, and record or
// undo a payment through updateOpeCuota with a plain map.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct OpeCuota {
  std::optional<qint64> CuotaID;
  qint64 codigoCon = 0;             // operation number
  qint64 codigocli = 0;             // client id
  QString FechaCuo;                 // date of the instalment
  QString FechaVen;                 // due date
  std::optional<QString> FechaPay;  // payment date
  qint64 NroCuota = 1;
  double MontoCuo = 0.0;

  // CuotaID first and only when set; FechaPay trimmed, a blank one as null.
  RecordMap toMap() const;
};
