// The document preview dialog driven headless: its pages come from a fake
// print and preview service that renders with poppler, as the real one does.
#include <gtest/gtest.h>
#include <poppler/qt6/poppler-qt6.h>

#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "engine/channels.h"
#include "locale_provider.h"
#include "support/test_support.h"
#include "widgets/comprobante_preview_dialog.h"
#include "widgets/pdf_page_view.h"
#include "zpdf/zpdf.h"

namespace ch = engine::channels;
using engine::MethodResult;

namespace {

// Two pages let the tests tell page count, last page and the resolution cap for a two-page
// document apart from the single-page case.
QByteArray twoPageDocument() {
  zpdf::Document doc({.title = "Prueba"});
  doc.addPage(zpdf::text("Primera página", {.size = 24}));
  doc.addPage(zpdf::text("Segunda página", {.size = 24}));
  return doc.toPdf();
}

// Stands in for the service's raster call: takes the bytes and resolution from the argument map
// and answers with one image per page. Real rendering matters, because the zoom tests measure the
// pixel width of the images that come back.
MethodResult rasterWithPoppler(const QVariant& arguments) {
  const QVariantMap args = arguments.toMap();
  std::unique_ptr<Poppler::Document> doc =
      Poppler::Document::loadFromData(args.value(ch::kBytes).toByteArray());
  // Poppler returns a null document for bytes it can't parse; answering with an error lets the
  // dialog take its failure path.
  if (!doc) return MethodResult::error("invalid-pdf", "no se pudo leer el documento");
  const double dpi = args.value(ch::kDpi).toDouble();
  QVariantList pages;
  for (int i = 0; i < doc->numPages(); ++i) pages << doc->page(i)->renderToImage(dpi, dpi);
  return MethodResult::success(pages);
}

// Gives each test a visible parent window and a fake printing channel, then opens the dialog
// through open(). Rendering finishes later than open() returns, so tests wait for pagesShown
// before touching the pages.
class PreviewDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Large enough for the dialog to reach its full desktop size. It has to be shown, since a
    // child of a hidden window never reports itself visible and the visibility checks would fail.
    window_ = std::make_unique<QWidget>();
    window_->resize(1280, 900);
    window_->show();
    // Registered before any dialog exists, so the first raster request already finds an answer.
    // Tests override single answers later to play a cancelled or failed print.
    printing_ = std::make_unique<zptest::FakeChannel>(ch::kPrinting);
    printing_->answer(ch::kRaster, rasterWithPoppler);
    printing_->answerValue(ch::kPrint, true);
    printing_->answerValue(ch::kShare, true);
  }
  void TearDown() override {
    // The window goes first and takes its dialogs with it, so none is left to call a channel that
    // has been destroyed.
    window_.reset();
    printing_.reset();
  }

  // Opens the dialog with a builder that counts its calls.
  ComprobantePdfPreviewDialog* open(const QString& fileName = "Factura_0000012",
                                    ComprobantePdfPreviewDialog::Builder builder = {}) {
    // An empty builder means the default one, which records the page format and counts the builds.
    // A test that passes its own builder must do its own counting, or builds_ stays at 0.
    if (!builder) {
      builder = [this](const zpdf::PageFormat& format) {
        ++builds_;
        format_ = format;
        return QtFuture::makeReadyFuture(twoPageDocument());
      };
    }
    // closed_ is replaced at each call, so it tracks the dialog opened last.
    closed_ = ComprobantePdfPreviewDialog::show(window_.get(), builder, fileName, "Factura 0000012");
    // The newest dialog: one closed just before may still await deletion.
    const auto dialogs = window_->findChildren<ComprobantePdfPreviewDialog*>();
    // An EXPECT doesn't leave the function, so the null return below is still needed when no
    // dialog was created.
    EXPECT_FALSE(dialogs.isEmpty());
    return dialogs.isEmpty() ? nullptr : dialogs.last();
  }

  // Both conditions count: the view may exist before any page has arrived in it.
  static bool pagesShown(ComprobantePdfPreviewDialog* d) {
    return d->pageView()->isVisible() && d->pageView()->pageCount() > 0;
  }

  // Finds a widget by its object name, so the names used in these tests are part of what the
  // dialog must keep. A missing widget is reported by name, but null is still returned and the
  // caller would dereference it.
  template <typename T = QWidget>
  static T* child(QWidget* d, const char* name) {
    T* w = d->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  static QString zoomText(ComprobantePdfPreviewDialog* d) {
    return child<QPushButton>(d, "zoomLabel")->text();
  }

  std::unique_ptr<QWidget> window_;
  std::unique_ptr<zptest::FakeChannel> printing_;
  // Finishes when the dialog closes. This is separate from its deletion, which some tests wait for
  // by searching the window's children.
  QFuture<void> closed_;
  // Counts calls of the default builder, which shows whether an action builds the document anew or
  // reuses it.
  int builds_ = 0;
  zpdf::PageFormat format_;
};

// Follows one opening from the loading indicator through the rendered pages to the close button.
TEST_F(PreviewDialog, ShowsTheRenderedPagesOfAnA4Document) {
  auto* d = open();
  // Must be checked before waiting, because the event loop hasn't run yet and the pages can't have
  // replaced the indicator.
  EXPECT_TRUE(child(d, "previewLoading")->isVisible());
  EXPECT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  EXPECT_EQ(d->pageView()->pageCount(), 2);
  EXPECT_EQ(builds_, 1);
  // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.28 x 841.89. The margins of 56.69
  // points are 20 mm.
  EXPECT_NEAR(format_.width, 595.28, 0.01);
  EXPECT_NEAR(format_.height, 841.89, 0.01);
  EXPECT_NEAR(format_.margins.left, 56.69, 0.01);
  EXPECT_NEAR(format_.margins.bottom, 56.69, 0.01);
  const auto raster = printing_->callsOf(ch::kRaster);
  // Asserted rather than expected, since the next line indexes the first call.
  ASSERT_EQ(raster.size(), 1u);
  const double dpi = raster[0].arguments.toMap().value(ch::kDpi).toDouble();
  EXPECT_GE(dpi, 96);
  EXPECT_LE(dpi, 220);
  EXPECT_EQ(child<QLabel>(d, "previewTitle")->toolTip(), "Factura 0000012");
  EXPECT_EQ(child<QPushButton>(d, "previewPrintButton")->text(), "Imprimir");
  EXPECT_EQ(child<QPushButton>(d, "previewDownloadButton")->text(), "Descargar");
  EXPECT_EQ(child<QToolButton>(d, "previewCloseButton")->toolTip(), "Cerrar Visor");
  EXPECT_EQ(child<QToolButton>(d, "zoomOutButton")->toolTip(), "Alejar");
  EXPECT_EQ(child<QToolButton>(d, "zoomInButton")->toolTip(), "Acercar");
  // Saves a picture of the dialog when the variable names a file; it plays no part in the result.
  if (qEnvironmentVariableIsSet("ZP_SHOT")) d->grab().save(qEnvironmentVariable("ZP_SHOT"));

  QTest::mouseClick(child<QToolButton>(d, "previewCloseButton"), Qt::LeftButton);
  EXPECT_TRUE(zptest::waitUntil([&] { return closed_.isFinished(); }));
}

// Drives the buttons to both ends of the range and checks that each is disabled at its own limit.
TEST_F(PreviewDialog, ZoomButtonsStepByHalvesBetweenOneAndFiveTimes) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  auto* out = child<QToolButton>(d, "zoomOutButton");
  auto* in = child<QToolButton>(d, "zoomInButton");
  EXPECT_EQ(zoomText(d), "100%");
  EXPECT_FALSE(out->isEnabled());
  // Five steps of 50 points take 100 % to 350 %, and the three below reach 500 %.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(in, Qt::LeftButton);
  EXPECT_EQ(zoomText(d), "350%");
  EXPECT_FALSE(d->pageView()->scrollingEnabled());
  EXPECT_TRUE(out->isEnabled());
  for (int i = 0; i < 3; ++i) QTest::mouseClick(in, Qt::LeftButton);
  EXPECT_EQ(zoomText(d), "500%");
  EXPECT_FALSE(in->isEnabled());
  // The percentage is itself a button that resets the zoom. The reset must also clear any shift,
  // so the transformation is the identity again and scrolling returns.
  QTest::mouseClick(child<QPushButton>(d, "zoomLabel"), Qt::LeftButton);
  EXPECT_EQ(zoomText(d), "100%");
  EXPECT_TRUE(d->pageView()->scrollingEnabled());
  EXPECT_TRUE(d->pageView()->transformation().isIdentity());

  // Steps that leave the range are clamped.
  d->pageView()->setZoom(4.7);
  // From 4.7 a full step would give 5.2, so it stops at 5; from 1.3 a step down would give 0.8, so
  // it stops at 1.
  QTest::mouseClick(in, Qt::LeftButton);
  EXPECT_EQ(zoomText(d), "500%");
  d->pageView()->setZoom(1.3);
  QTest::mouseClick(out, Qt::LeftButton);
  EXPECT_EQ(zoomText(d), "100%");
  EXPECT_FALSE(out->isEnabled());
}

// Zooming about a point means that the point maps to itself afterwards.
TEST_F(PreviewDialog, DoubleClickTogglesBetweenOneAndTwoAndAHalfAboutThePoint) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  PdfPageView* view = d->pageView();
  const QPoint at(200, 150);
  // Positioned explicitly, because without a position the click would land on the centre of the
  // widget and test a different anchor.
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(zoomText(d), "250%");
  EXPECT_EQ(view->transformation().map(QPointF(at)), QPointF(at));  // the point stays put
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(zoomText(d), "100%");

  // A double click after a pinch has to choose a direction. At 1.3 the view counts as zoomed and
  // returns to 100 %; at 1.15 it still counts as unzoomed and goes to 250 %.
  struct Case {
    double pinchedTo;
    const char* afterDoubleClick;
  } const cases[] = {{1.3, "100%"}, {1.15, "250%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pinchedTo);
    // zoomBy multiplies the current scale, so each case must start from 1 for its factor to be the
    // resulting zoom.
    view->setZoom(1.0);
    view->zoomBy(c.pinchedTo, QPointF(100, 100));
    EXPECT_EQ(zoomText(d), QString::number(qRound(c.pinchedTo * 100)) + "%");
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(zoomText(d), c.afterDoubleClick);
  }
}

// Drives zoomBy directly with factors, as a pinch would.
TEST_F(PreviewDialog, PinchAndWheelFollowTheTransformation) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  PdfPageView* view = d->pageView();
  view->zoomBy(2.0, QPointF(50, 50));
  EXPECT_EQ(zoomText(d), "200%");
  // 2.0 times 1.004 is 2.008. The dialog's recorded scale must stay at exactly 2.0, which the
  // check on currentScale shows where the rounded percentage could not.
  view->zoomBy(1.004, QPointF(50, 50));  // less than 0.01: the percentage stays
  EXPECT_EQ(zoomText(d), "200%");
  EXPECT_DOUBLE_EQ(d->currentScale(), 2.0);
  // The factors are deliberately extreme: ten times 2 is held at 5, and a hundredth of that at 1.
  view->zoomBy(10.0, QPointF(50, 50));
  EXPECT_EQ(zoomText(d), "500%");
  view->zoomBy(0.01, QPointF(50, 50));
  EXPECT_EQ(zoomText(d), "100%");
}

TEST_F(PreviewDialog, TheWheelScrollsAtOnePansWhenZoomedAndZoomsWithCtrl) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  PdfPageView* view = d->pageView();
  const QPoint centre = view->rect().center();
  // Builds the event by hand to control the delta and modifiers, and sends it synchronously, so
  // its effect can be read on the next line. No pixel delta is given, so the view has to work from
  // the angle delta.
  const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent e(centre, view->mapToGlobal(centre), {}, delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                  false);
    QCoreApplication::sendEvent(view, &e);
  };
  // One wheel notch is an angle delta of 120. It moves the column or the view by 80 pixels, or
  // with Ctrl multiplies the zoom by 1.1: 200 % becomes 220 %.
  struct Case {
    const char* name;
    double zoom;
    QPoint delta;
    Qt::KeyboardModifiers modifiers;
    int scrolled;       // the column's scroll offset after it, from 0
    QPointF panned;     // the view's shift after it, from the zoom's
    const char* shown;  // the zoom shown after it
  } cases[] = {
      {"down at 100 %", 1.0, {0, -120}, Qt::NoModifier, 80, {0, 0}, "100%"},
      {"down zoomed in: the view pans up", 2.0, {0, -120}, Qt::NoModifier, 0, {0, -80}, "200%"},
      {"sideways zoomed in", 2.0, {-120, 0}, Qt::NoModifier, 0, {-80, 0}, "200%"},
      {"Shift + wheel zoomed in: sideways", 2.0, {0, -120}, Qt::ShiftModifier, 0, {-80, 0}, "200%"},
      {"Ctrl + wheel up zooms in", 2.0, {0, 120}, Qt::ControlModifier, 0, {}, "220%"},
      {"Ctrl + wheel at 100 % zooms in", 1.0, {0, 120}, Qt::ControlModifier, 0, {}, "110%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 100 % and the top first, so nothing carries over from the previous case; then zoomed
    // about the centre.
    view->setZoom(1.0);
    view->setScrollOffset(0);
    view->setZoom(c.zoom, QPointF(centre));
    // Taken after the zoom, because zooming about the centre already shifts the view and the cases
    // state only what the wheel adds.
    const QTransform before = view->transformation();
    wheel(c.delta, c.modifiers);
    EXPECT_EQ(view->scrollOffset(), c.scrolled);
    EXPECT_EQ(zoomText(d), c.shown);
    // The inverse of the old transformation gives the content point under the pointer; the new one
    // must map it back to the centre. The panned column isn't read for these rows.
    if (c.modifiers & Qt::ControlModifier) {
      // About the pointer: the point under it stays put.
      EXPECT_NEAR(view->transformation().map(before.inverted().map(QPointF(centre))).x(), centre.x(), 0.5);
      EXPECT_NEAR(view->transformation().map(before.inverted().map(QPointF(centre))).y(), centre.y(), 0.5);
    } else {
      EXPECT_DOUBLE_EQ(view->transformation().dx() - before.dx(), c.panned.x());
      EXPECT_DOUBLE_EQ(view->transformation().dy() - before.dy(), c.panned.y());
    }
  }
}

// Drags a zoomed document to its limits in both directions, since the scroll offset alone can't
// bring its edges into view.
TEST_F(PreviewDialog, AZoomedPageIsInReachToItsRightEdgeAndTheDocumentsEnd) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  PdfPageView* view = d->pageView();
  view->setZoom(3.5);  // about the top-left corner
  const QList<QRectF> pages = view->pageRects();
  ASSERT_EQ(pages.size(), 2);
  // Page rectangles are in column coordinates. The scroll offset comes off first and the zoom
  // transformation is applied after it, so the offset counts in unscaled pixels.
  const auto onScreen = [&](QPointF columnPoint) {
    return view->transformation().map(columnPoint - QPointF(0, view->scrollOffset()));
  };
  // Guards the test itself: if the edge were visible from the start, the drags would prove
  // nothing.
  EXPECT_GT(onScreen(pages[0].topRight()).x(), view->width()) << "the right side starts out of view";
  // Each drag starts again at the centre, so a long distance is covered by repeating it rather
  // than by one move far outside the widget.
  const auto drag = [&](QPoint by) {
    const QPoint from = view->rect().center();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view, from + by);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from + by);
  };
  // Together 3000 pixels, more than the view needs at 3.5 times its width, so the drags run into
  // the limit. That limit leaves the space right of the page plus 24 pixels, both scaled, between
  // page and view edge.
  for (int i = 0; i < 10; ++i) drag({-300, 0});
  // The right edge in view, with the margin past it.
  EXPECT_NEAR(onScreen(pages[0].topRight()).x(),
              view->width() - 3.5 * (view->width() - pages[0].right() + 24), 1);
  EXPECT_LE(onScreen(pages[0].topRight()).x(), view->width());
  // One drag moves 300 screen pixels, so both pages at 350 % take many; surplus drags do nothing
  // once the end is reached.
  for (int i = 0; i < 40; ++i) drag({0, -300});
  // Down to the foot of the last page, the scale kept.
  EXPECT_LE(onScreen(pages[1].bottomRight()).y(), view->height());
  EXPECT_EQ(zoomText(d), "350%");
  EXPECT_FALSE(view->scrollingEnabled());
  // And back to the top of the first.
  for (int i = 0; i < 40; ++i) drag({0, 300});
  // Returning must undo scrolling as well as panning, whichever of the two carried the view down.
  EXPECT_GE(onScreen(pages[0].topLeft()).y(), 0);
  EXPECT_EQ(view->scrollOffset(), 0);
}

// Zooming first stretches the existing images and then asks the service for sharper ones. The test
// follows the requested resolutions and the widths of the images that arrive.
TEST_F(PreviewDialog, AZoomedPageIsRenderedAgainSharpAtItsZoom) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  PdfPageView* view = d->pageView();
  // Remembered to prove at the end that returning to 100 % brings back the first resolution.
  const int first = view->pageImageSize(0).width();
  // Lists the resolution of each raster request so far, in call order, so last() is the newest
  // request.
  const auto rasterDpis = [&] {
    QList<double> dpis;
    for (const engine::MethodCall& call : printing_->callsOf(ch::kRaster))
      dpis << call.arguments.toMap().value(ch::kDpi).toDouble();
    return dpis;
  };
  // One step per click, 100 % to 350 %. Intermediate zooms may request renderings of their own, so
  // the test makes no claim about the number of requests.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(child<QToolButton>(d, "zoomInButton"), Qt::LeftButton);
  ASSERT_EQ(zoomText(d), "350%");
  // As many image pixels as the zoomed page covers on the screen.
  const double wanted = view->pageDisplayWidth() * view->devicePixelRatioF() * 3.5;
  // The sharper image arrives asynchronously. Two pixels are allowed for rounding the resolution
  // and the page size.
  ASSERT_TRUE(zptest::waitUntil([&] { return view->pageImageSize(0).width() >= wanted - 2; }))
      << view->pageImageSize(0).width() << " < " << wanted;
  EXPECT_GT(view->pageImageSize(0).width(), first);
  if (const QString dir = qEnvironmentVariable("ZP_SCREENSHOT_DIR"); !dir.isEmpty()) {
    view->setZoom(3.5, view->pageRects().first().topLeft() + QPointF(60, 60));  // the first line of text
    d->grab().save(dir + "/preview_350.png");
  }
  EXPECT_LE(rasterDpis().last(), d->maxZoomDpi());
  // Only the raster step is repeated, with the bytes already at hand, so the builder isn't called
  // for a change of zoom.
  EXPECT_EQ(builds_, 1) << "the document is not built again";
  // At 500 % no more than the cap: 400 dpi for two pages.
  EXPECT_EQ(d->maxZoomDpi(), 400);
  QTest::mouseClick(child<QToolButton>(d, "zoomInButton"), Qt::LeftButton);
  QTest::mouseClick(child<QToolButton>(d, "zoomInButton"), Qt::LeftButton);
  QTest::mouseClick(child<QToolButton>(d, "zoomInButton"), Qt::LeftButton);
  ASSERT_EQ(zoomText(d), "500%");
  // Waits on the request rather than the image, because at the cap the image need not be as wide
  // as the zoomed page.
  ASSERT_TRUE(zptest::waitUntil([&] { return rasterDpis().last() == d->maxZoomDpi(); }));
  // Back at 100 %: the first resolution again, the view where it was.
  QTest::mouseClick(child<QPushButton>(d, "zoomLabel"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return view->pageImageSize(0).width() == first; }));
  EXPECT_EQ(view->pageCount(), 2);
}

// The same gesture has two meanings: at 100 % it moves the column, when zoomed it shifts the view.
TEST_F(PreviewDialog, DragScrollsAtOneAndPansWhenZoomedWithinTheMargin) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  PdfPageView* view = d->pageView();
  const QPoint from(300, 400);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(view, from - QPoint(0, 150));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 150));
  // Dragging up by 150 pixels scrolls down by 150, one to one.
  EXPECT_EQ(view->scrollOffset(), 150);
  EXPECT_TRUE(view->transformation().isIdentity());

  view->setZoom(2.5);
  // The offset left by the first drag has to survive the zoom and the pan, so it is read after
  // zooming.
  const int scrolled = view->scrollOffset();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(view, from - QPoint(120, 90));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from - QPoint(120, 90));
  EXPECT_EQ(view->scrollOffset(), scrolled);  // no scrolling while zoomed
  // The zoom was about the top-left corner and left no shift, so the drag of (-120, -90) is the
  // whole translation.
  EXPECT_DOUBLE_EQ(view->transformation().dx(), -120);
  EXPECT_DOUBLE_EQ(view->transformation().dy(), -90);
  // Far to the right and down: held at 24 pixels (scaled) past the top-left edge.
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseMove(view, QPoint(900, 700));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(900, 700));
  // Unchecked, the drag of 890 x 690 pixels would move the view to (770, 600); it is held at 60 in
  // both directions.
  EXPECT_DOUBLE_EQ(view->transformation().dx(), 24 * 2.5);
  EXPECT_DOUBLE_EQ(view->transformation().dy(), 24 * 2.5);
  EXPECT_EQ(zoomText(d), "250%");
}

TEST_F(PreviewDialog, PrintsAndDownloadsWithFreshBytesUnderTheRightNames) {
  // The extension test is case-sensitive: ".pdf" is kept, while ".PDF" isn't recognised and gets
  // another.
  struct Case {
    const char* fileName;
    const char* downloadedAs;
  } const cases[] = {
      {"Factura_0000012", "Factura_0000012.pdf"},
      {"doc.pdf", "doc.pdf"},
      {"doc.PDF", "doc.PDF.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(ComprobantePdfPreviewDialog::downloadName(c.fileName), c.downloadedAs);
  }

  auto* d = open("Factura_0000012");
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  // Print and download are run one after the other, each waited for until its call reaches the
  // channel, because the builder's future is delivered through the event loop.
  QTest::mouseClick(child<QPushButton>(d, "previewPrintButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return printing_->callsOf(ch::kPrint).size() == 1; }));
  QTest::mouseClick(child<QPushButton>(d, "previewDownloadButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return printing_->callsOf(ch::kShare).size() == 1; }));
  const QVariantMap print = printing_->callsOf(ch::kPrint)[0].arguments.toMap();
  const QVariantMap share = printing_->callsOf(ch::kShare)[0].arguments.toMap();
  // The two services get different names: the print job keeps the bare name, the download has its
  // extension added.
  EXPECT_EQ(print.value(ch::kName).toString(), "Factura_0000012");
  EXPECT_EQ(share.value(ch::kFilename).toString(), "Factura_0000012.pdf");
  EXPECT_TRUE(print.value(ch::kBytes).toByteArray().startsWith("%PDF-"));
  EXPECT_TRUE(share.value(ch::kBytes).toByteArray().startsWith("%PDF-"));
  EXPECT_EQ(builds_, 3);  // preview, print, download: each builds anew
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(child(d, "previewMessage")->isVisible());
}

// A print answer of false means that the user cancelled, which must stay silent; an error from the
// service must be shown.
TEST_F(PreviewDialog, ACancelledPrintIsNoFailureButAServiceErrorIs) {
  printing_->answerValue(ch::kPrint, false);
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  QTest::mouseClick(child<QPushButton>(d, "previewPrintButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return printing_->callsOf(ch::kPrint).size() == 1; }));
  // Lets the answer reach the dialog before looking for a message; checked straight after the
  // call, the absence would prove nothing.
  QCoreApplication::processEvents();
  EXPECT_FALSE(child(d, "previewMessage")->isVisible());

  printing_->answerError(ch::kPrint, "printer", "sin impresora");
  QTest::mouseClick(child<QPushButton>(d, "previewPrintButton"), Qt::LeftButton);
  auto* message = child<QLabel>(d, "previewMessage");
  ASSERT_TRUE(zptest::waitUntil([&] { return message->isVisible(); }));
  EXPECT_TRUE(message->text().startsWith("Error al imprimir: "));
  EXPECT_TRUE(message->text().contains("sin impresora"));
  // Given a longer limit than the message's own lifetime, so a slow machine doesn't fail the test.
  EXPECT_TRUE(zptest::waitUntil([&] { return !message->isVisible(); }, 8000));  // gone after 4 s
}

// Covers both ways for a builder to fail, an exceptional future and a direct throw. The buttons
// must keep working after a failed preview, and the service must never be called without bytes.
TEST_F(PreviewDialog, ABuilderThatFailsLeavesTheDialogUsable) {
  auto* d = open("x", [this](const zpdf::PageFormat&) -> QFuture<QByteArray> {
    ++builds_;
    return QtFuture::makeExceptionalFuture<QByteArray>(
        std::make_exception_ptr(std::runtime_error("sin datos")));
  });
  auto* error = child<QLabel>(d, "previewError");
  ASSERT_TRUE(zptest::waitUntil([&] { return error->isVisible(); }));
  // The preview shows the bare exception text, while print and download put the failed action in
  // front of it.
  EXPECT_EQ(error->text(), "sin datos");

  auto* message = child<QLabel>(d, "previewMessage");
  QTest::mouseClick(child<QPushButton>(d, "previewPrintButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return message->isVisible(); }));
  EXPECT_EQ(message->text(), "Error al imprimir: sin datos");
  QTest::mouseClick(child<QPushButton>(d, "previewDownloadButton"), Qt::LeftButton);
  // The message from the print is still visible at this point, so the wait has to be on the new
  // text and not on visibility.
  ASSERT_TRUE(zptest::waitUntil([&] { return message->text().startsWith("Error al descargar"); }));
  EXPECT_EQ(message->text(), "Error al descargar: sin datos");
  EXPECT_TRUE(printing_->callsOf(ch::kPrint).empty());
  EXPECT_TRUE(printing_->callsOf(ch::kShare).empty());

  // A builder that throws at once is a failure like any other.
  d->close();
  ASSERT_TRUE(zptest::waitUntil([&] { return closed_.isFinished(); }));
  // closed_ may finish before the dialog is deleted. Waiting until it is gone means that the
  // second open can find just the new one.
  ASSERT_TRUE(
      zptest::waitUntil([&] { return window_->findChild<ComprobantePdfPreviewDialog*>() == nullptr; }));
  // Throws before any future exists, so the dialog has to catch around the call itself and not
  // only look at the future's result.
  auto* d2 =
      open("y", [](const zpdf::PageFormat&) -> QFuture<QByteArray> { throw std::runtime_error("roto"); });
  auto* error2 = child<QLabel>(d2, "previewError");
  ASSERT_TRUE(zptest::waitUntil([&] { return error2->isVisible(); }));
  EXPECT_EQ(error2->text(), "roto");
  QTest::mouseClick(child<QToolButton>(d2, "previewCloseButton"), Qt::LeftButton);
  EXPECT_TRUE(zptest::waitUntil([&] { return closed_.isFinished(); }));
}

// The first build feeds the preview; the second stays pending until the test fails it, by which
// time the dialog is closed. The late result must touch neither a deleted dialog nor the service.
TEST_F(PreviewDialog, ClosingWhileAPrintIsPreparedShowsNothingLater) {
  // Shared so that the promise outlives the dialog. The builder captures it and the counter by
  // reference, so both must stay in scope until the dialog has gone.
  auto pending = std::make_shared<QPromise<QByteArray>>();
  int calls = 0;
  auto* d = open("z", [&](const zpdf::PageFormat&) {
    if (++calls == 1) return QtFuture::makeReadyFuture(twoPageDocument());
    // The promise is started before its future is handed out, so the dialog sees a running build
    // and not one that never began.
    pending->start();
    return pending->future();
  });
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  QTest::mouseClick(child<QPushButton>(d, "previewPrintButton"), Qt::LeftButton);
  QTest::mouseClick(child<QToolButton>(d, "previewCloseButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return closed_.isFinished(); }));
  // The exception must be set before finish(), since a finished promise accepts no more results.
  pending->setException(std::make_exception_ptr(std::runtime_error("tarde")));
  pending->finish();
  QCoreApplication::processEvents();
  EXPECT_TRUE(
      zptest::waitUntil([&] { return window_->findChild<ComprobantePdfPreviewDialog*>() == nullptr; }));
  // No print call shows that the abandoned build was dropped instead of being carried on without
  // its dialog.
  EXPECT_TRUE(printing_->callsOf(ch::kPrint).empty());
}

// Calls the handler directly; its true result says that the dialog accepted the request, and
// closed_ that it followed it.
TEST_F(PreviewDialog, ClickOutsideClosesIt) {
  auto* d = open();
  ASSERT_TRUE(zptest::waitUntil([&] { return pagesShown(d); }));
  EXPECT_TRUE(d->clickOutside());
  EXPECT_TRUE(zptest::waitUntil([&] { return closed_.isFinished(); }));
}

// Checks the margins by subtraction. In a window of 1100 x 700, 28 from each side leaves 1044,
// capped at 1020, and 20 from top and bottom leaves 660. At 900 x 700 the edges of 8 and 12 leave
// 884 x 676.
TEST_F(PreviewDialog, TakesItsSizeFromTheWindowsClass) {
  struct Case {
    QSize window;
    QSize dialog;
  } const cases[] = {
      {{1280, 900}, {1020, 840}},  // desktop: at most 1020 x 840
      {{1100, 700}, {1020, 660}},  // desktop: 28 and 20 from the edges
      {{900, 700}, {884, 676}},    // tablet: 8 and 12 from the edges
      {{600, 800}, {584, 776}},    // mobile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.width());
    // Resized before opening, because the dialog is measured as soon as it is shown.
    window_->resize(c.window);
    auto* d = open();
    EXPECT_EQ(d->size(), c.dialog);
    // Below 768 pixels the window counts as mobile, where the resolution is fixed at 220 dpi.
    if (c.window.width() < 768) {
      EXPECT_EQ(d->renderDpi(), 220.0);
    }
    d->close();
    // Each dialog must be gone before the next case, or the next resize would act on two of them.
    ASSERT_TRUE(
        zptest::waitUntil([&] { return window_->findChild<ComprobantePdfPreviewDialog*>() == nullptr; }));
  }
}

// The locale provider is shared by the whole process, so a language set here outlasts the test.
// Spanish comes last and leaves the texts that the other tests expect.
TEST_F(PreviewDialog, SpeaksTheLanguageInForce) {
  struct Case {
    const char* code;
    const char* print;
    const char* download;
  } const cases[] = {
      {"en", "Print", "Download"}, {"pt", "Imprimir", "Baixar"}, {"es", "Imprimir", "Descargar"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    try {
      // Awaited so that the language has changed before the dialog reads its texts on opening.
      zptest::await(LocaleProvider::instance().setLocale(c.code));
    } catch (...) {
      // The language is in force even when storing it fails.
    }
    auto* d = open();
    EXPECT_EQ(child<QPushButton>(d, "previewPrintButton")->text(), c.print);
    EXPECT_EQ(child<QPushButton>(d, "previewDownloadButton")->text(), c.download);
    // This tooltip is expected in Spanish in all three languages, unlike the two button texts.
    EXPECT_EQ(child<QToolButton>(d, "previewCloseButton")->toolTip(), "Cerrar Visor");
    d->close();
    ASSERT_TRUE(
        zptest::waitUntil([&] { return window_->findChild<ComprobantePdfPreviewDialog*>() == nullptr; }));
  }
}

}  // namespace
