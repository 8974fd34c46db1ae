/*
 * Draws and arranges the small widgets the dashboard is made of: labels that shrink or elide,
 * pills, figure cards and their grid, count badges, section tabs and the header band. Owners push
 * texts, colours and states in through setters, which store them and ask for a repaint; the paint
 * methods then read the stored state. Taps come back out as signals or as a stored callback. Cards
 * and tabs watch their pill through an event filter, so one tap reaches either the pill's action
 * or the whole widget, not both. Layout follows width: the grid derives its rows and height from
 * it, and the badge its margins and icon size.
 */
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
  // The position is in the widget's own coordinates, so pressing and then dragging off before
  // letting go does not count as a tap.
  return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// For a badge with an action of its own: takes its presses and releases
// (true) and tells whether a release was a tap on it.
bool badgeEvent(const QLabel* badge, QEvent* event, bool* tapped) {
  *tapped = false;
  // The press is taken too, whichever button made it, so it does not travel on to the widget that
  // holds the badge.
  if (event->type() == QEvent::MouseButtonPress) return true;
  if (event->type() != QEvent::MouseButtonRelease) return false;
  *tapped = isTap(badge, static_cast<QMouseEvent*>(event));
  // True even when the release fell outside the badge: a press begun on it and dragged away
  // triggers neither the badge's action nor the holder's click.
  return true;
}

}  // namespace

// --- LineLabel ---

LineLabel::LineLabel(Mode mode, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), mode_(mode), font_(font), color_(color) {
  // With the width ignored, a long text cannot widen the card or badge around it; the text has to
  // adapt to the width it is given.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Clicks on the label go to the widget beneath it, which is how a tap on a card's figure still
  // reaches the card.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A repaint is enough, with no new layout: the hinted height comes from the base font alone and
// the hinted width is ignored.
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

// Height is checked only for several lines; a single text is judged by width alone. The width
// counts as at least 1, so a label not yet laid out causes no trouble.
bool LineLabel::fits(const QFont& font, const QStringList& texts) const {
  const QFontMetrics fm(font);
  if (texts.size() > 1 && texts.size() * fm.lineSpacing() > height())
    return false;  // lines one under another
  for (const QString& t : texts)
    if (fm.horizontalAdvance(t) > std::max(1, width())) return false;
  return true;
}

// Finds the largest font, stepping from an estimate, at which every text fits, but never goes
// below the floor. The result may therefore still be too wide, and callers must check it with
// fits() again.
QFont LineLabel::fitting(const QStringList& texts) const {
  QFont f = font_;
  if (fits(f, texts)) return f;
  int widest = 1;
  for (const QString& t : texts) widest = std::max(widest, QFontMetrics(f).horizontalAdvance(t));
  // Turns a lack of height into an equivalent width, so one ratio serves both. With width 100,
  // height 40 and three lines of 20, this gives 100 * 3 * 20 / 40 = 150, and the font scales by
  // 100 / 150, the same as 40 / 60.
  if (texts.size() > 1)  // as tall as the lines allow
    widest =
        std::max(widest, width() * int(texts.size()) * QFontMetrics(f).lineSpacing() / std::max(1, height()));
  // Sizes do not scale widths exactly (hinting): step down until it fits.
  const bool pixels = f.pixelSize() > 0;
  // The floor is in whichever unit the font was set in, pixels or points, so a value given through
  // setSmallest must be in that unit as well.
  const qreal smallest = smallest_ > 0 ? smallest_ : pixels ? 8.0 : 6.0;
  // A 23 pixel font whose text is 200 wide in a label of 150 starts at 23 * 150 / 200 = 17.25, set
  // as 17 pixels. At a label width of 100 the estimate is 11.5, and a floor of 13 takes over.
  qreal size = std::max(smallest, (pixels ? f.pixelSize() : f.pointSizeF()) * std::max(1, width()) / widest);
  const auto setSize = [&](qreal v) {
    if (pixels)
      f.setPixelSize(std::max(1, int(v)));
    else
      f.setPointSizeF(v);
  };
  setSize(size);
  // Ends at the floor at the latest, whether or not the text fits there.
  while (size > smallest && !fits(f, texts)) {
    size = std::max(smallest, size - (pixels ? 1.0 : 0.25));
    setSize(size);
  }
  return f;
}

// Prefers one line. Only when the text is too wide even at the smallest size, and contains the
// line break, is it split; the separate lines may then get a larger font than the single line had.
QFont LineLabel::fittedFont() const {
  if (mode_ != Shrink || text_.isEmpty()) return font_;
  const QFont one = fitting({text_});
  if (fits(one, {text_}) || lineBreak_.isEmpty() || !text_.contains(lineBreak_)) return one;
  return fitting(text_.split(lineBreak_));
}

// Repeats the decision of fittedFont() to learn whether the text was split, so both must test the
// same conditions. Empty text gives no lines, and painting then draws nothing.
QStringList LineLabel::shownLines() const {
  if (text_.isEmpty()) return {};
  const QFont f = fittedFont();
  QStringList lines{text_};
  if (mode_ == Shrink && !fits(f, lines) && !lineBreak_.isEmpty() && text_.contains(lineBreak_)) {
    lines = text_.split(lineBreak_);
    // At least one line is kept however low the label is. With height 40 and a spacing of 16 there
    // is room for 2, so of three lines the first two remain and the second gets the ellipsis.
    const int room = std::max(1, height() / QFontMetrics(f).lineSpacing());
    if (lines.size() > room) {
      // The lines the height holds; the last says more follow.
      lines = lines.mid(0, room);
      lines.last() += QStringLiteral(" …");
    }
  }
  const QFontMetrics fm(f);
  // The last resort for text still too wide at the smallest size, and the only shortening in Elide
  // mode, where the font stays as given.
  for (QString& l : lines) l = fm.elidedText(l, Qt::ElideRight, std::max(1, width()));
  return lines;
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
  const QStringList lines = shownLines();
  const int spacing = QFontMetrics(f).lineSpacing();
  // Centres the block of lines vertically: two lines of 18 in a height of 40 start at y 2 and y
  // 20.
  QRect line(0, (height() - spacing * int(lines.size())) / 2, width(), spacing);
  for (const QString& text : lines) {
    // A single line gets the whole label as its box, so it is centred even when the label is lower
    // than the font's line spacing.
    p.drawText(lines.size() == 1 ? rect() : line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               text);
    line.translate(0, spacing);
  }
}

// --- Pill ---

namespace {

// Measuring and painting share this font. The pill's own QLabel font plays no part, so changing
// that would alter neither.
QFont pillFont() { return AppTheme::font(11, QFont::Bold); }

}  // namespace

Pill::Pill(const QString& name, QWidget* parent) : QLabel(parent) { setObjectName(name); }

void Pill::setColors(const QColor& fill, const QColor& text) {
  fill_ = fill;
  text_ = text;
  update();
}

// Leaves 9 pixels on either side of the text and 3 above and below it.
QSize Pill::sizeHint() const {
  const QFontMetrics fm(pillFont());
  return {fm.horizontalAdvance(text()) + 18, fm.height() + 6};
}

void Pill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pill given more height than it needs keeps its natural height and sits in the middle; the
  // radius of half that height makes its ends round.
  const int h = std::min(sizeHint().height(), height());
  const QRectF box(0, (height() - h) / 2.0, width(), h);
  p.setPen(Qt::NoPen);
  p.setBrush(fill_);
  p.drawRoundedRect(box, h / 2.0, h / 2.0);
  p.setFont(pillFont());
  p.setPen(text_);
  p.drawText(box, Qt::AlignCenter, text());
}

// --- MetricCard ---

namespace {

// Used both for each card's fixed height and for the grid's row arithmetic, so the two cannot
// drift apart.
constexpr int kCardHeight = 150;
constexpr int kValueSmallest = 13;  // pixels: above the subtitle's 11

}  // namespace

MetricCard::MetricCard(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  AppTheme::makeCard(this);  // the face and the shadow; an alert adds its border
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
  badge_ = new Pill(name + "Badge", this);
  // Lets eventFilter() see the pill's mouse events before the pill does; without it a tap on the
  // pill would just count as a tap on the card.
  badge_->installEventFilter(this);
  top->addWidget(badge_, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addSpacing(6);
  title_ = new LineLabel(LineLabel::Elide, AppTheme::font(11, QFont::DemiBold), AppTheme::mutedText(), this);
  title_->setObjectName(name + "Title");
  column->addWidget(title_);
  value_ = new LineLabel(LineLabel::Shrink, AppTheme::font(23, QFont::Bold), AppTheme::text(), this);
  value_->setObjectName(name + "Value");
  // Large type that gives way down to a size still above the subtitle's;
  // totals in several currencies then take a line each.
  value_->setSmallest(kValueSmallest);
  value_->setLineBreak(QStringLiteral(" | "));
  // The height is fixed once, for whichever is taller: one line at full size or two lines at the
  // smallest. A total such as "A 10 | B 20" can thus split in two without changing the card's
  // layout.
  value_->setFixedHeight(
      std::max(value_->sizeHint().height(),
               2 * QFontMetrics(AppTheme::font(kValueSmallest, QFont::Bold)).lineSpacing()));
  column->addWidget(value_);
  subtitle_ = new LineLabel(LineLabel::Elide, AppTheme::font(11), AppTheme::mutedText(), this);
  subtitle_->setObjectName(name + "Subtitle");
  column->addWidget(subtitle_);
  column->addStretch(1);
}

// The content is kept as well as handed to the child widgets, because painting reads the accent
// and the alert state later and the event filter reads whether the badge has its own tap.
void MetricCard::setContent(const Content& c) {
  content_ = c;
  icon_->setPixmap(Icons::pixmap(c.icon, c.accent, 24));
  badge_->setText(c.badge);
  // An alert reverses the pill to white on the solid accent; otherwise it is accent-coloured text
  // on a faint tint.
  badge_->setColors(c.isAlert ? c.accent : AppTheme::tint(c.accent, 0.14),
                    c.isAlert ? QColor(Qt::white) : c.accent);
  badge_->setCursor(Qt::PointingHandCursor);
  // The new text may need another width, so the layout is asked to measure the pill again.
  badge_->updateGeometry();
  title_->setText(c.title.toUpper());
  value_->setText(c.value);
  value_->setColor(c.isAlert ? c.accent : AppTheme::text());
  subtitle_->setText(c.subtitle);
  update();
}

void MetricCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal r = AppTheme::kCardRadius;
  if (content_.isAlert) {
    const qreal pen = 1.5;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(content_.accent, pen));
    // Inset by half the pen, 0.75, so the whole 1.5 stroke lies inside the widget and is not
    // clipped; the radius shrinks by the same amount to stay concentric.
    p.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), r - pen / 2,
                      r - pen / 2);
  }
  // The icon on a light square of the accent.
  p.setPen(Qt::NoPen);
  p.setBrush(AppTheme::tint(content_.accent, 0.12));
  // Painted at the icon label's place; a parent paints before its children, so the icon appears on
  // top of the square.
  p.drawRoundedRect(QRectF(icon_->geometry()), r, r);
}

void MetricCard::mouseReleaseEvent(QMouseEvent* event) {
  // Other releases go to the base handler, which leaves them unaccepted, so they can pass on to
  // the parent.
  if (!isTap(this, event)) return QFrame::mouseReleaseEvent(event);
  event->accept();
  emit clicked();
}

bool MetricCard::eventFilter(QObject* watched, QEvent* event) {
  bool tapped = false;
  // Without a badge tap in the content the event is left alone, and a tap on the pill opens the
  // card like a tap anywhere else on it.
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
  // Tells the parent layout that the height depends on the width, so it consults heightForWidth().
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// The grid needs its parent before the first card arrives: placeCards() looks at that card's
// parent to choose the coordinates for all of them. A card moved to the parent is also owned by
// it, not by the grid.
void KpiGrid::addCard(MetricCard* card) {
  // The cards lie on the grid's parent, where their shadows have room
  // beyond the grid's edges; the grid only places them.
  card->setParent(parentWidget() ? parentWidget() : this);
  cards_ << card;
  setFixedHeight(heightForWidth(std::max(width(), 1)));
}

int KpiGrid::cardHeight() const { return kCardHeight; }

int KpiGrid::heightForWidth(int width) const {
  const CardGrid grid = cardGrid(width);
  // Division rounded up: 4 cards at 3 per row give (4 + 2) / 3 = 2 rows, so 2 * 150 plus one gap.
  // No cards give 0 rows and height 0.
  const int rows = (int(cards_.size()) + grid.perRow - 1) / grid.perRow;
  return rows * cardHeight() + std::max(0, rows - 1) * grid.gap;
}

QSize KpiGrid::sizeHint() const { return {1000, heightForWidth(1000)}; }

// Cards that are siblings of the grid do not move along with it, so they are placed again whenever
// it moves.
void KpiGrid::moveEvent(QMoveEvent*) { placeCards(); }

void KpiGrid::resizeEvent(QResizeEvent*) {
  placeCards();
  // The rows the width allows decide the height.
  const int wanted = heightForWidth(width());
  // Setting the height causes another resize event, but at the same width the wanted height is the
  // same, so it stops there.
  if (height() != wanted) setFixedHeight(wanted);
}

void KpiGrid::placeCards() {
  // Cards lying on the grid's parent need the grid's position added; cards lying on the grid
  // itself start at zero.
  const QPoint origin = cards_.isEmpty() || cards_[0]->parentWidget() == this ? QPoint() : pos();
  const CardGrid grid = cardGrid(width());
  for (int i = 0; i < cards_.size(); ++i) {
    const int row = i / grid.perRow;
    const int col = i % grid.perRow;
    const int x = int(std::lround(col * (grid.cardWidth + grid.gap)));
    // Both edges are rounded from the exact position rather than adding up rounded widths, so
    // errors do not accumulate. With a card width of 100.4 and a gap of 10, the second card runs
    // from 110 to 211 and the third from 221 to 321.
    const int right = int(std::lround(col * (grid.cardWidth + grid.gap) + grid.cardWidth));
    cards_[i]->setGeometry(
        QRect(origin + QPoint(x, row * (cardHeight() + grid.gap)), QSize(right - x, cardHeight())));
  }
}

// --- MiniKpiBadge ---

MiniKpiBadge::MiniKpiBadge(const QString& name, const QColor& accent, const QString& icon, QWidget* parent)
    : QFrame(parent), accent_(accent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  setMinimumWidth(150);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(10, 8, 10, 8);
  row_->setSpacing(8);
  icon_ = new QLabel(this);
  icon_->setPixmap(Icons::pixmap(icon, accent, 26));
  // Keeps the icon's name so resizeEvent() can render it again at another size instead of scaling
  // the pixmap.
  icon_->setProperty("icon", icon);
  row_->addWidget(icon_);
  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  label_ = new LineLabel(LineLabel::Shrink, AppTheme::font(10, QFont::DemiBold), AppTheme::mutedText(), this);
  text->addWidget(label_);
  count_ = new LineLabel(LineLabel::Shrink, AppTheme::font(19, QFont::Bold), accent, this);
  count_->setObjectName(name + "Count");
  text->addWidget(count_);
  row_->addLayout(text, 1);
}

void MiniKpiBadge::resizeEvent(QResizeEvent* event) {
  // A badge sharing a narrow bar gives its label the room of a smaller icon
  // and closer margins, so the label need not shrink as far.
  const bool compact = width() < kCompactBelow;
  // The work is done only when the width crosses the limit, not at every step of a resize.
  if (compact != compact_) {
    compact_ = compact;
    row_->setContentsMargins(compact ? 6 : 10, 8, compact ? 6 : 10, 8);
    row_->setSpacing(compact ? 4 : 8);
    icon_->setPixmap(Icons::pixmap(icon_->property("icon").toString(), accent_, compact ? 20 : 26));
  }
  QFrame::resizeEvent(event);
}

void MiniKpiBadge::setLabel(const QString& label) { label_->setText(label.toUpper()); }
void MiniKpiBadge::setCount(const QString& count) { count_->setText(count); }
QString MiniKpiBadge::count() const { return count_->text(); }

void MiniKpiBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(AppTheme::tint(accent_, 0.25), 1));
  p.setBrush(AppTheme::tint(accent_, 0.06));
  // Shifted by half a pixel so the one-pixel border falls on whole pixels and stays inside the
  // widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::kCardRadius,
                    AppTheme::kCardRadius);
}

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
  // The 3 pixels at the bottom are the strip where paintEvent() draws the selection line.
  row->setContentsMargins(14, 0, 14, 3);
  row->setSpacing(8);
  if (!icon.isEmpty()) {
    auto* i = new QLabel(this);
    i->setPixmap(Icons::pixmap(icon, iconColor, 20));
    row->addWidget(i);
  }
  label_ = new QLabel(this);
  label_->setObjectName(name + "Label");
  label_->setProperty("role", "sectionTabLabel");
  row->addWidget(label_);
  badge_ = new Pill(name + "Badge", this);
  badge_->hide();
  badge_->installEventFilter(this);
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  setSelected(false);
}

void SectionTab::setLabel(const QString& label) { label_->setText(label); }

// Empty text hides the pill, and the row then leaves no room for it.
void SectionTab::setBadge(const QString& text, const QColor& fill) {
  badge_->setVisible(!text.isEmpty());
  badge_->setText(text);
  badge_->setColors(fill, Qt::white);
  badge_->updateGeometry();
}

// An empty action is allowed: the event filter then lets the pill's taps through, and they select
// the tab.
void SectionTab::setBadgeAction(const QString& tooltip, std::function<void()> action) {
  badge_->setToolTip(tooltip);
  badgeAction_ = std::move(action);
}

void SectionTab::setSelected(bool selected) {
  selected_ = selected;
  AppTheme::setStyleClass(label_, "selected", selected);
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

// Each numbered marker is replaced wherever it occurs, so the one font family and the one size
// apply to both halves of the word.
QString brandWord(int pointSize) {
  return QStringLiteral(
             "<span style=\"font-family:'%1'; font-size:%2pt; font-weight:300; color:white;\">zelo</span>"
             "<span style=\"font-family:'%1'; font-size:%2pt; font-weight:900; color:%3;\">PRAX</span>")
      .arg(AppFonts::robotoFamily())
      .arg(pointSize)
      .arg(AppTheme::brightTeal().name());
}

}  // namespace

// The date source must be set and callable before rebuild() runs, since that already asks it for
// the date.
DashboardHeader::DashboardHeader(std::function<QDate()> today, QWidget* parent)
    : QFrame(parent), today_(std::move(today)) {
  setObjectName("dashboardHeader");
  rebuild();
}

QString DashboardHeader::dateText() const { return spanishLongDate(today_()); }

// The arrangement is fixed when the children are built, so a change of mode replaces them all; a
// call with the current mode costs nothing. Pointers to the header's children do not survive a
// change.
void DashboardHeader::setMobile(bool mobile) {
  if (mobile == mobile_ && refresh_) return;
  mobile_ = mobile;
  rebuild();
}

void DashboardHeader::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  // Only the wide arrangement has a subtitle; the refresh button exists in both.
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
      // Deletion waits for the event loop, so a child still handling an event is not destroyed
      // under it. Deeper descendants go with their parent.
      child->deleteLater();
    }
    // A widget accepts a new layout only once the old one is gone, and deleting a layout does not
    // delete the widgets it arranged, hence the loop before.
    delete old;
  }
  // Cleared because the narrow arrangement makes no subtitle, and retranslate() would otherwise
  // use the old, discarded label.
  subtitle_ = nullptr;

  date_ = new QLabel(this);
  date_->setObjectName("dashboardDate");
  date_->setText(dateText());

  refresh_ = new QPushButton(this);
  refresh_->setObjectName("dashboardRefresh");
  refresh_->setCursor(Qt::PointingHandCursor);
  refresh_->setIcon(Icons::icon("refresh", Qt::white));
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
    flow->addWidget(product);
    flow->addWidget(date_);
    middle->addWidget(line);
    subtitle_ = new QLabel(this);
    subtitle_->setObjectName("dashboardSubtitle");
    subtitle_->setWordWrap(true);
    middle->addWidget(subtitle_);
    row->addLayout(middle, 1);
    row->addWidget(refresh_, 0, Qt::AlignVCenter);
  }
  // Comes last because it fills in the texts of the widgets just created.
  retranslate();
}

// Called from every paint, so after midnight the next repaint shows the new date without a reload.
// The comparison leaves the label untouched while the day is the same.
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
