// The printed invoice: the company band with the number, dates, status,
// Code 128 and QR; the client and the terms; one table row per line with its
// quantity, unit price, tax and subtotal; the total in figures and in words.
//
//   FacturaPdfGenerator::generateAndPrintFactura(this, row);   // the list's row (with clientName, clientDoc)
//
// generatePdfBytes reads the invoice's lines, then the company profile, then
// the client (a failed or empty client look-up shows the row's client) each
// time it runs, and builds the document off the user-interface thread. The
// total is the sum of the lines' subtotals and taxes, rounded once to the
// decimals the currency shows; the same value gives the figure and the words.
// A failing read of the lines or of the profile fails the build.
//
// build() makes the document from what was read, on any thread.
#pragma once

#include "clientes/client_model.h"
#include "configuraciones/empresa_model.h"

#include "zpdf/zpdf.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;

class FacturaPdfGenerator {
 public:
  struct Data {
    QVariantMap factura;        // the invoice header row as the screen holds it
    QList<QVariantMap> lines;   // getFacturacionDetByFacturaId's rows
    std::optional<Empresa> empresa;
    std::optional<Client> client;
  };

  // Opens the preview ("Factura - #0000007", file "Factura_0000007"); completes when it closes.
  static QFuture<void> generateAndPrintFactura(QWidget* context, const QVariantMap& factura);
  static QFuture<QByteArray> generatePdfBytes(const QVariantMap& factura, const zpdf::PageFormat& format,
                                              const QString& languageCode);
  static QByteArray build(const Data& data, const zpdf::PageFormat& format, const QString& languageCode);

  // The padded invoice number of a row ("0000007").
  static QString numberText(const QVariantMap& factura);
  static QString _tr(const QString& languageCode, const QString& key);
};
