// The look check finds each fault it names, on a small window built to show
// it, and finds nothing on the same window made whole.
#include "support/look_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "theme_fixture.h"
#include "widgets/modal_dialog.h"

namespace {

namespace look = zptest::look;

// Paints a chip and a button in each cell, apart or over each other.
class TwoThings : public QStyledItemDelegate {
 public:
  // The chip ends 64 px from the cell's left edge and the button starts at 64 + gap. A gap of 6
  // leaves them apart, while -20 starts the button at 44 and lays 20 px of it over the chip.
  TwoThings(int gap, QObject* parent) : QStyledItemDelegate(parent), gap_(gap) {}
  // The index is ignored and no text is drawn, so the two rectangles are all that this delegate
  // puts in a cell.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const QRect r = option.rect;
    p->fillRect(QRect(r.left() + 4, r.top() + 4, 60, r.height() - 8), Qt::yellow);
    p->fillRect(QRect(r.left() + 64 + gap_, r.top() + 4, 24, r.height() - 8), Qt::blue);
  }

 private:
  int gap_;
};

// One window in two states. The builder gets an empty window each time and must make both states
// differ only in the fault, or the whole one could fail for another reason.
struct Case {
  const char* name;
  // Matched as a part of the joined report, so it may be just the telling words of a message.
  const char* fault;  // what the broken window shows; empty: nothing
  std::function<void(QWidget* window, bool broken)> build;
};

// The parent owns the model, so it goes away with the view it was made for. Cells hold only their
// row number, short enough for narrow columns.
QStandardItemModel* rows(QObject* parent, int columns, int count = 3) {
  auto* model = new QStandardItemModel(count, columns, parent);
  for (int c = 0; c < columns; ++c) {
    model->setHorizontalHeaderItem(c, new QStandardItem(QString("Col %1").arg(c)));
    for (int r = 0; r < count; ++r) model->setItem(r, c, new QStandardItem(QString::number(r)));
  }
  return model;
}

const Case kCases[] = {
    {"LabelTooNarrow", "\"Propietarios del inmueble\" is cut",
     [](QWidget* w, bool broken) {
       // Both labels are 70 px wide. The whole one carries a text already shortened with an
       // ellipsis, which must not count as cut.
       auto* label = new QLabel(broken ? "Propietarios del inmueble" : "Propiet…", w);
       label->setGeometry(10, 10, 70, 24);
     }},
    {"ButtonTooNarrow", "\"Seleccionar archivo\" is cut",
     [](QWidget* w, bool broken) {
       auto* b = new QPushButton("Seleccionar archivo", w);
       b->setGeometry(10, 10, broken ? 60 : b->sizeHint().width(), 36);
     }},
    {"AmpersandTakenForAShortcut", "\"Select Folder & Create\" shows its \"&\" as a shortcut mark",
     [](QWidget* w, bool broken) {
       // The doubled "&&" is drawn as a single "&", which is what the whole button must show.
       auto* b = new QPushButton("Select Folder && Create", w);
       b->setGeometry(10, 10, 300, 36);
       // The program's style writes a lone "&" as "&&" when it polishes a
       // button: the broken one is given its text after that.
       b->ensurePolished();
       if (broken) b->setText("Select Folder & Create");
     }},
    {"LabelCutByItsCard", "is cut by QWidget/card",
     [](QWidget* w, bool broken) {
       // The label always gets its full hinted width, so it is never too narrow itself: only the
       // 60 px card around it cuts the text.
       auto* card = new QWidget(w);
       card->setObjectName("card");
       card->setGeometry(10, 10, broken ? 60 : 200, 40);
       auto* label = new QLabel("Proprietários", card);
       label->setGeometry(0, 0, label->sizeHint().width(), 24);
     }},
    {"DialogWiderThanWindow", "a dialog 520 px wide in a window of 420",
     [](QWidget* w, bool broken) {
       // The program's dialog base keeps itself inside the window: the broken
       // one is a dialog of the toolkit's own.
       QDialog* d = broken ? new QDialog(w) : new ModalDialog(w, ModalDialog::ClosesOnOutsideClick);
       d->setFixedWidth(broken ? 520 : 380);
       d->open();
     }},
    {"ColumnsPastTheWindow", "columns \"Col 3\" reach past what shows",
     [](QWidget* w, bool broken) {
       auto* t = new QTableView(w);
       t->setModel(rows(t, 4));
       t->setGeometry(0, 0, w->width(), 300);
       // Four columns of 400 make 1600 px, more than the 1280 px window this case is given; four
       // of 250 make 1000 and fit.
       for (int c = 0; c < 4; ++c) t->setColumnWidth(c, broken ? 400 : 250);
     }},
    {"ColumnsOutOfReach", "px past its viewport without a scroll bar",
     [](QWidget* w, bool broken) {
       auto* t = new QTableView(w);
       t->setModel(rows(t, 3));
       t->setGeometry(0, 0, w->width(), 300);
       // The columns take 600 px in a window of 420 in both states. Running over is accepted as
       // long as a scroll bar can reach the rest, so only the policy differs.
       t->setHorizontalScrollBarPolicy(broken ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
       for (int c = 0; c < 3; ++c) t->setColumnWidth(c, 200);
     }},
    {"CellElementsOverlapping", "overlaps a shape",
     [](QWidget* w, bool broken) {
       auto* t = new QTableView(w);
       t->setModel(rows(t, 1));
       t->setItemDelegate(new TwoThings(broken ? -20 : 6, t));
       t->setGeometry(0, 0, 300, 200);
       t->setColumnWidth(0, 140);
     }},
    {"CardsWiderThanTheirList", "its cards are",
     [](QWidget* w, bool broken) {
       auto* list = new QListView(w);
       auto* model = rows(list, 1, 40);
       // Forty rows of 30 px overflow the 200 px list downwards in both states; only the card
       // width, 500 or 100 in a list of 300, makes the fault.
       for (int r = 0; r < 40; ++r) model->item(r, 0)->setSizeHint(QSize(broken ? 500 : 100, 30));
       list->setModel(model);
       list->setGeometry(0, 0, 300, 200);
     }},
    {"ScrollBarWithoutTrack", "a scroll bar without its track",
     [](QWidget* w, bool broken) {
       auto* area = new QScrollArea(w);
       area->setObjectName("area");
       auto* page = new QWidget;
       // Narrower than the area but five times its height, so that the vertical scroll bar is
       // needed.
       page->setFixedSize(200, 1000);
       area->setWidget(page);
       area->setGeometry(0, 0, 260, 200);
       // The selector goes by depth, not by name: it matches the page inside the viewport, and
       // also the scroll bar, which Qt keeps inside a container widget of the area.
       if (broken) area->setStyleSheet("QScrollArea > QWidget > QWidget { background: transparent; }");
     }},
};

class LookCheck : public themetest::ThemeTest, public testing::WithParamInterface<Case> {};

TEST_P(LookCheck, FindsTheFaultAndNothingOnceWhole) {
  for (bool broken : {true, false}) {
    // Replacing the fixture's window deletes the previous one with all its children, so the whole
    // pass starts with nothing left of the broken one.
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 600);
    // Even the whole table is 1000 px wide and would run past a window of 420.
    if (std::string(GetParam().name) == "ColumnsPastTheWindow") window_->resize(1280, 720);
    // Built before the window is shown: children added to a window already on screen stay hidden
    // until shown one by one.
    GetParam().build(window(), broken);
    window_->show();
    look::settle(window());
    const QStringList found = look::faults(window());
    if (broken) {
      ASSERT_FALSE(found.isEmpty());
      // A broken window may show further faults beside the expected one; the whole window may show
      // none.
      EXPECT_TRUE(found.join("\n").contains(GetParam().fault)) << found.join("\n").toStdString();
    } else {
      EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
    }
    // A dialog is a top-level window even with a parent, so it is looked for among those and
    // closed before the next pass.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) d->done(QDialog::Rejected);
    // Carries out the deletions that closing has put off, so they do not wait until the next
    // window is being built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, LookCheck, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
