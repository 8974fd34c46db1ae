/*
 * Builds table and card views with one common set-up and shares out a table's column widths. A
 * table gets its model on creation, and fitColumns measures through that model and the table's
 * delegates, so both must be in place before it runs. It works from the viewport's current width
 * and keeps nothing, so it has to be called again after a resize; onViewportResized provides the
 * moment for that.
 */
#include "operaciones/painted_views.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/reference_list/list_views.h"

namespace PaintedViews {

QTableView* table(QWidget* parent, const char* objectName, QAbstractItemModel* model, int rowHeight) {
  auto* t = new QTableView(parent);
  t->setObjectName(QLatin1String(objectName));
  t->setModel(model);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  t->setFocusPolicy(Qt::NoFocus);
  // Lets move events arrive with no button pressed, which hover effects need.
  t->setMouseTracking(true);
  t->setShowGrid(false);
  t->setWordWrap(false);
  t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  t->verticalHeader()->hide();
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setDefaultSectionSize(rowHeight);
  t->horizontalHeader()->setHighlightSections(false);
  t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return t;
}

// Columns in the fixed map get exactly the width given there. The others are measured from heading
// and contents, with contents capped at maxWidth; a heading wider than the cap still wins.
void fitColumns(QTableView* table, const QHash<int, int>& fixed, bool sortArrow, int maxWidth) {
  QHeaderView* header = table->horizontalHeader();
  QAbstractItemModel* model = table->model();
  const int columns = model->columnCount();
  QFont bold = header->font();
  bold.setBold(true);
  const QFontMetrics heading(bold);
  const QString arrow = sortArrow ? QStringLiteral("  ▲") : QString();
  // Only the first 60 rows are measured, which bounds the cost on long lists; a wider cell further
  // down does not count.
  const int sample = std::min(model->rowCount(), 60);
  QStyleOptionViewItem opt;
  QList<int> least, widths;  // the heading's width, and the width wanted
  int total = 0;
  for (int c = 0; c < columns; ++c) {
    int min = fixed.value(c, -1);
    int w = min;
    if (min < 0) {
      min = heading.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString() + arrow) + 28;
      w = min;
      QAbstractItemDelegate* delegate = table->itemDelegateForColumn(c);
      if (!delegate) delegate = table->itemDelegate();
      for (int r = 0; r < sample; ++r) w = std::max(w, delegate->sizeHint(opt, model->index(r, c)).width());
      w = std::max(min, std::min(w, maxWidth));
    }
    least << min;
    widths << w;
    total += w;
  }
  const int flexible = columns - int(fixed.size());
  const int avail = table->viewport()->width();
  if (total < avail && flexible > 0) {
    // Room over: shared by the columns not fixed.
    const int extra = (avail - total) / flexible;
    for (int c = 0; c < columns; ++c)
      if (!fixed.contains(c)) widths[c] += extra;
  } else if (total > avail) {
    // Too wide: the contents give way, down to their headings; what still
    // does not fit scrolls.
    int give = 0;
    for (int c = 0; c < columns; ++c) give += widths[c] - least[c];
    const int cut = std::min(total - avail, give);
    for (int c = 0; c < columns && give > 0; ++c)
      widths[c] -= int((qint64(widths[c] - least[c]) * cut + give - 1) / give);
  }
  for (int c = 0; c < columns; ++c) {
    header->setSectionResizeMode(c, QHeaderView::Interactive);
    header->resizeSection(c, std::max(widths[c], least[c]));
  }
}

namespace {

class ResizeWatch : public QObject {
 public:
  ResizeWatch(QObject* parent, std::function<void()> onResized)
      : QObject(parent), onResized_(std::move(onResized)) {}
  // Only listens: the base class returns false, so the viewport still handles its resize.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) onResized_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onResized_;
};

}  // namespace

// The watch belongs to the table and lives as long, so whatever the callback captures must last
// until then. A second call adds another callback and does not replace the first.
void onViewportResized(QTableView* table, std::function<void()> onResized) {
  table->viewport()->installEventFilter(new ResizeWatch(table, std::move(onResized)));
}

QListView* cards(QWidget* parent, const char* objectName) {
  auto* c = new QListView(parent);
  c->setObjectName(QLatin1String(objectName));
  reflist::setUpCardList(c);
  // The view may take one item's size for all, so the card delegate must give every item the same
  // height.
  c->setUniformItemSizes(true);
  c->setProperty("role", "cardList");
  return c;
}

}  // namespace PaintedViews
