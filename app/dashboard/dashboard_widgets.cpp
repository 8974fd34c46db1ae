#include "dashboard/dashboard_widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dashboard/dashboard_data.h"
#include "l10n/app_localizations.h"
#include "widgets/app_fonts.h"
#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/zelo_prax_logo.h"

namespace dashboard {

namespace {

// A release of the left button inside the widget.
bool isTap(const QWidget* widget, const QMouseEvent* event) {
  return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// For a badge with an action of its own: takes its presses and releases
// (true) and tells whether a release was a tap on it.
bool badgeEvent(const QLabel* badge, QEvent* event, bool* tapped) {
  *tapped = false;
  if (event->type() == QEvent::MouseButtonPress) return true;
  if (event->type() != QEvent::MouseButtonRelease) return false;
  *tapped = isTap(badge, static_cast<QMouseEvent*>(event));
  return true;
}

}  // namespace

// --- LineLabel ---

LineLabel::LineLabel(Mode mode, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), mode_(mode), font_(font), color_(color) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setToolTip(mode_ == Elide ? text : QString());
  update();
}

void LineLabel::setColor(const QColor& color) {
  color_ = color;
  update();
}

QFont LineLabel::fittedFont() const {
  if (mode_ != Shrink || text_.isEmpty()) return font_;
  QFont f = font_;
  const int available = std::max(1, width());
  const int natural = QFontMetrics(f).horizontalAdvance(text_);
  if (natural <= available) return f;
  // Sizes do not scale widths exactly (hinting): step down until it fits.
  qreal size = std::max(6.0, f.pointSizeF() * available / natural);
  f.setPointSizeF(size);
  while (size > 6.0 && QFontMetrics(f).horizontalAdvance(text_) > available) {
    size = std::max(6.0, size - 0.25);
    f.setPointSizeF(size);
  }
  return f;
}

QSize LineLabel::sizeHint() const {
  const QFontMetrics fm(font_);
  return {fm.horizontalAdvance(text_), fm.height()};
}

QSize LineLabel::minimumSizeHint() const { return {0, QFontMetrics(font_).height()}; }

void LineLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QFont f = fittedFont();
  p.setFont(f);
  p.setPen(color_);
  const QString shown = mode_ == Elide ? QFontMetrics(f).elidedText(text_, Qt::ElideRight, width()) : text_;
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

// --- MetricCard ---

namespace {

constexpr int kCardHeight = 150;

QFont appFont(qreal scale, QFont::Weight weight = QFont::Normal) {
  QFont f = QApplication::font();
  f.setPointSizeF(f.pointSizeF() * scale);
  f.setWeight(weight);
  return f;
}

}  // namespace

MetricCard::MetricCard(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kCardHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  icon_ = new QLabel(this);
  icon_->setFixedSize(40, 40);
  icon_->setAlignment(Qt::AlignCenter);
  top->addWidget(icon_);
  top->addStretch(1);
  badge_ = new QLabel(this);
  badge_->setObjectName(name + "Badge");
  badge_->installEventFilter(this);
  top->addWidget(badge_, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addSpacing(6);
  title_ = new LineLabel(LineLabel::Elide, appFont(0.85, QFont::DemiBold), AppTheme::mutedText(), this);
  title_->setObjectName(name + "Title");
  column->addWidget(title_);
  value_ = new LineLabel(LineLabel::Shrink, appFont(1.75, QFont::Bold), AppTheme::text(), this);
  value_->setObjectName(name + "Value");
  column->addWidget(value_);
  subtitle_ = new LineLabel(LineLabel::Elide, appFont(0.82), AppTheme::mutedText(), this);
  subtitle_->setObjectName(name + "Subtitle");
  column->addWidget(subtitle_);
  column->addStretch(1);
}

void MetricCard::setContent(const Content& c) {
  content_ = c;
  icon_->setPixmap(Icons::pixmap(c.icon, c.accent, 24));
  icon_->setStyleSheet(
      QStringLiteral("background: %1; border-radius: 10px;").arg(AppTheme::tint(c.accent, 0.12).name()));
  badge_->setText(c.badge);
  badge_->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 3px 9px; "
                     "font-weight: bold; font-size: 8.5pt; }")
          .arg(c.isAlert ? c.accent.name() : AppTheme::tint(c.accent, 0.14).name(),
               c.isAlert ? QStringLiteral("white") : c.accent.name()));
  badge_->setCursor(Qt::PointingHandCursor);
  title_->setText(c.title.toUpper());
  value_->setText(c.value);
  value_->setColor(c.isAlert ? c.accent : AppTheme::text());
  subtitle_->setText(c.subtitle);
  update();
}

void MetricCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
  // A soft edge under the box.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 12));
  p.drawRoundedRect(box.translated(0, 2), 12, 12);
  p.setBrush(Qt::white);
  p.setPen(QPen(content_.isAlert ? content_.accent : AppTheme::neutralBorder(), content_.isAlert ? 1.5 : 1));
  p.drawRoundedRect(box, 12, 12);
}

void MetricCard::mouseReleaseEvent(QMouseEvent* event) {
  if (!isTap(this, event)) return QFrame::mouseReleaseEvent(event);
  event->accept();
  emit clicked();
}

bool MetricCard::eventFilter(QObject* watched, QEvent* event) {
  bool tapped = false;
  if (watched == badge_ && content_.hasBadgeTap && badgeEvent(badge_, event, &tapped)) {
    if (tapped) emit badgeClicked();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

// --- KpiGrid ---

KpiGrid::KpiGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("kpiGrid");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void KpiGrid::addCard(MetricCard* card) {
  card->setParent(this);
  cards_ << card;
  setFixedHeight(heightForWidth(std::max(width(), 1)));
}

int KpiGrid::cardHeight() const { return kCardHeight; }

int KpiGrid::heightForWidth(int width) const {
  const CardGrid grid = cardGrid(width);
  const int rows = (int(cards_.size()) + grid.perRow - 1) / grid.perRow;
  return rows * cardHeight() + std::max(0, rows - 1) * grid.gap;
}

QSize KpiGrid::sizeHint() const { return {1000, heightForWidth(1000)}; }

void KpiGrid::resizeEvent(QResizeEvent*) {
  const CardGrid grid = cardGrid(width());
  for (int i = 0; i < cards_.size(); ++i) {
    const int row = i / grid.perRow;
    const int col = i % grid.perRow;
    const int x = int(std::lround(col * (grid.cardWidth + grid.gap)));
    const int right = int(std::lround(col * (grid.cardWidth + grid.gap) + grid.cardWidth));
    cards_[i]->setGeometry(x, row * (cardHeight() + grid.gap), right - x, cardHeight());
  }
  // The rows the width allows decide the height.
  const int wanted = heightForWidth(width());
  if (height() != wanted) setFixedHeight(wanted);
}

// --- MiniKpiBadge ---

MiniKpiBadge::MiniKpiBadge(const QString& name, const QColor& accent, const QString& icon, QWidget* parent)
    : QFrame(parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; border: 1px solid %3; }")
                    .arg(name, AppTheme::tint(accent, 0.06).name(), AppTheme::tint(accent, 0.25).name()));
  setMinimumWidth(150);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(8);
  auto* iconLabel = new QLabel(this);
  iconLabel->setPixmap(Icons::pixmap(icon, accent, 26));
  iconLabel->setStyleSheet("background: transparent; border: none;");
  row->addWidget(iconLabel);
  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  label_ = new LineLabel(LineLabel::Shrink, appFont(0.78, QFont::DemiBold), AppTheme::mutedText(), this);
  text->addWidget(label_);
  count_ = new QLabel(this);
  count_->setObjectName(name + "Count");
  count_->setStyleSheet(QStringLiteral("background: transparent; border: none; color: %1; font-weight: bold; "
                                       "font-size: 14pt;")
                            .arg(accent.name()));
  text->addWidget(count_);
  row->addLayout(text, 1);
}

void MiniKpiBadge::setLabel(const QString& label) { label_->setText(label.toUpper()); }
void MiniKpiBadge::setCount(const QString& count) { count_->setText(count); }
QString MiniKpiBadge::count() const { return count_->text(); }

void MiniKpiBadge::mouseReleaseEvent(QMouseEvent* event) {
  if (!isTap(this, event)) return QFrame::mouseReleaseEvent(event);
  event->accept();
  emit clicked();
}

// --- SectionTab ---

SectionTab::SectionTab(const QString& name, const QString& icon, const QColor& iconColor, QWidget* parent)
    : QWidget(parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(50);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 0, 14, 3);
  row->setSpacing(8);
  if (!icon.isEmpty()) {
    auto* i = new QLabel(this);
    i->setPixmap(Icons::pixmap(icon, iconColor, 20));
    row->addWidget(i);
  }
  label_ = new QLabel(this);
  label_->setObjectName(name + "Label");
  row->addWidget(label_);
  badge_ = new QLabel(this);
  badge_->setObjectName(name + "Badge");
  badge_->hide();
  badge_->installEventFilter(this);
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  setSelected(false);
}

void SectionTab::setLabel(const QString& label) { label_->setText(label); }

void SectionTab::setBadge(const QString& text, const QColor& fill) {
  badge_->setVisible(!text.isEmpty());
  badge_->setText(text);
  badge_->setProperty("fill", fill);
  badge_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 9px; "
                                       "padding: 1px 8px; font-weight: bold; font-size: 8.5pt; }")
                            .arg(fill.name()));
}

void SectionTab::setBadgeAction(const QString& tooltip, std::function<void()> action) {
  badge_->setToolTip(tooltip);
  badgeAction_ = std::move(action);
}

void SectionTab::setSelected(bool selected) {
  selected_ = selected;
  label_->setStyleSheet(selected
                            ? QStringLiteral("color: %1; font-weight: bold;").arg(AppTheme::teal().name())
                            : QStringLiteral("color: %1;").arg(AppTheme::mutedText().name()));
  update();
}

void SectionTab::paintEvent(QPaintEvent*) {
  if (!selected_) return;
  QPainter p(this);
  p.fillRect(QRect(0, height() - 3, width(), 3), AppTheme::teal());
}

void SectionTab::mouseReleaseEvent(QMouseEvent* event) {
  if (!isTap(this, event)) return QWidget::mouseReleaseEvent(event);
  event->accept();
  emit clicked();
}

bool SectionTab::eventFilter(QObject* watched, QEvent* event) {
  bool tapped = false;
  if (watched == badge_ && badgeAction_ && badgeEvent(badge_, event, &tapped)) {
    if (tapped) badgeAction_();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// --- DashboardHeader ---

namespace {

QString brandWord(int pointSize) {
  return QStringLiteral(
             "<span style=\"font-family:'%1'; font-size:%2pt; font-weight:300; color:white;\">zelo</span>"
             "<span style=\"font-family:'%1'; font-size:%2pt; font-weight:900; color:%3;\">PRAX</span>")
      .arg(AppFonts::robotoFamily())
      .arg(pointSize)
      .arg(AppTheme::brightTeal().name());
}

}  // namespace

DashboardHeader::DashboardHeader(std::function<QDate()> today, QWidget* parent)
    : QFrame(parent), today_(std::move(today)) {
  setObjectName("dashboardHeader");
  rebuild();
}

QString DashboardHeader::dateText() const { return spanishLongDate(today_()); }

void DashboardHeader::setMobile(bool mobile) {
  if (mobile == mobile_ && refresh_) return;
  mobile_ = mobile;
  rebuild();
}

void DashboardHeader::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  if (subtitle_)
    subtitle_->setText(
        l.pick("Panel ejecutivo de control de operaciones, cobranzas y facturaci\u00F3n",
               "Executive control panel for operations, collections and invoicing",
               "Painel executivo de controle de opera\u00E7\u00F5es, cobran\u00E7as e faturamento"));
  refresh_->setText(l.pick("Actualizar", "Refresh", "Atualizar"));
}

void DashboardHeader::rebuild() {
  if (QLayout* old = layout()) {
    // Every child goes with the old layout, and the layout too.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      child->hide();
      child->setParent(nullptr);  // out of the tree at once
      child->deleteLater();
    }
    delete old;
  }
  subtitle_ = nullptr;

  date_ = new QLabel(this);
  date_->setObjectName("dashboardDate");
  date_->setStyleSheet(
      QStringLiteral("QLabel { color: %1; border: 1px solid %1; border-radius: 8px; "
                     "padding: 2px 8px; font-size: 8.5pt; background: rgba(45,212,191,25); }")
          .arg(AppTheme::brightTeal().name()));
  date_->setText(dateText());

  refresh_ = new QPushButton(this);
  refresh_->setObjectName("dashboardRefresh");
  refresh_->setCursor(Qt::PointingHandCursor);
  refresh_->setIcon(Icons::icon("refresh", Qt::white));
  refresh_->setStyleSheet(
      "QPushButton { background: rgba(255,255,255,30); color: white; border: 1px solid rgba(255,255,255,60); "
      "border-radius: 8px; padding: 7px 12px; font-weight: bold; } "
      "QPushButton:hover { background: rgba(255,255,255,55); }");
  connect(refresh_, &QPushButton::clicked, this, &DashboardHeader::refreshClicked);

  auto* brand = new QLabel(this);
  brand->setObjectName("dashboardBrand");
  brand->setTextFormat(Qt::RichText);

  if (mobile_) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(new ZeloPraxLogo({26}, this));
    brand->setText(brandWord(15));
    first->addWidget(brand);
    first->addStretch(1);
    first->addWidget(refresh_);
    column->addLayout(first);
    column->addWidget(date_, 0, Qt::AlignLeft);
  } else {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(14);
    row->addWidget(new ZeloPraxLogo({36}, this), 0, Qt::AlignVCenter);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    auto* line = new QWidget(this);
    auto* flow = new FlowLayout(line, 10, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    brand->setText(brandWord(17));
    flow->addWidget(brand);
    auto* product = new QLabel(QStringLiteral("\u2022 Gesti\u00F3n Vodizevudore"), line);
    product->setObjectName("dashboardProduct");
    product->setStyleSheet("color: rgba(255,255,255,200); font-size: 11pt;");
    flow->addWidget(product);
    flow->addWidget(date_);
    middle->addWidget(line);
    subtitle_ = new QLabel(this);
    subtitle_->setObjectName("dashboardSubtitle");
    subtitle_->setWordWrap(true);
    subtitle_->setStyleSheet("color: rgba(255,255,255,170); font-size: 9pt;");
    middle->addWidget(subtitle_);
    row->addLayout(middle, 1);
    row->addWidget(refresh_, 0, Qt::AlignVCenter);
  }
  retranslate();
}

void DashboardHeader::refreshDate() {
  const QString date = dateText();
  if (date_ && date_->text() != date) date_->setText(date);
}

void DashboardHeader::paintEvent(QPaintEvent*) {
  refreshDate();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(rect().topLeft(), rect().bottomRight());
  band.setColorAt(0, AppTheme::headerBand());
  band.setColorAt(1, AppTheme::darkTeal());
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRoundedRect(QRectF(rect()), 14, 14);
}

}  // namespace dashboard
