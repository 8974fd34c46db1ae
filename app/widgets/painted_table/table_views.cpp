#include "widgets/painted_table/table_views.h"

#include <QHeaderView>
#include <QListView>
#include <QStyleOptionHeader>
#include <QTableView>
#include <utility>

#include "widgets/painted_table/column_fitter.h"
#include "widgets/painted_table/table_delegates.h"
#include "widgets/reference_list/list_views.h"

namespace ptable {

namespace {

// A heading row whose headings are cut with "…" when their sections are
// narrower than they need (the style would clip them).
class ElidingHeader final : public QHeaderView {
 public:
  explicit ElidingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    width_ = rect.width();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    width_ = -1;
  }
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (width_ < 0) return;
    const int width = std::exchange(width_, -1);
    // Besides its text a heading needs what its whole size hint adds to it.
    const int besides = sectionSizeHint(logicalIndex) - option->fontMetrics.horizontalAdvance(option->text);
    width_ = width;
    if (width >= sectionSizeHint(logicalIndex)) return;
    // The brand heading row draws its headings in bold.
    QFont f = font();
    if (parentWidget() && parentWidget()->property("tone").toString() == QLatin1String("brand"))
      f.setBold(true);
    option->text = QFontMetrics(f).elidedText(option->text, Qt::ElideRight, width - besides);
  }

 private:
  mutable int width_ = -1;
};

}  // namespace

void elideHeadings(QTableView* table) { table->setHorizontalHeader(new ElidingHeader(table)); }

QTableView* makeTable(QWidget* parent, const QString& name, QAbstractItemModel* model, int rowHeight) {
  auto* table = new QTableView(parent);
  table->setObjectName(name);
  elideHeadings(table);
  table->setModel(model);
  reflist::setUpTable(table, rowHeight);
  table->setItemDelegate(new CellDelegate(table));
  keepFitted(table);
  return table;
}

CellDelegate* cellsOf(const QTableView* table) { return qobject_cast<CellDelegate*>(table->itemDelegate()); }

QListView* makeCards(QWidget* parent, const QString& name, const CardLook& look) {
  auto* cards = new QListView(parent);
  cards->setObjectName(name);
  reflist::setUpCardList(cards);
  // Every card as wide as the view: sizes asked anew at each layout (uniform
  // sizes would keep the width of the first layout, before a scroll bar
  // took its part), in batches, so that many rows stay quick.
  cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cards->setResizeMode(QListView::Adjust);
  cards->setLayoutMode(QListView::Batched);
  cards->setBatchSize(200);
  cards->setProperty("role", "cardList");
  cards->setItemDelegate(new CardDelegate(look, cards));
  return cards;
}

CardDelegate* cardsOf(const QListView* cards) { return qobject_cast<CardDelegate*>(cards->itemDelegate()); }

QRect rowButtonRect(const QWidget* shown, int shownRow, const QString& id, int buttonsColumn,
                    const QString& clickId, int clickColumn) {
  const bool click = !clickId.isEmpty() && id == clickId;
  if (const auto* cards = qobject_cast<const QListView*>(shown)) {
    const CardDelegate* delegate = cardsOf(cards);
    if (!delegate || !cards->model()) return {};
    const QModelIndex index = cards->model()->index(shownRow, 0);
    const QRect item = cards->visualRect(index);
    return click ? delegate->clickRect(item, index) : delegate->buttonRect(item, id);
  }
  if (const auto* table = qobject_cast<const QTableView*>(shown)) {
    const CellDelegate* delegate = cellsOf(table);
    if (!delegate || !table->model()) return {};
    if (click) return table->visualRect(table->model()->index(shownRow, clickColumn));
    return delegate->buttonRect(table->visualRect(table->model()->index(shownRow, buttonsColumn)), id);
  }
  return {};
}

}  // namespace ptable
