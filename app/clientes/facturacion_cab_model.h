// An invoice header (table facturacioncab). An invoice is paid when
// `fechapag` is neither none nor blank.
#pragma once

#include <optional>

#include "utils/record_fields.h"

struct FacturacionCab {
  std::optional<qint64> facturaid;  // invoice number
  QString fechafac;
  QString tipofac;  // "Contado" or "Credito"
  qint64 clienteid = 0;
  QString moneda;
  std::optional<double> totalfac;
  std::optional<QString> fechaven;  // due date
  std::optional<QString> fechapag;  // payment date
  std::optional<qint64> diasc;      // days of credit
  std::optional<QString> metodopago;
  std::optional<QString> nrocomprobante;

  // Reads "FechaVen", "FechaPag" and "DiasC" where the lower-case column is
  // null; ignores the joined client keys.
  static FacturacionCab fromMap(const RowView& row);
  // A missing total is written as 0.0, missing days of credit as 0.
  RecordMap toMap() const;
  bool isPaid() const;
};
