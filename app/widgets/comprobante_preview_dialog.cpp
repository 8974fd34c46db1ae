/*
 * Shows a PDF in a modal dialog over the parent's window, with zooming, printing and downloading.
 * Opening it starts a chain: the caller's builder makes the bytes, the platform service turns them
 * into images, and the page view replaces the progress page, or an error text does. When a zoom
 * settles, the same bytes are turned into images again at the resolution it calls for, and a round
 * counter shared by both paths drops results that a newer request has overtaken. Printing and
 * downloading leave the preview's bytes alone and build the document again.
 */
#include "widgets/comprobante_preview_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/messenger.h"
#include "l10n/app_localizations.h"
#include "services/platform_services.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_page_view.h"
#include "widgets/responsive_layout.h"

namespace {

// The page's size in inches (A4).
constexpr double kA4WidthInches = 595.275590551181 / 72.0;
constexpr double kA4HeightInches = 841.8897637795275 / 72.0;

// A ChannelError carries its message in text(), so it is looked for before falling back to what().
QString failureText(const std::exception& e) {
  if (const auto* c = dynamic_cast<const engine::ChannelError*>(&e)) return c->text();
  return QString::fromUtf8(e.what());
}

// Continues with `done` when the future succeeds and gives the error's text to
// `fail` when it fails; `context` going away drops both.
template <typename T, typename Done>
void settle(QFuture<T> future, QObject* context, Done done, std::function<void(const QString&)> fail) {
  // The handler without an argument takes what is not a std::exception. It has to come second:
  // placed first, it would take every failure and the error's own text would be lost.
  ui::on(context, std::move(future))
      .then(std::move(done))
      .onFailed([fail](const std::exception& e) { fail(failureText(e)); })
      .onFailed([fail] { fail(QStringLiteral("Error")); });
}

}  // namespace

// In points, 72 to the inch: A4 with 20 mm (56.69 points) on each side.
zpdf::PageFormat ComprobantePdfPreviewDialog::pageFormat() {
  return {595.275590551181f, 841.8897637795275f, zpdf::Insets::all(56.69291338582677f)};
}

// The comparison minds case: "a.pdf" stays as it is, while "a" becomes "a.pdf" and "a.PDF" becomes
// "a.PDF.pdf".
QString ComprobantePdfPreviewDialog::downloadName(const QString& fileName) {
  return fileName.endsWith(QLatin1String(".pdf"), Qt::CaseSensitive) ? fileName
                                                                     : fileName + QLatin1String(".pdf");
}

// The future finishes when the dialog closes, however it was closed, and carries no result. A
// failed build does not fail it: the error is shown inside the dialog.
QFuture<void> ComprobantePdfPreviewDialog::show(QWidget* context, Builder builder, const QString& fileName,
                                                const QString& title) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto* dialog = new ComprobantePdfPreviewDialog(context, std::move(builder), fileName, title);
  // Both connections below hold a copy of this lambda, so the flag is shared through a pointer;
  // the promise is then finished once even when closing is followed by deletion.
  auto done = [promise, finished = std::make_shared<bool>(false)] {
    if (*finished) return;
    *finished = true;
    promise->finish();
  };
  connect(dialog, &QDialog::finished, dialog, done);
  // Covers a dialog deleted along with its parent without having been closed, which would
  // otherwise leave the caller waiting.
  connect(dialog, &QObject::destroyed, dialog, done);
  dialog->open();
  // Runs from the event loop after open(), so a slow builder does not hold up the opening. With
  // the dialog as context, the call is dropped if the dialog is deleted first.
  QTimer::singleShot(0, dialog, [dialog] { dialog->_render(); });
  return promise->future();
}

ComprobantePdfPreviewDialog::ComprobantePdfPreviewDialog(QWidget* parent, Builder builder, QString fileName,
                                                         QString title)
    : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick),
      builder_(std::move(builder)),
      fileName_(std::move(fileName)),
      title_(std::move(title)) {
  setObjectName("comprobantePreviewDialog");
  setWindowTitle(title_);
  const AppLocalizations& l = AppLocalizations::of(parent);
  const bool mobile = ResponsiveContext::of(parent).isMobile();
  const QColor slate = AppTheme::primary();

  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
  contentLayout()->setSpacing(0);

  // Header band.
  auto* header = new QFrame(this);
  header->setObjectName("previewHeader");
  header->setAttribute(Qt::WA_StyledBackground);
  auto* hl = new QHBoxLayout(header);
  hl->setContentsMargins(16, 10, 8, 10);
  hl->setSpacing(8);
  auto* icon = new QLabel(header);
  icon->setPixmap(Icons::pixmap("receipt_long", AppTheme::onPrimary(), 22, devicePixelRatioF()));
  hl->addWidget(icon);
  auto* titleLabel = new ElidedLabel(title_, header);
  titleLabel->setObjectName("previewTitle");
  titleLabel->setProperty("compact", mobile);
  titleLabel->setToolTip(title_);
  titleLabel_ = titleLabel;
  hl->addWidget(titleLabel_, 1);
  // Buttons join the header in the order of the calls, after the title, whose stretch of 1 pushes
  // them to the right edge.
  const auto headerButton = [&](const char* name, const QString& text, const char* iconName) {
    auto* b = new QPushButton(Icons::icon(iconName, AppTheme::onPrimary()), text, header);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    hl->addWidget(b);
    return b;
  };
  printButton_ = headerButton("previewPrintButton", l.pick("Imprimir", "Print", "Imprimir"), "print");
  downloadButton_ =
      headerButton("previewDownloadButton", l.pick("Descargar", "Download", "Baixar"), "download");
  closeButton_ = new QToolButton(header);
  closeButton_->setObjectName("previewCloseButton");
  closeButton_->setIcon(Icons::icon("close", AppTheme::onPrimary()));
  closeButton_->setToolTip(QStringLiteral("Cerrar Visor"));
  closeButton_->setAutoRaise(true);
  closeButton_->setCursor(Qt::PointingHandCursor);
  hl->addWidget(closeButton_);
  contentLayout()->addWidget(header);

  // Page area: progress, error or pages, with the zoom bar floating over it.
  auto* area = new QWidget(this);
  area->setObjectName("previewPageArea");
  auto* al = new QVBoxLayout(area);
  al->setContentsMargins(0, 0, 0, 0);
  pageStack_ = new QStackedWidget(area);
  al->addWidget(pageStack_);

  auto* loading = new QWidget(pageStack_);
  loading->setObjectName("previewLoading");
  auto* ll = new QVBoxLayout(loading);
  ll->addStretch();
  auto* bar = new QProgressBar(loading);
  // An empty range makes the bar a busy indicator, as the progress is not known.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setMaximumWidth(220);
  ll->addWidget(bar, 0, Qt::AlignHCenter);
  auto* loadingText = new QLabel(QStringLiteral("Generando comprobante en alta definición..."), loading);
  loadingText->setObjectName("previewLoadingText");
  loadingText->setAlignment(Qt::AlignCenter);
  ll->addWidget(loadingText);
  ll->addStretch();
  // The first page added to a stacked widget is the current one, so the dialog opens on the
  // progress page until _render() switches it.
  pageStack_->addWidget(loading);

  errorLabel_ = new QLabel(pageStack_);
  errorLabel_->setObjectName("previewError");
  // Error texts come from elsewhere; as plain text, any markup in them is shown literally.
  errorLabel_->setTextFormat(Qt::PlainText);
  errorLabel_->setWordWrap(true);
  errorLabel_->setAlignment(Qt::AlignCenter);
  errorLabel_->setMargin(24);
  errorLabel_->setProperty("role", "errorText");
  pageStack_->addWidget(errorLabel_);

  pageView_ = new PdfPageView(pageStack_);
  pageStack_->addWidget(pageView_);

  // A child of the area but in no layout, so that it can float over the pages; _placeZoomBar()
  // positions it by hand.
  zoomBar_ = new QFrame(area);
  zoomBar_->setObjectName("zoomBar");
  zoomBar_->setAttribute(Qt::WA_StyledBackground);
  auto* zl = new QHBoxLayout(zoomBar_);
  zl->setContentsMargins(6, 2, 6, 2);
  zl->setSpacing(2);
  zoomOut_ = new QToolButton(zoomBar_);
  zoomOut_->setObjectName("zoomOutButton");
  zoomOut_->setIcon(Icons::icon("zoom_out", slate));
  zoomOut_->setToolTip(QStringLiteral("Alejar"));
  zoomOut_->setAutoRaise(true);
  zoomLabel_ = new QPushButton(zoomBar_);
  zoomLabel_->setObjectName("zoomLabel");
  zoomLabel_->setFlat(true);
  zoomLabel_->setCursor(Qt::PointingHandCursor);
  zoomIn_ = new QToolButton(zoomBar_);
  zoomIn_->setObjectName("zoomInButton");
  zoomIn_->setIcon(Icons::icon("zoom_in", slate));
  zoomIn_->setToolTip(QStringLiteral("Acercar"));
  zoomIn_->setAutoRaise(true);
  zl->addWidget(zoomOut_);
  zl->addWidget(zoomLabel_);
  zl->addWidget(zoomIn_);
  // eventFilter() reads zoomBar_ on each event, so the bar has to exist before this filter is
  // installed.
  area->installEventFilter(this);
  contentLayout()->addWidget(area, 1);

  // Failures, in red at the foot of the dialog.
  message_ = new QLabel(this);
  message_->setObjectName("previewMessage");
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->hide();
  contentLayout()->addWidget(message_);
  messageTimer_ = new QTimer(this);
  messageTimer_->setSingleShot(true);
  connect(messageTimer_, &QTimer::timeout, message_, &QWidget::hide);

  connect(printButton_, &QPushButton::clicked, this, &ComprobantePdfPreviewDialog::_print);
  connect(downloadButton_, &QPushButton::clicked, this, &ComprobantePdfPreviewDialog::_download);
  connect(closeButton_, &QToolButton::clicked, this, [this] { done(ModalDialog::Dismissed); });
  connect(zoomOut_, &QToolButton::clicked, this, [this] { _setZoom(currentScale() - 0.5); });
  connect(zoomIn_, &QToolButton::clicked, this, [this] { _setZoom(currentScale() + 0.5); });
  connect(zoomLabel_, &QPushButton::clicked, this, [this] { _setZoom(1.0); });
  connect(pageView_, &PdfPageView::scaleChanged, this, &ComprobantePdfPreviewDialog::_updateZoomBar);
  // Once a zoom has settled, its pages are rendered sharp at it.
  sharpenTimer_ = new QTimer(this);
  sharpenTimer_->setSingleShot(true);
  // Each scale change restarts the timer, so a run of quick zoom steps leads to one new rendering,
  // 200 ms after the last.
  sharpenTimer_->setInterval(200);
  connect(sharpenTimer_, &QTimer::timeout, this, &ComprobantePdfPreviewDialog::_sharpen);
  connect(pageView_, &PdfPageView::scaleChanged, sharpenTimer_, qOverload<>(&QTimer::start));

  if (QWidget* window = parent ? parent->window() : nullptr) window->installEventFilter(this);
  _fitToWindow();
  // No scale change has been signalled yet, so the label would have no text without this call.
  _updateZoomBar();
}

double ComprobantePdfPreviewDialog::currentScale() const { return pageView_->currentScale(); }

// Sizes the dialog from the parent's window and centres it there; eventFilter() calls it again
// when that window moves or resizes. A desktop window of 1280 x 800 gives min(1020, 1224) by
// min(840, 760), so 1020 x 760. In other layouts only narrow margins are left: 390 x 700 gives 374
// x 676.
void ComprobantePdfPreviewDialog::_fitToWindow() {
  QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
  if (!window) return;
  const QSize ws = window->size();
  const ResponsiveContext rc = ResponsiveContext::forSize(ws.width(), ws.height());
  QSize size;
  if (rc.isDesktop()) {
    size = QSize(std::min(1020, ws.width() - 2 * 28), std::min(840, ws.height() - 2 * 20));
  } else {
    size = QSize(ws.width() - 2 * 8, ws.height() - 2 * 12);
  }
  // Keeps a tiny window from producing a zero or negative size.
  size = size.expandedTo(QSize(200, 200));
  resize(size);
  const QPoint centre = window->mapToGlobal(window->rect().center());
  move(centre - QPoint(size.width() / 2, size.height() / 2));
}

// The resolution of the first rendering. A page shown 700 pixels wide at device ratio 1 gives 700
// * 1.5 / 8.27, so 127; at ratio 2 the result of 254 is cut to 220. Mobile layouts take the upper
// limit directly.
double ComprobantePdfPreviewDialog::renderDpi() const {
  QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
  if (window && ResponsiveContext::of(window).isMobile()) return 220.0;
  // Sharper than the page's width on this screen, with room for zooming in.
  const double pagePixels = pageView_->pageDisplayWidth() * devicePixelRatioF() * 1.5;
  return std::clamp(std::round(pagePixels / kA4WidthInches), 96.0, 220.0);
}

// The highest resolution whose images, at 4 bytes a pixel for all pages together, fit in 256 MiB.
// One page would allow 833, so the limit of 400 applies; ten pages allow 263. The base resolution
// wins over the budget, so zooming in never makes pages coarser than at first.
double ComprobantePdfPreviewDialog::maxZoomDpi() const {
  constexpr double kMaxDpi = 400;
  constexpr double kImageBytes = 256.0 * 1024 * 1024;
  // Before any page is set the count may be 0, which would divide by zero below.
  const int pages = std::max(1, pageView_->pageCount());
  const double budget = std::sqrt(kImageBytes / (4.0 * pages * kA4WidthInches * kA4HeightInches));
  return std::max(baseDpi_, std::min(kMaxDpi, std::floor(budget)));
}

// Up to a scale of 1.05 the base is enough. Beyond it the pixels really shown count: 700 wide at
// ratio 1 and scale 2 needs 1400 / 8.27, rounded up to 170. At scale 1.4 the need is 119, so a
// base of 127 stays.
double ComprobantePdfPreviewDialog::zoomDpi() const {
  const double base = baseDpi_ > 0 ? baseDpi_ : renderDpi();
  const double scale = currentScale();
  if (scale <= 1.05) return base;
  const double shown = pageView_->pageDisplayWidth() * devicePixelRatioF() * scale / kA4WidthInches;
  return std::max(base, std::min(maxZoomDpi(), std::ceil(shown)));
}

void ComprobantePdfPreviewDialog::_sharpen() {
  const double dpi = zoomDpi();
  // Nothing is done before the first rendering has stored its bytes. The exact comparison holds
  // because these resolutions are whole numbers.
  if (bytes_.isEmpty() || dpi == shownDpi_) return;
  const int round = ++renderRound_;
  settle(
      platform::rasterPdf(bytes_, dpi), this,
      [this, round, dpi](const QList<QImage>& pages) {
        // Renderings may end out of order; one started before a newer round must not replace its
        // images.
        if (round != renderRound_) return;
        pageView_->replaceImages(pages);
        // Set on arrival, not on request, so that a failed rendering is tried again after the next
        // zoom.
        shownDpi_ = dpi;
      },
      [](const QString&) {});  // the pages shown stay, less sharp
}

// Runs the builder anew on each call, for the preview as for printing and downloading, so it must
// bear repeated calls. A missing builder or one that throws at once becomes a failed future, which
// lets callers handle failures in one place.
QFuture<QByteArray> ComprobantePdfPreviewDialog::_build() const {
  if (!builder_)
    return QtFuture::makeExceptionalFuture<QByteArray>(
        std::make_exception_ptr(std::runtime_error("no document")));
  try {
    return builder_(pageFormat());
  } catch (...) {
    return QtFuture::makeExceptionalFuture<QByteArray>(std::current_exception());
  }
}

void ComprobantePdfPreviewDialog::_render() {
  const auto showError = [this](const QString& text) {
    errorLabel_->setText(text);
    pageStack_->setCurrentWidget(errorLabel_);
  };
  settle(
      _build(), this,
      [this, showError](const QByteArray& bytes) {
        // The round is taken once the bytes are there, so a failed build leaves the counter as it
        // was.
        const int round = ++renderRound_;
        const double dpi = renderDpi();
        settle(
            platform::rasterPdf(bytes, dpi), this,
            [this, round, bytes, dpi](const QList<QImage>& pages) {
              if (round != renderRound_) return;
              // Bytes, resolutions and pages are all set before _sharpen(), which returns early
              // without bytes and works out its limit from the base resolution and the page count.
              bytes_ = bytes;
              baseDpi_ = shownDpi_ = dpi;
              pageView_->setPages(pages);
              pageStack_->setCurrentWidget(pageView_);
              _sharpen();  // zoomed in meanwhile
            },
            showError);
      },
      showError);
}

// Shared path of printing and downloading. A failure of the build and one of the service end in
// the same message, after the given prefix. As the document is built here, neither has to wait for
// the preview.
void ComprobantePdfPreviewDialog::_send(const QString& failurePrefix,
                                        std::function<QFuture<bool>(const QByteArray&)> service) {
  const auto fail = [this, failurePrefix](const QString& text) { _showFailure(failurePrefix + text); };
  settle(
      _build(), this,
      [this, service, fail](const QByteArray& bytes) {
        // false: the user cancelled, which is no failure.
        settle(
            service(bytes), this, [](bool) {}, fail);
      },
      fail);
}

void ComprobantePdfPreviewDialog::_print() {
  _send(QStringLiteral("Error al imprimir: "),
        [this](const QByteArray& bytes) { return platform::printPdf(bytes, fileName_); });
}

void ComprobantePdfPreviewDialog::_download() {
  _send(QStringLiteral("Error al descargar: "),
        [this](const QByteArray& bytes) { return platform::sharePdf(bytes, downloadName(fileName_)); });
}

void ComprobantePdfPreviewDialog::_showFailure(const QString& text) {
  // A dialog closed meanwhile shows nothing.
  if (!isVisible()) return;
  // A second failure replaces the first text and restarts the timer, so it gets its full time on
  // screen.
  message_->setText(text);
  message_->show();
  messageTimer_->start(MessageBar::kDefaultMs);
}

void ComprobantePdfPreviewDialog::_setZoom(double value) { pageView_->setZoom(value); }

// A scale of 1.5 reads "150%". The 0.01 of slack at 1 and 5 lets a scale that rounding left just
// short of an end still count as being there.
void ComprobantePdfPreviewDialog::_updateZoomBar() {
  const double scale = currentScale();
  zoomLabel_->setText(QString::number(static_cast<long long>(std::round(scale * 100))) + QLatin1Char('%'));
  zoomOut_->setEnabled(scale > 1.01);
  zoomIn_->setEnabled(scale < 4.99);
  // The label's width changes with its text, so the bar is measured and placed again.
  _placeZoomBar();
}

// Keeps the bar 20 from the right and 16 from the bottom of the area: a bar of 120 x 30 in an area
// of 1000 x 700 goes to (860, 654).
void ComprobantePdfPreviewDialog::_placeZoomBar() {
  QWidget* area = zoomBar_->parentWidget();
  zoomBar_->adjustSize();
  const QSize s = zoomBar_->sizeHint();
  zoomBar_->setGeometry(area->width() - s.width() - 20, area->height() - s.height() - 16, s.width(),
                        s.height());
  zoomBar_->raise();
}

void ComprobantePdfPreviewDialog::resizeEvent(QResizeEvent* event) {
  ModalDialog::resizeEvent(event);
  _placeZoomBar();
}

bool ComprobantePdfPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
  // The area can change height while the dialog keeps its size, as when the failure message
  // appears below it, so resizeEvent() alone would not do.
  if (watched == zoomBar_->parentWidget() && event->type() == QEvent::Resize) _placeZoomBar();
  if (parentWidget() && watched == parentWidget()->window() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move))
    _fitToWindow();
  // Both events are only observed here; whether one is stopped is left to the base class.
  return ModalDialog::eventFilter(watched, event);
}
