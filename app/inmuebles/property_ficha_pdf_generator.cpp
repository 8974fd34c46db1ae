/*
 * Collects the data of one property and lays it out as a PDF sheet. generatePdfBytes chains the
 * database reads, each filling one part of a shared Data, then moves to the document worker, which
 * loads the photographs and calls buildPdf. buildPdf assembles the letterhead, the boxes and the
 * gallery as a list of blocks that flows over the pages. The helpers for texts and numbers are
 * shared by the sheet, its QR code and the preview, so a change to one can show in several places.
 */
#include "inmuebles/property_ficha_pdf_generator.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <memory>

#include "database_helper.h"
#include "inmuebles/photo_thumbnails.h"
#include "inmuebles/property_format.h"
#include "l10n/app_localizations.h"
#include "utils/document_worker.h"
#include "utils/money_format.h"
#include "utils/pdf_document_frame.h"
#include "utils/text_sanitizer.h"
#include "utils/ui_future.h"
#include "widgets/comprobante_preview_dialog.h"

namespace PropertyFichaPdfGenerator {

using namespace zpdf;
using DocumentFrame::kGrey;
using DocumentFrame::kInk;
using DocumentFrame::kLine;
using DocumentFrame::kPanel;
using DocumentFrame::kSlate;

namespace {

TextStyle style(float size, Face face = Face::Regular, Color color = kInk) {
  return {.size = size, .face = face, .color = color};
}

// Shared by the data, features and owners boxes, so a change here alters all three.
const BoxStyle kCard{
    .padding = Insets::all(10), .fill = kPanel, .border = kLine, .borderWidth = 0.8f, .radius = 6};

// The heading of a box over its thin rule.
Node heading(const QString& text) {
  // The parameter hides the library's text function inside this body, hence the qualified call.
  return column({zpdf::text(text, style(8.5f, Face::Bold, kSlate)), rule(0.5f, kLine, 3, 6)});
}

// The fallback replaces a null value or a column the row does not have; an empty string counts as
// a value and is returned as it is.
QString textOf(const QVariantMap& row, const char* key, const char* fallback) {
  const QVariant v = row.value(QLatin1String(key));
  return v.isNull() || !v.isValid() ? QString::fromUtf8(fallback) : v.toString();
}

// The price arrives already formatted, because buildPdf may build this box twice and needs the
// amount only once. In the dark strip at the foot, the label is the flexible item and the price
// keeps its natural width at the right.
Node dataBox(const Data& d, const QString& lang, const QString& sale) {
  const Property& p = d.property;
  return box(
      column({heading(_tr(lang, "propData")), text(san(p.descripcionIn), style(11, Face::Bold, kInk)),
              spacer(4), _infoLine(QStringLiteral("Dirección:"), p.direccionIn),
              _infoLine(QStringLiteral("Ciudad:"), p.ciudadIn),
              _infoLine(_tr(lang, "totalArea"), property_format::area(p.superficiet, 2) + " m2"),
              _infoLine(_tr(lang, "builtArea"), property_format::area(p.superficiec, 2) + " m2"), spacer(6),
              box(row({flex(text(_tr(lang, "refValue"), style(8, Face::Bold, kWhite))),
                       natural(text(san(sale), style(10.5f, Face::Bold, kWhite), Align::Right))},
                      8, Cross::Center),
                  {.padding = Insets::symmetric(8, 6), .fill = kSlate, .radius = 4})},
             3),
      kCard);
}

// Gives one bulleted line per link, or a single grey sentence when there are none, so the card is
// never just a heading.
Node featuresBox(const Data& d, const QString& lang) {
  std::vector<Node> lines{heading(_tr(lang, "features"))};
  if (d.features.isEmpty())
    lines.push_back(
        text(QStringLiteral("Sin características registradas."), style(8.5f, Face::Regular, kGrey)));
  for (const QVariantMap& f : d.features) {
    // The bullet is a filled box of 4 by 4 whose corner radius of 2 is half its side, which makes
    // it a dot.
    lines.push_back(row({fixed(box(spacer(4), {.fill = kSlate, .radius = 2, .width = 4, .height = 4}), 4),
                         flex(text(san(textOf(f, "featureDescription", "Característica")), style(8.5f)))},
                        6, Cross::Center));
  }
  return box(column(std::move(lines), 3), kCard);
}

// Lays out one table row per owner, with "N/A" for a missing name and "S/D" for a missing
// document. buildPdf leaves this box out when there are no owners, so an empty table does not
// occur there.
Node ownersBox(const Data& d, const QString& lang) {
  auto cell = [](const QString& value, const TextStyle& s) {
    return box(text(value, s), {.padding = Insets::symmetric(8, 4)});
  };
  std::vector<std::vector<Node>> rows;
  for (const QVariantMap& o : d.owners)
    rows.push_back({cell(san(textOf(o, "ownerName", "N/A")), style(8.5f)),
                    cell(san(textOf(o, "ownerDocument", "S/D")), style(8.5f))});
  // The variable has the name of the library function and hides it within its own initializer, so
  // the call must be qualified. The columns share the width 3 to 2.
  const Node table = zpdf::table({{.flex = 3}, {.flex = 2}},
                                 {cell(_tr(lang, "fullName"), style(8.5f, Face::Bold, kWhite)),
                                  cell(_tr(lang, "docRuc"), style(8.5f, Face::Bold, kWhite))},
                                 std::move(rows), {.headerFill = kSlate, .grid = kLine, .gridWidth = 0.5f});
  return box(column({text(_tr(lang, "owners"), style(8.5f, Face::Bold, kSlate)), spacer(6), table}), kCard);
}

Node gallery(const Data& d, const QString& lang, float width) {
  constexpr float kTileWidth = 260, kTileHeight = 175, kInset = 3;  // the picture 3 inside the border
  std::vector<Node> tiles;
  for (const Photo& photo : d.photos) {
    // With the inset taken off both sides, the picture gets 254 by 169 inside a tile of 260 by
    // 175.
    Node picture = box(image(photo.bytes, kTileWidth - 2 * kInset, kTileHeight - 2 * kInset),
                       {.padding = Insets::all(kInset)});
    if (photo.cover) {
      // The badge over the picture, 6 points from the tile's left and top.
      const Node badge = box(box(text(_tr(lang, "cover"), style(7, Face::Bold, kWhite)),
                                 {.padding = Insets::symmetric(5, 2), .fill = kSlate, .radius = 3}),
                             {.padding = Insets{6, 6, 0, 0}});
      picture = stack({picture, badge});
    }
    // The tile size is fixed, so pictures of different proportions still line up. The cover stands
    // out by a darker and thicker border besides its badge.
    tiles.push_back(box(picture, {.fill = kPanel,
                                  .border = photo.cover ? kSlate : kLine,
                                  .borderWidth = photo.cover ? 1.5f : 0.8f,
                                  .radius = 6,
                                  .width = kTileWidth,
                                  .height = kTileHeight}));
  }
  // The heading over its rule and 6 points, then as many tiles side by side
  // as the width holds, in further rows 10 apart.
  std::vector<Node> blocks{text(_tr(lang, "gallery") + QStringLiteral(" (%1)").arg(d.photos.size()),
                                style(9.5f, Face::Bold, kInk)),
                           rule(0.5f, kLine, 3, 6)};
  // The last tile in a row needs no gap after it, so one gap is added to the width before
  // dividing: 530 gives 540 / 270 = 2 tiles, while 529 gives 1. At least one is kept, since the
  // loop below steps by this number and would not advance with 0.
  const int perRow = std::max(1, int((width + 10) / (kTileWidth + 10)));
  // Five tiles with two per row give rows of 2, 2 and 1. Tiles have a fixed width, so a lone last
  // one is not stretched, and the spacer goes only between rows.
  for (size_t i = 0; i < tiles.size(); i += perRow) {
    std::vector<RowItem> items;
    for (size_t j = i; j < std::min(tiles.size(), i + perRow); ++j)
      items.push_back(fixed(tiles[j], kTileWidth));
    if (i > 0) blocks.push_back(spacer(10));
    blocks.push_back(row(std::move(items), 10));
  }
  return column(std::move(blocks), 0);
}

}  // namespace

// The table is constant after its first use, so the interface thread (the preview title) and the
// worker (the layout) can both read it.
QString _tr(const QString& languageCode, const QString& key) {
  static const QHash<QString, QHash<QString, QString>> kTexts = {
      {"es",
       {{"title", "Ficha de Propiedad"},
        {"header", "FICHA DE PROPIEDAD"},
        {"propHash", "Propiedad #: "},
        {"issued", "Emitido"},
        {"propData", "DATOS DEL INMUEBLE"},
        {"totalArea", "Sup. Total:"},
        {"builtArea", "Sup. Construida:"},
        {"refValue", "VALOR REFERENCIAL:"},
        {"features", "CARACTERÍSTICAS"},
        {"owners", "PROPIETARIO(S) REGISTRADO(S)"},
        {"fullName", "Nombre Completo"},
        {"docRuc", "Documento / ID Fiscal"},
        {"gallery", "GALERÍA FOTOGRÁFICA"},
        {"cover", "PORTADA"}}},
      {"en",
       {{"title", "Property Sheet"},
        {"header", "PROPERTY SHEET"},
        {"propHash", "Property #: "},
        {"issued", "Issued"},
        {"propData", "PROPERTY DATA"},
        {"totalArea", "Total Area:"},
        {"builtArea", "Built Area:"},
        {"refValue", "REFERENCE VALUE:"},
        {"features", "FEATURES"},
        {"owners", "REGISTERED OWNER(S)"},
        {"fullName", "Full Name"},
        {"docRuc", "Document / Tax ID"},
        {"gallery", "PHOTO GALLERY"},
        {"cover", "COVER"}}},
      {"pt",
       {{"title", "Ficha do Imóvel"},
        {"header", "FICHA DO IMÓVEL"},
        {"propHash", "Imóvel #: "},
        {"issued", "Emitido"},
        {"propData", "DADOS DO IMÓVEL"},
        {"totalArea", "Área Total:"},
        {"builtArea", "Área Construída:"},
        {"refValue", "VALOR DE REFERÊNCIA:"},
        {"features", "CARACTERÍSTICAS"},
        {"owners", "PROPRIETÁRIO(S) REGISTRADO(S)"},
        {"fullName", "Nome Completo"},
        {"docRuc", "Documento / CPF-CNPJ"},
        {"gallery", "GALERIA DE FOTOS"},
        {"cover", "CAPA"}}},
  };
  // The code must match a table exactly. Another language, or a key its table lacks, falls through
  // to Spanish; a key that is missing there too gives an empty string.
  const auto table = kTexts.constFind(languageCode);
  if (table != kTexts.constEnd() && table->contains(key)) return table->value(key);
  return kTexts.value(QStringLiteral("es")).value(key);
}

// Only the value goes through san(); the label is used as passed, apart from the blank added after
// it.
Node _infoLine(const QString& label, const QString& value) {
  return richText({{label + QLatin1Char(' '), style(8.5f, Face::Bold, kGrey)}, {san(value), style(8.5f)}});
}

// A property without a key gives "00000".
QString fiveDigits(const Property& property) { return padNumber(property.idIn.value_or(0), 5); }

QString qrText(const Property& p) {
  const QString text =
      DocumentFrame::qrSummary({{QStringLiteral("INMUEBLE"), fiveDigits(p)},
                                {QStringLiteral("DESC"), p.descripcionIn},
                                {QStringLiteral("TIPO"), p.tipoIn},
                                {QStringLiteral("ESTADO"), p.estadoIn},
                                {QStringLiteral("CIUDAD"), p.ciudadIn},
                                {QStringLiteral("VENTA"), property_format::money(p.valorven, p.moneda)}});
  // The cut is made at the end of the finished text, so with a very long description the later
  // fields, the sale price first, are shortened or lost while the number at the front stays.
  return text.left(kQrTextLimit);
}

// The key is not padded here and no extension is added.
QString fileName(const Property& property) {
  return QStringLiteral("Ficha_Propiedad_") + QString::number(property.idIn.value_or(0));
}

// Pads the key to four digits, unlike the five used on the sheet itself: key 12 reads "#0012" here
// and "00012" there.
QString previewTitle(const Property& property, const QString& languageCode) {
  return _tr(languageCode, "title") + QStringLiteral(" #") + padNumber(property.idIn.value_or(0), 4) +
         QStringLiteral(" - ") + property.descripcionIn;
}

// Takes one of two ways: a suitable file is copied byte for byte, which avoids a second lossy
// compression, and the others are decoded, scaled and encoded again. An empty result tells the
// caller to leave the photograph out.
std::optional<QByteArray> photoBytes(const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isFile() || file.size() <= 0) return std::nullopt;
  {
    // A JPEG or PNG already small enough and upright goes in as it is.
    QImageReader reader(path);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    // An unknown size is invalid and so takes the decoding way. A 1600 by 1200 JPEG may be copied,
    // one of 3000 by 2000 may not. A file with an orientation mark is excluded because its raw
    // bytes would still hold the unturned picture.
    if ((format == "jpeg" || format == "png") && size.isValid() &&
        std::max(size.width(), size.height()) <= kPhotoSide &&
        reader.transformation() == QImageIOHandler::TransformationNone) {
      QFile in(path);
      // If the file cannot be opened or yields no bytes, control leaves the block and the decoding
      // below gets its turn.
      if (in.open(QIODevice::ReadOnly)) {
        QByteArray bytes = in.readAll();
        if (!bytes.isEmpty() && reader.canRead()) return bytes;
      }
    }
  }
  const QImage image = photo_thumbnails::read(path, kPhotoSide);
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG cannot store transparency, so a picture with an alpha channel is written as PNG; the
  // others become JPEG at quality 85.
  const bool ok = image.hasAlphaChannel() ? image.save(&buffer, "PNG") : image.save(&buffer, "JPEG", 85);
  if (!ok || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

// Builds the blocks from top to bottom and hands them to the document as one flow. It reads no
// file, database or clock: the photographs and the issue time come ready in the data, so the
// caller has to fill them first.
QByteArray buildPdf(const Data& d, const PageFormat& given, const QString& lang) {
  CompanyProfile company = CompanyProfile::from(d.empresa);
  company.actividad.clear();  // the sheet's letterhead has no line of activity
  const Property& p = d.property;
  const QString number = fiveDigits(p);
  const QString sale = property_format::money(p.valorven, p.moneda);

  // The sheet's letterhead: the frame's, with sizes and spaces of its own.
  HeaderBand band;
  band.title = _tr(lang, "header");
  // The text ends in a blank meant for a number following it directly; here the number is a field
  // of its own, so the blank is trimmed.
  band.numberLabel = _tr(lang, "propHash").trimmed();
  band.number = number;
  band.rows = {BandRow{.label = QStringLiteral("Tipo:"), .value = p.tipoIn, .lineStyle = style(8.5f)},
               BandRow{.label = QStringLiteral("Estado:"),
                       .value = p.estadoIn,
                       .lineStyle = style(8.5f, Face::Bold, kSlate)},
               BandRow{.label = _tr(lang, "issued") + QLatin1Char(':'),
                       .value = d.issuedAt.toString("dd/MM/yyyy HH:mm"),
                       .lineStyle = style(7.5f, Face::Regular, kGrey)}};
  band.qrText = qrText(p);
  band.companyNameSize = 12.5f;
  band.underBrand = 6;
  band.underName = 2;
  band.underTitle = 6;
  const RunningStyle running{.titleSize = 9.5f,
                             .pageSize = 8.5f,
                             .headerRuleInner = 5,
                             .headerRuleMargin = 10,
                             .footerRuleInner = 6};

  const PageFormat format = DocumentFrame::flowingFormat(given);
  // The usable width between the side margins. Both the height measurement and the gallery's tile
  // count depend on it.
  const float width = format.width - format.margins.horizontal();
  // The data and feature boxes side by side, while that fits a page; a list
  // of features too long for it goes below the data, where it can break.
  Node boxes = row({flex(dataBox(d, lang, sale), 6), flex(featuresBox(d, lang), 4)}, 10, Cross::Stretch);
  // The height left on a page after the vertical margins and a further 120: a page 842 high with
  // 60 of vertical margins leaves 662.
  const float room = format.height - format.margins.vertical() - 120;
  std::vector<Node> blocks{DocumentFrame::headerBand(company, band), spacer(14)};
  // The pair is measured at the real width, since line wrapping decides its height. When it is too
  // tall, the boxes are built anew as separate blocks of the flow.
  if (boxes->measure(width) <= room) {
    blocks.push_back(boxes);
  } else {
    blocks.push_back(dataBox(d, lang, sale));
    blocks.push_back(spacer(10));
    blocks.push_back(featuresBox(d, lang));
  }
  // Without owners the whole box is dropped and only one spacer remains, so the gallery keeps its
  // distance from the boxes above.
  if (!d.owners.isEmpty()) {
    blocks.push_back(spacer(12));
    blocks.push_back(ownersBox(d, lang));
    blocks.push_back(spacer(14));
  } else {
    blocks.push_back(spacer(12));
  }
  if (!d.photos.empty()) blocks.push_back(gallery(d, lang, width));

  Document doc(DocumentFrame::documentInfo(
      QStringLiteral("Ficha Inmueble #") + number + QStringLiteral(" - ") + p.descripcionIn, company));
  // The blocks are moved into the document, so the vector must not be used after this call.
  doc.addFlow(
      std::move(blocks), format,
      DocumentFrame::runningHeader(
          QStringLiteral("FICHA DE INMUEBLE #") + number + QStringLiteral(" - ") + p.descripcionIn, running),
      DocumentFrame::runningFooter(company, QStringLiteral(" - Catálogo Zorivozorida | "), running));
  return doc.toPdf();
}

// Each step starts when the one before has finished, so the shared Data is written by one step at
// a time and needs no lock. An exception in a step skips the remaining ones and arrives in the
// returned future.
QFuture<QByteArray> generatePdfBytes(const Property& property, const PageFormat& format,
                                     const QString& languageCode) {
  const qint64 key = property.idIn.value_or(0);
  DatabaseHelper& db = DatabaseHelper::instance();
  // Shared ownership keeps the data alive after this function returns; each continuation holds its
  // own reference.
  auto data = std::make_shared<Data>();
  data->property = property;
  // One read after the other, then the files and the layout on a worker.
  return ui::offThread(db.getEmpresa())
      .then([data, key](const std::optional<Empresa>& empresa) {
        data->empresa = empresa;
        return DatabaseHelper::instance().getPropertyPropertyFeaturesByPropertyId(key);
      })
      .unwrap()
      .then([data, key](const db::Rows& features) {
        data->features = features;
        return DatabaseHelper::instance().getPropertyPropertyOwnersByPropertyId(key);
      })
      .unwrap()
      .then([data, key](const db::Rows& owners) {
        data->owners = owners;
        return DatabaseHelper::instance().getPropertyImages(key);
      })
      .unwrap()
      .then([data, format, languageCode](const QList<PropertyImage>& images) {
        // Reading and decoding photographs and laying out pages is slow, so it runs on the
        // document worker. The lambda captures the list, format and language by value, because it
        // runs after this call has returned.
        return ui::onDocumentWorker([data, images, format, languageCode] {
          // The photographs keep the order in which the database returned them. One that
          // photoBytes rejects is skipped without failing the sheet.
          for (const PropertyImage& image : images)
            if (std::optional<QByteArray> bytes = photoBytes(image.imagePath))
              data->photos.push_back(Photo{*bytes, image.isCover == 1});
          // Taken just before the layout, so the printed issue time is that of this build, not of
          // the request.
          data->issuedAt = QDateTime::currentDateTime();
          return buildPdf(*data, format, languageCode);
        });
      })
      .unwrap();
}

QFuture<void> showPreview(QWidget* context, const Property& property) {
  // The language is read here on the interface thread and passed on as a plain string, so the
  // worker does not need the widget or its localization.
  const QString lang = AppLocalizations::of(context).localeName();
  return ComprobantePdfPreviewDialog::show(
      context,
      [property, lang](const PageFormat& format) { return generatePdfBytes(property, format, lang); },
      fileName(property), previewTitle(property, lang));
}

}  // namespace PropertyFichaPdfGenerator
