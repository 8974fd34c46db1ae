// The one-page receipt of one instalment of an operation, paid or not,
// opened in the document preview dialog.
//
//   ReciboCuotaPdfGenerator::generateAndPrintRecibo(this, cuotaRow, operacionRow, 12);
//
// The rows are the maps the screens hold (an instalment row of the
// instalment queries, an operation row of the operation queries); every key
// is read with a fallback. `totalCuotas` is the operation's number of
// instalments for "Cuota N° n de m" (none, or below 1: the number alone).
// Each build reads the company profile again and takes the issue time anew.
// The amount is rounded once to the decimals shown; that value gives the
// figure and the words.
//
// generateAndPrintRecibo: call from the user-interface thread; it completes
// when the preview dialog closes. generatePdfBytes may be called from any
// thread; it builds on a worker thread. buildPdf is the pure part.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "configuraciones/empresa_model.h"
#include "zpdf/zpdf.h"

class QWidget;

class ReciboCuotaPdfGenerator {
 public:
  static QFuture<void> generateAndPrintRecibo(QWidget* context, const QVariantMap& cuota,
                                              const QVariantMap& operacion, std::optional<int> totalCuotas);
  static QFuture<QByteArray> generatePdfBytes(const QVariantMap& cuota, const zpdf::PageFormat& format,
                                              const QString& lang, const QVariantMap& operacion,
                                              std::optional<int> totalCuotas);
  static QByteArray buildPdf(const QVariantMap& cuota, const zpdf::PageFormat& format, const QString& lang,
                             const QVariantMap& operacion, std::optional<int> totalCuotas,
                             const std::optional<Empresa>& empresa, const QDateTime& issued);

  // "Recibo_Cuota_" + operation number + "_" + instalment number.
  static QString fileName(const QVariantMap& cuota, const QVariantMap& operacion);
  static QString _tr(const QString& lang, const QString& key);
};
