#include "widgets/painted_table/column_fitter.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <numeric>

#include "widgets/painted_table/table_delegates.h"

namespace ptable {

namespace {

// What a column's cells need: all of it for a column that keeps its width,
// a readable part of it for a text column.
int body(const ColumnNeed& c, int cap) {
  return c.width == Width::Keeps ? c.contents : std::max(c.least, std::min(c.contents, cap));
}

// Its heading and contents whole.
int wanted(const ColumnNeed& c) { return std::max(c.heading, body(c, kMaxText)); }
// A text column, heading and all, cut to the readable minimum (one that
// keeps a first line keeps its heading too); another one whole.
int least(const ColumnNeed& c) {
  if (c.width == Width::Keeps) return wanted(c);
  const int heading = c.least > 0 ? c.heading : std::min(c.heading, kReadable);
  return std::max(heading, body(c, kReadable));
}

// Adds `extra` to the columns picked, in equal shares (the first ones take
// what does not divide).
void share(QList<int>& widths, const QList<int>& picked, int extra) {
  if (picked.isEmpty() || extra <= 0) return;
  const int each = extra / int(picked.size());
  int rest = extra - each * int(picked.size());
  for (int c : picked) widths[c] += each + (rest-- > 0 ? 1 : 0);
}

// Takes `cut` pixels from the widest columns first, none below its `low`:
// every column wider than a common level comes down to it (or to its low),
// so narrow columns stay whole while wide ones give way.
void giveWay(QList<int>& widths, const QList<int>& low, int cut) {
  if (widths.isEmpty() || cut <= 0) return;
  auto at = [&](int level) {
    int total = 0;
    for (int c = 0; c < widths.size(); ++c) total += std::max(low[c], std::min(widths[c], level));
    return total;
  };
  int total = 0;
  for (int w : widths) total += w;
  const int target = std::max(at(0), total - cut);
  // The highest level at which the columns take no more than the target.
  int lo = 0, hi = *std::max_element(widths.begin(), widths.end());
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (at(mid) <= target)
      lo = mid;
    else
      hi = mid - 1;
  }
  int spare = target - at(lo);
  for (int c = 0; c < widths.size(); ++c) {
    const int w = std::max(low[c], std::min(widths[c], lo));
    // What the level leaves of the target goes, a pixel each, to columns cut at it.
    const int plus = spare > 0 && widths[c] > lo && w == lo ? 1 : 0;
    spare -= plus;
    widths[c] = w + plus;
  }
}

int sum(const QList<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

}  // namespace

QList<int> fitWidths(const QList<ColumnNeed>& columns, int available) {
  QList<int> widths, lows;
  QList<int> texts, others;
  for (int c = 0; c < columns.size(); ++c) {
    widths << wanted(columns[c]);
    lows << least(columns[c]);
    if (columns[c].width == Width::Gives)
      texts << c;
    else if (!columns[c].buttons)
      others << c;
  }
  const int want = sum(widths);
  if (want <= available) {
    // Room over: the text columns take it, else every column but the buttons.
    QList<int> picked = !texts.isEmpty() ? texts : others;
    if (picked.isEmpty() && !columns.isEmpty()) picked << int(columns.size()) - 1;
    share(widths, picked, available - want);
    return widths;
  }
  // The text columns give way, the widest first, down to their readable
  // minimum; what still does not fit scrolls.
  giveWay(widths, lows, want - available);
  return widths;
}

namespace {

// What each column of the table needs: its heading and its contents.
QList<ColumnNeed> measure(QTableView* table, const WidthOf& widthOf) {
  QAbstractItemModel* model = table->model();
  QHeaderView* header = table->horizontalHeader();
  const int columns = model->columnCount();
  const int sample = std::min(model->rowCount(), kSampleRows);
  QStyleOptionViewItem option;
  option.initFrom(table->viewport());
  option.widget = table;  // the style sheet's padding of the items
  option.font = table->font();
  option.fontMetrics = QFontMetrics(option.font);
  QList<ColumnNeed> needs(columns);
  QList<QAbstractItemDelegate*> delegates(columns);
  QList<const CellDelegate*> cells(columns);
  for (int c = 0; c < columns; ++c) {
    ColumnNeed& need = needs[c];
    const QVariant look = model->headerData(c, Qt::Horizontal, LookRole);
    if (const auto* l = look.value<const ColumnLook*>()) {
      need.width = l->width;
      need.buttons = l->kind == Kind::Buttons || l->kind == Kind::Button;
    } else if (widthOf) {
      need.width = widthOf(c);
    }
    need.heading = header->sectionSizeHint(c);
    delegates[c] = table->itemDelegateForColumn(c) ? table->itemDelegateForColumn(c) : table->itemDelegate();
    cells[c] = qobject_cast<const CellDelegate*>(delegates[c]);
  }
  // A grid line takes a pixel of each cell it is drawn in.
  const int grid = table->showGrid() ? 1 : 0;
  // Row by row: the cells of one row are made from the same record.
  for (int r = 0; r < sample; ++r) {
    for (int c = 0; c < columns; ++c) {
      const QModelIndex index = model->index(r, c);
      int w = delegates[c]->sizeHint(option, index).width() + grid;
      if (QWidget* widget = table->indexWidget(index)) w = std::max(w, widget->sizeHint().width());
      needs[c].contents = std::max(needs[c].contents, w);
      if (cells[c]) needs[c].least = std::max(needs[c].least, cells[c]->leastWidth(option, index));
    }
  }
  return needs;
}

void apply(QTableView* table, const QList<ColumnNeed>& needs) {
  const QList<int> widths = fitWidths(needs, table->viewport()->width());
  QHeaderView* header = table->horizontalHeader();
  header->setMinimumSectionSize(std::min(header->minimumSectionSize(), 24));
  for (int c = 0; c < widths.size() && c < header->count(); ++c) {
    if (header->sectionResizeMode(c) != QHeaderView::Fixed) header->setSectionResizeMode(c, QHeaderView::Fixed);
    if (header->sectionSize(c) != widths[c]) header->resizeSection(c, widths[c]);
  }
}

// Keeps a table fitted. What its columns need is measured again when its
// rows or headings change, only while it is shown (or when it shows); a
// change of the viewport's size shares the same needs out anew. Never while
// a fit runs. It lives as long as the viewport, which goes before the
// table's other parts (a model of its own among them).
class FitWatch : public QObject {
 public:
  FitWatch(QTableView* table, WidthOf widthOf)
      : QObject(table->viewport()), table_(table), widthOf_(std::move(widthOf)) {
    setObjectName(name());
    table->viewport()->installEventFilter(this);
    attach(table->model());
  }

  void attach(QAbstractItemModel* model) {
    if (model == model_) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    measured_ = false;
    if (!model) return;
    connect(model, &QAbstractItemModel::modelReset, this, &FitWatch::changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FitWatch::changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FitWatch::changed);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &FitWatch::changed);
    connect(model, &QAbstractItemModel::dataChanged, this, &FitWatch::changed);
  }

  static QString name() { return QStringLiteral("columnFitWatch"); }
  static FitWatch* of(const QTableView* table) {
    return static_cast<FitWatch*>(table->viewport()->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
  }

  void changed() {
    measured_ = false;
    if (table_ && table_->isVisible()) fit();
  }

  // Measures and fits now, shown or not.
  void refit() {
    measured_ = false;
    fit();
  }

  void fit() {
    if (fitting_ || !table_) return;
    attach(table_->model());
    if (!model_) return;
    fitting_ = true;
    if (!measured_) needs_ = measure(table_, widthOf_);
    measured_ = true;
    apply(table_, needs_);
    fitting_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) measured_ = false;  // a button row or a font may have changed meanwhile
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QTableView> table_;
  QPointer<QAbstractItemModel> model_;
  WidthOf widthOf_;
  QList<ColumnNeed> needs_;
  bool measured_ = false;
  bool fitting_ = false;
};

}  // namespace

WidthOf textColumn(int column) {
  return [column](int c) { return c == column ? Width::Gives : Width::Keeps; };
}

void fitColumns(QTableView* table, const WidthOf& widthOf) {
  if (!table->model()) return;
  // A table kept fitted is measured anew by its watch, with its own rule,
  // so that later resizes share out what it has now (cell widgets set after
  // their items change nothing the watch sees).
  if (FitWatch* watch = FitWatch::of(table)) {
    watch->refit();
    return;
  }
  apply(table, measure(table, widthOf));
}

void keepFitted(QTableView* table, WidthOf widthOf) {
  auto* watch = new FitWatch(table, std::move(widthOf));
  watch->fit();
}

}  // namespace ptable
