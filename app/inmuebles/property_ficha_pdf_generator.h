// The property data sheet: a PDF document that presents one property to a
// client under the company's letterhead: its data and reference value, its
// features, its registered owners and a gallery of its photographs.
//
//   PropertyFichaPdfGenerator::showPreview(this, property);   // the preview dialog
//   QFuture<QByteArray> pdf = PropertyFichaPdfGenerator::generatePdfBytes(property, format, "es");
//
// Every build reads the company profile, the links and the photographs
// afresh. A photograph that cannot be read or decoded is left out; the others
// are scaled down to at most kPhotoSide pixels on their long side before they
// are placed. Feature and owner lists longer than a page continue on the
// next one. The layout itself (buildPdf) is a pure function of its data.
//
// showPreview: user-interface thread only. generatePdfBytes may be called
// from any thread; its work runs on the database thread and the documents'
// worker (utils/document_worker.h).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <optional>
#include <vector>

#include "configuraciones/empresa_model.h"
#include "db/sqlite_executor.h"
#include "inmuebles/property_model.h"
#include "zpdf/zpdf.h"

class QWidget;

namespace PropertyFichaPdfGenerator {

inline constexpr int kPhotoSide = 1600;
// The QR code never holds more characters than this.
inline constexpr int kQrTextLimit = 400;

struct Photo {
  QByteArray bytes;  // JPEG or PNG, already scaled down
  bool cover = false;
};

// What one build lays out.
struct Data {
  Property property;
  std::optional<Empresa> empresa;
  db::Rows features;  // featureDescription, ...
  db::Rows owners;    // ownerName, ownerDocument, ...
  std::vector<Photo> photos;
  QDateTime issuedAt;
};

QFuture<void> showPreview(QWidget* context, const Property& property);
QFuture<QByteArray> generatePdfBytes(const Property& property, const zpdf::PageFormat& format,
                                     const QString& languageCode);

// The document of `data` on `format`'s page size.
QByteArray buildPdf(const Data& data, const zpdf::PageFormat& format, const QString& languageCode);

// The sheet's text of a key in a language; the Spanish text otherwise.
QString _tr(const QString& languageCode, const QString& key);
// One labelled line of the data box: the label in bold grey, a blank, the value.
zpdf::Node _infoLine(const QString& label, const QString& value);

// The property's key with at least five digits ("00012").
QString fiveDigits(const Property& property);
// "INMUEBLE:00012|DESC:...|TIPO:...|ESTADO:...|CIUDAD:...|VENTA:...", at most kQrTextLimit characters.
QString qrText(const Property& property);
// "Ficha_Propiedad_12" and the preview's title "Ficha de Propiedad #0012 - Casa".
QString fileName(const Property& property);
QString previewTitle(const Property& property, const QString& languageCode);

// A photograph file as the sheet places it: read, turned by its orientation,
// scaled to at most kPhotoSide pixels and encoded again (JPEG, or PNG where
// it has transparency); none when the file is missing, empty or undecodable.
std::optional<QByteArray> photoBytes(const QString& path);

}  // namespace PropertyFichaPdfGenerator
