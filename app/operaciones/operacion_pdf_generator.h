// The contract of one sale or rental operation: the parties, the financial
// terms, the properties with their reference values, the total in figures and
// in words, and two signature lines; a flowing document with a running header
// after the first page and a footer on every page. Opened in the document
// preview dialog.
//
//   OperacionPdfGenerator::generateAndPrintOperacion(this, operacionRow);
//
// The row is an operation row of the operation queries; every key is read
// with a fallback. Each build reads the operation's properties (in their
// stored order) and the company profile again. The operation value is rounded
// once to the decimals shown; that value gives the figure and the words.
//
// generateAndPrintOperacion: call from the user-interface thread; it
// completes when the preview dialog closes. generatePdfBytes may be called
// from any thread; it builds on a worker thread. buildPdf is the pure part.
#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "configuraciones/empresa_model.h"
#include "db/sqlite_executor.h"
#include "zpdf/zpdf.h"

class QWidget;

class OperacionPdfGenerator {
 public:
  static QFuture<void> generateAndPrintOperacion(QWidget* context, const QVariantMap& operacion);
  static QFuture<QByteArray> generatePdfBytes(const QVariantMap& operacion, const zpdf::PageFormat& format,
                                              const QString& lang);
  static QByteArray buildPdf(const QVariantMap& operacion, const db::Rows& detalles,
                             const zpdf::PageFormat& format, const QString& lang,
                             const std::optional<Empresa>& empresa);

  // "Operacion_" + operation number + "_" + operation type ("Operacion" when missing).
  static QString fileName(const QVariantMap& operacion);
  static QString _tr(const QString& lang, const QString& key);
  static zpdf::Node _buildHeaderCell(const QString& text, zpdf::Align align = zpdf::Align::Left);
  static zpdf::Node _buildCell(const QString& text, zpdf::Align align = zpdf::Align::Left,
                               bool isBold = false);
};
