/*
 * Checks the printing service from the call to its result: pages drawn to images, a document sent
 * through the print dialog and one saved through the share dialog. The documents come from
 * makePdf(), whose known box and page count make the results measurable. Raster calls answer
 * without a dialog; print and share open one, so those tests find it, close it and await the
 * answer in that order. The printed job goes to a PDF file in the test's folder, which poppler
 * reads back.
 */
#include "engine/channels.h"
#include "plugin_fixture.h"
#include "printing_plugin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <poppler-qt6.h>

namespace ch = engine::channels;
using plugintest::call;
using plugintest::failure;
using plugintest::makePdf;
using plugintest::waitForDialog;

namespace {

class PrintingTest : public testing::Test {
 protected:
  plugintest::Registered service{&PrintingPluginRegisterWithRegistrar};
  QString folder = zptest::makeTempDir("print");

  // Gives null when the file cannot be opened or poppler cannot load its bytes, so check the
  // pointer before using the document.
  static std::unique_ptr<Poppler::Document> readPdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    return Poppler::Document::loadFromData(file.readAll());
  }
};

}  // namespace

TEST_F(PrintingTest, RasterGivesOneImagePerPageAtTheResolution) {
  const QByteArray pdf = makePdf(3);
  // At 72 dpi a point is one pixel, so the page is about 595 x 842; at 144 it is about 1191 x
  // 1684. Two resolutions show that the argument is really used.
  for (const double dpi : {72.0, 144.0}) {
    const QVariantList pages =
        zptest::await(call(ch::kPrinting, ch::kRaster, {{ch::kBytes, pdf}, {ch::kDpi, dpi}})).toList();
    ASSERT_EQ(pages.size(), 3) << dpi;
    const QImage first = pages.first().value<QImage>();
    // A4 is 595.28 x 841.89 points.
    EXPECT_NEAR(first.width(), 595.28 * dpi / 72, 2) << dpi;
    EXPECT_NEAR(first.height(), 841.89 * dpi / 72, 2) << dpi;
    // The black box of the page is drawn where it lies.
    EXPECT_EQ(first.pixelColor(int(150 * dpi / 72), int(250 * dpi / 72)), QColor(Qt::black)) << dpi;
    // makePdf() fills 200 x 100 points from (72, 200), so (150, 250) lies well inside the box,
    // even if a page margin shifts it a little, and (400, 600) is far from both box and text.
    EXPECT_EQ(first.pixelColor(int(400 * dpi / 72), int(600 * dpi / 72)), QColor(Qt::white)) << dpi;
  }
}

TEST_F(PrintingTest, RasterRefusesWhatItCannotDraw) {
  struct Case {
    const char* name;
    QVariantMap args;
    const char* code;
  };
  const QByteArray pdf = makePdf(1);
  // Each resolution row carries a valid PDF and each row with bad bytes a valid resolution, so the
  // code can only come from the argument under test. The first 40 bytes still begin like a PDF, so
  // looking at the header alone would not refuse them.
  const Case cases[] = {
      {"not a PDF", {{ch::kBytes, QByteArray("hello")}, {ch::kDpi, 72}}, "invalid-pdf"},
      {"no bytes", {{ch::kDpi, 72}}, "invalid-pdf"},
      {"a cut-off PDF", {{ch::kBytes, pdf.left(40)}, {ch::kDpi, 72}}, "invalid-pdf"},
      {"no resolution", {{ch::kBytes, pdf}}, "invalid-arguments"},
      {"zero resolution", {{ch::kBytes, pdf}, {ch::kDpi, 0}}, "invalid-arguments"},
      {"huge resolution", {{ch::kBytes, pdf}, {ch::kDpi, 100000}}, "invalid-arguments"},
  };
  for (const Case& c : cases) {
    const engine::MethodResult r = failure(call(ch::kPrinting, ch::kRaster, c.args));
    // failure() returns a success result when nothing was thrown, so the kind shows a call that
    // was accepted.
    EXPECT_EQ(r.kind, engine::MethodResult::Kind::Error) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
  }
}

TEST_F(PrintingTest, PrintSendsEveryPageToThePrinterUnderTheJobName) {
  QFuture<QVariant> result = call(ch::kPrinting, ch::kPrint, {{ch::kBytes, makePdf(2)}, {ch::kName, "Recibo_12"}});
  auto* dialog = waitForDialog<QPrintDialog>("printingPrintDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(result.isFinished());
  QPrinter* printer = dialog->printer();
  EXPECT_EQ(printer->docName(), "Recibo_12");
  const QString output = QDir(folder).filePath("out.pdf");
  // Set before accept(), on the dialog's own printer, so that the job ends in a file and needs no
  // real printer.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(output);
  // Where the dialog has a file name field, its text can replace the name set on the printer, so
  // both get the same path.
  if (auto* name = dialog->findChild<QLineEdit*>("filename")) name->setText(output);
  dialog->accept();
  EXPECT_EQ(zptest::await(result).toBool(), true);
  const auto printed = readPdf(output);
  ASSERT_NE(printed, nullptr);
  EXPECT_EQ(printed->numPages(), 2);
}

TEST_F(PrintingTest, CancelledPrintIsNoFailure) {
  QFuture<QVariant> result = call(ch::kPrinting, ch::kPrint, {{ch::kBytes, makePdf(1)}, {ch::kName, "x"}});
  auto* dialog = waitForDialog<QPrintDialog>("printingPrintDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  EXPECT_EQ(zptest::await(result).toBool(), false);
}

TEST_F(PrintingTest, PrintOfBytesThatAreNoPdfFailsWithoutADialog) {
  const engine::MethodResult r = failure(call(ch::kPrinting, ch::kPrint, {{ch::kBytes, QByteArray("no")}}));
  EXPECT_EQ(r.code, "invalid-pdf");
  // The answer is already in, so a dialog opened by the call would show up here; hidden ones do
  // not count.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QPrintDialog*>(w) && w->isVisible());
}

TEST_F(PrintingTest, ShareSavesTheBytesUnderTheChosenName) {
  const QByteArray pdf = makePdf(1);
  QFuture<QVariant> result = call(ch::kPrinting, ch::kShare, {{ch::kBytes, pdf}, {ch::kFilename, "Factura_7.pdf"}});
  auto* dialog = waitForDialog<QFileDialog>("printingShareDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), "Factura_7.pdf");
  EXPECT_EQ(dialog->nameFilters(), QStringList{"PDF (*.pdf *.PDF)"});
  const QString target = QDir(folder).filePath("Factura_7.pdf");
  dialog->selectFile(target);
  static_cast<QDialog*>(dialog)->accept();
  EXPECT_EQ(zptest::await(result).toBool(), true);
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), pdf);
}

TEST_F(PrintingTest, CancelledShareAnswersFalse) {
  QFuture<QVariant> result = call(ch::kPrinting, ch::kShare, {{ch::kBytes, makePdf(1)}, {ch::kFilename, "a.pdf"}});
  auto* dialog = waitForDialog<QFileDialog>("printingShareDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  EXPECT_EQ(zptest::await(result).toBool(), false);
}
