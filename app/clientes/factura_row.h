// One row of the invoice list: the columns of an invoice header with its
// client's name and document (the row of DatabaseHelper::getFacturas), held
// compactly so that a list of 50 000 invoices stays small. A null text is
// an absent value (QString::isNull); the invoice date is read once.
//
//   QVariantMap row = facturaRow.toMap();   // the keys of getFacturas, for the form and the document
//
// Plain value type; any thread.
#pragma once

#include "utils/record_fields.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

struct FacturaRow {
  qint64 facturaid = 0;
  QString fechafac;
  QString tipofac;
  std::optional<qint64> clienteid;
  QString moneda;
  std::optional<double> totalfac;
  QString fechaven;
  QString fechapag;
  std::optional<qint64> diasc;
  QString metodopago;
  QString nrocomprobante;
  QString clientName;
  QString clientDoc;
  QDate fecha;  // fechafac read as "dd/MM/yyyy", else as an ISO date; invalid when neither

  // Never fails: texts take the text form of any value, numbers a number or none.
  static FacturaRow fromMap(const RowView& row);
  QVariantMap toMap() const;

  // The invoice is paid when its payment date, trimmed, is not empty.
  bool isPaid() const { return !fechapag.trimmed().isEmpty(); }
  // The type "Credito" (an absent type counts as "Contado").
  bool isCredito() const { return tipofac == QLatin1String("Credito"); }
};
