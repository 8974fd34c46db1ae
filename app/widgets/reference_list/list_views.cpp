/*
 * Builds and configures the widgets that list screens have in common, leaving models, delegates
 * and connections to the caller. The set-up functions only change settings on views they are
 * handed, while the page and button functions return new widgets owned by the given parent. For
 * card lists, an event filter on the viewport works with cardWidth(): one notices a new width, the
 * other supplies it when items are measured again.
 */
#include "widgets/reference_list/list_views.h"

#include <QHeaderView>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/icons.h"

namespace reflist {

QPushButton* actionButton(QWidget* parent, const QString& name, const QString& icon, const char* variant) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  // An empty icon name gives a button without an icon.
  if (!icon.isEmpty()) b->setIcon(Icons::icon(icon, Qt::white));
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(40);
  b->setProperty("variant", variant);
  return b;
}

QWidget* loadingPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* spinner = new QProgressBar(page);
  spinner->setObjectName(QStringLiteral("loadingIndicator"));
  // An equal minimum and maximum put the bar in its busy state, so no progress value has to be fed
  // to it.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(160);
  layout->addWidget(spinner, 0, Qt::AlignCenter);
  return page;
}

void setUpTable(QTableView* table, int rowHeight) {
  table->setFrameShape(QFrame::NoFrame);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  // Without tracking, the viewport gets mouse moves only while a button is held, and painted
  // content could not react to hovering.
  table->setMouseTracking(true);
  table->setShowGrid(false);
  table->setWordWrap(false);
  table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table->verticalHeader()->hide();
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(rowHeight);
  table->horizontalHeader()->setSectionsClickable(true);
  table->horizontalHeader()->setSortIndicatorShown(false);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {

// Cards take their viewport's width (cardWidth), which the list measures only
// when it lays its items out: when the viewport's width changes (a vertical
// scroll bar comes or goes) they are laid out again, or they would keep the
// former width and reach under the scroll bar.
class CardWidthWatch : public QObject {
 public:
  explicit CardWidthWatch(QListView* cards) : QObject(cards), cards_(cards) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      auto* resize = static_cast<QResizeEvent*>(event);
      // A change of height alone needs no new layout: 400x300 to 400x500 is skipped, 400x300 to
      // 388x300 is not. The layout call is queued because the filter runs before the viewport has
      // handled its own resize.
      if (resize->size().width() != resize->oldSize().width())
        QMetaObject::invokeMethod(cards_, &QAbstractItemView::doItemsLayout, Qt::QueuedConnection);
    }
    // The event is only observed; returning true would keep it from the view.
    return false;
  }

 private:
  QListView* cards_;
};

}  // namespace

void setUpCardList(QListView* cards) {
  // The watch is a child of the list, so it is destroyed with it.
  cards->viewport()->installEventFilter(new CardWidthWatch(cards));
  cards->setFrameShape(QFrame::NoFrame);
  cards->setSelectionMode(QAbstractItemView::NoSelection);
  cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cards->setFocusPolicy(Qt::NoFocus);
  cards->setMouseTracking(true);
  cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int cardWidth(const QStyleOptionViewItem& option) {
  // The cast gives null both for an option without a widget and for a widget that is not an item
  // view; the option's own width is then used.
  if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
  return option.rect.width() > 0 ? option.rect.width() : 360;
}

}  // namespace reflist
