// The data sheet of a property with 10 photographs and 40 features, from the
// request to its PDF bytes (the reads of the data store and the photo files
// included), beside plain libharu writing the same texts and embedding the
// same photograph files, in interleaved rounds.
//
//   bash scripts/bench.sh ficha     (or the program itself: [rounds])
//
//   RATIO properties.ficha_pdf <ours / libharu> 1.50
//   MEMORY properties.ficha_pdf <peak resident MiB of our side>
#include <hpdf.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "bench.h"
#include "database_helper.h"
#include "inmuebles/property_ficha_pdf_generator.h"
#include "plain_haru.h"
#include "widgets/comprobante_preview_dialog.h"

namespace {

// The data sheet's work needs no event loop (its steps run on the database
// thread and a worker): the bench blocks rather than spin beside it.
template <typename T>
T wait(QFuture<T> f) {
  f.waitForFinished();
  if constexpr (!std::is_void_v<T>) return f.result();
}

// The same texts on A4 pages and the same photograph files embedded, with plain libharu.
QByteArray withLibharu(const QStringList& lines, const QStringList& photos) {
  HPDF_Doc pdf = zpbench::haruDocument();
  HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
  HPDF_Page page = nullptr;
  float y = 0;
  auto newPage = [&] {
    page = zpbench::haruPage(pdf);
    y = 800;
  };
  newPage();
  for (const QString& line : lines) {
    if (y < 60) newPage();
    const QByteArray bytes = line.toLatin1();
    HPDF_Page_SetFontAndSize(page, regular, 8.5f);
    HPDF_Page_BeginText(page);
    HPDF_Page_TextOut(page, 26, y, bytes.constData());
    HPDF_Page_EndText(page);
    y -= 12;
  }
  int placed = 0;
  for (const QString& path : photos) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    HPDF_Image image = HPDF_LoadJpegImageFromMem(pdf, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                                                 HPDF_UINT(bytes.size()));
    if (!image) continue;
    if (placed % 8 == 0) newPage();
    HPDF_Page_DrawImage(page, image, 26 + (placed % 2) * 270, 620 - ((placed % 8) / 2) * 185, 260, 175);
    ++placed;
  }
  return zpbench::haruBytes(pdf);
}

// A photograph of 1600 x 1067 pixels, as a camera's scaled down for the catalogue.
void writePhoto(const QString& path, int seed) {
  QImage image(1600, 1067, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 1600, 1067);
  g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 220));
  g.setColorAt(1, QColor::fromHsv((seed * 37 + 90) % 360, 160, 120));
  p.fillRect(image.rect(), g);
  for (int i = 0; i < 60; ++i) {
    p.setBrush(QColor::fromHsv((seed * 11 + i * 23) % 360, 150, 200));
    p.drawEllipse(QPoint((i * 97 + seed * 13) % 1600, (i * 61 + seed * 7) % 1067), 40 + i % 50, 30 + i % 40);
  }
  p.end();
  if (!image.save(path, "JPEG", 85)) zpbench::fail("cannot write %s", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = zpbench::rounds(argc, argv, 7);
  QTemporaryDir dir;
  qputenv("XDG_DOCUMENTS_DIR", dir.path().toUtf8());
  DatabaseHelper& db = DatabaseHelper::instance();
  wait(db.initDb(dir.path() + "/zeruze.db"));

  Property p;
  p.descripcionIn = "Casa quinta con piscina y quincho";
  p.tipoIn = "Casa";
  p.estadoIn = "En venta";
  p.direccionIn = "Ruta 2 km 30, Compañía Itá";
  p.ciudadIn = "San Bernardino";
  p.superficiet = 1200;
  p.superficiec = 380.5;
  p.valorven = 285000;
  p.moneda = "USD";
  p.idIn = wait(db.insertProperty(p));
  QStringList lines{p.descripcionIn, p.direccionIn, p.ciudadIn, "Sup. Total: 1200.00 m2",
                    "VALOR: 285.000,00 USD"};
  for (int i = 1; i <= 40; ++i) {
    const QString name = QString("Característica %1").arg(i);
    PropertyPropertyFeature link;
    link.propertyId = *p.idIn;
    link.featureId = wait(db.insertPropertyFeature(PropertyFeature{std::nullopt, name}));
    link.quantity = 1 + i % 3;
    wait(db.insertPropertyPropertyFeature(link));
    lines << name;
  }
  QStringList photos;
  QDir().mkpath(dir.path() + "/photos");
  for (int i = 0; i < 10; ++i) {
    const QString path = dir.path() + QString("/photos/prop_1_%1.jpg").arg(i);
    writePhoto(path, i);
    PropertyImage image;
    image.propertyId = *p.idIn;
    image.imagePath = path;
    image.isCover = i == 0 ? 1 : 0;
    wait(db.insertPropertyImage(image));
    photos << path;
  }
  std::fprintf(stderr, "data sheet: 10 photographs of 1600 x 1067, 40 features\n");

  const zpdf::PageFormat format = ComprobantePdfPreviewDialog::pageFormat();
  if (qEnvironmentVariableIsSet("ZP_BENCH_DETAIL")) {
    PropertyFichaPdfGenerator::Data data;
    data.property = p;
    data.features = wait(db.getPropertyPropertyFeaturesByPropertyId(*p.idIn));
    for (const QString& path : photos)
      data.photos.push_back({*PropertyFichaPdfGenerator::photoBytes(path), false});
    data.issuedAt = QDateTime::currentDateTime();
    for (int i = 0; i < 5; ++i) {
      std::fprintf(stderr, "layout and writing alone: %.2f ms\n",
                   zpbench::timeMs([&] { PropertyFichaPdfGenerator::buildPdf(data, format, "es"); }));
      std::fprintf(stderr, "photo files alone: %.2f ms\n", zpbench::timeMs([&] {
                     for (const QString& path : photos) PropertyFichaPdfGenerator::photoBytes(path);
                   }));
      std::fprintf(stderr, "the four reads alone: %.2f ms\n", zpbench::timeMs([&] {
                     wait(db.getEmpresa());
                     wait(db.getPropertyPropertyFeaturesByPropertyId(*p.idIn));
                     wait(db.getPropertyPropertyOwnersByPropertyId(*p.idIn));
                     wait(db.getPropertyImages(*p.idIn));
                   }));
    }
  }
  const auto c = zpbench::compare(
      rounds,
      [&] {
        return zpbench::timeMs([&] {
          if (wait(PropertyFichaPdfGenerator::generatePdfBytes(p, format, "es")).isEmpty())
            zpbench::fail("the data sheet is empty");
        });
      },
      [&] {
        return zpbench::timeMs([&] {
          if (withLibharu(lines, photos).isEmpty()) zpbench::fail("libharu wrote nothing");
        });
      });
  zpbench::ratio("properties.ficha_pdf", c, 1.50);
  zpbench::resetPeakRss();
  wait(PropertyFichaPdfGenerator::generatePdfBytes(p, format, "es"));
  zpbench::memory("properties.ficha_pdf", zpbench::peakRssMiB());
  return 0;
}
