// Every painted table in the program's window, read back from what it
// paints: at the first window size (1280 × 720) every column shows inside the
// view, the row buttons included, with figures, dates and tags whole, in the
// three languages; narrower, a table scrolls sideways rather than squeeze a
// cell until its pieces overlap. The dated lists share one filter bar.
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>

#include "clientes/client_cuenta_corriente_dialog.h"
#include "dashboard/dashboard_overview.h"
#include "inmuebles/property_owner_dialogs.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "support/look_check.h"
#include "tables_fixture.h"
#include "widgets/painted_table/dated_filter_bar.h"
#include "widgets/painted_table/table_delegates.h"
#include "widgets/painted_table/table_model.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/responsive_layout.h"

namespace {

using ptable::Cell;
using ptable::ColumnLook;

class TablesFit : public tablestest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    seed();
  }

  QStyleOptionViewItem optionFor(QTableView* t, const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(t->viewport());
    option.widget = t;
    option.font = t->font();
    option.rect = t->visualRect(index);
    return option;
  }

  // The pieces of every cell of the first rows lie inside their cell and
  // apart from each other; the text of a column that keeps its width, and
  // every tag, shows whole.
  void expectCellsWhole(QTableView* t, const std::string& where) const {
    QAbstractItemModel* m = t->model();
    auto* cells = ptable::cellsOf(t);
    ASSERT_NE(cells, nullptr) << where;
    for (int r = 0; r < std::min(m->rowCount(), 6); ++r) {
      for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex index = m->index(r, c);
        const QStyleOptionViewItem option = optionFor(t, index);
        const QList<QRect> pieces = cells->elementRects(option, index);
        const std::string at = where + " row " + std::to_string(r) + " column " + std::to_string(c);
        for (int i = 0; i < pieces.size(); ++i) {
          EXPECT_TRUE(option.rect.contains(pieces[i])) << at;
          for (int j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(pieces[i].intersects(pieces[j])) << at;
        }
        const auto* look = m->headerData(c, Qt::Horizontal, ptable::LookRole).value<const ColumnLook*>();
        if (!look || look->kind == ptable::Kind::Buttons) continue;
        const Cell cell = index.data(ptable::CellRole).value<Cell>();
        const ptable::CellLayout l = ptable::layOut(*look, cell, option.rect, option.font);
        if (look->width == ptable::Width::Keeps || look->kind == ptable::Kind::Tag) {
          EXPECT_EQ(l.shownText, cell.text) << at;
        } else {
          EXPECT_TRUE(l.shownText == cell.text || l.shownText.endsWith(QChar(0x2026))) << at;
        }
        if (!cell.tag.isEmpty()) {
          EXPECT_EQ(l.shownTag, cell.tag) << at;
        }
      }
    }
  }

  // Every column inside the view, none of it left to a sideways scroll.
  void expectEveryColumnShows(QTableView* t, const std::string& where, int givesWay = -1) const {
    ASSERT_NE(t, nullptr) << where;
    ASSERT_GT(t->model()->rowCount(), 0) << where;
    int sum = 0;
    for (int c = 0; c < t->model()->columnCount(); ++c) sum += t->columnWidth(c);
    EXPECT_LE(sum, t->viewport()->width()) << where;
    EXPECT_GE(sum, t->viewport()->width() - t->model()->columnCount()) << where;  // and it fills the view
    EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0) << where;
    QHeaderView* header = t->horizontalHeader();
    const bool painted = ptable::cellsOf(t) != nullptr;
    for (int c = 0; c < t->model()->columnCount(); ++c) {
      const auto* look =
          t->model()->headerData(c, Qt::Horizontal, ptable::LookRole).value<const ColumnLook*>();
      if (look && look->width == ptable::Width::Keeps) {
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << where << " heading " << c;
      }
    }
    painted ? expectCellsWhole(t, where) : expectItemsWhole(t, givesWay, where);
  }

  // A table of plain items: every column but the text one (`givesWay`)
  // shows its heading and items whole.
  static void expectItemsWhole(QTableView* t, int givesWay, const std::string& where) {
    QHeaderView* header = t->horizontalHeader();
    for (int c = 0; c < t->model()->columnCount(); ++c) {
      if (c == givesWay) continue;
      const int items = static_cast<QAbstractItemView*>(t)->sizeHintForColumn(c);
      EXPECT_GE(header->sectionSize(c), std::max(header->sectionSizeHint(c), items))
          << where << " column " << c;
    }
  }
};

TEST_F(TablesFit, AtTheFirstWindowSizeEveryColumnShowsInEveryLanguage) {
  const QVariantMap operacion = planned();
  const std::pair<const char*, const char*> lists[] = {
      {"operaciones", "operacionesTable"}, {"facturas", "listTable"},     {"clientes", "listTable"},
      {"inmuebles", "listTable"},          {"propietarios", "listTable"}, {"monedas", "listTable"},
  };
  for (const char* lang : {"es", "en", "pt"}) {
    setLanguage(lang);
    for (const auto& [tab, table] : lists) {
      home(tab);
      expectEveryColumnShows(shownTable(table), std::string(lang) + " " + tab);
    }
    home("dashboard");
    auto* dashboard = window()->findChild<DashboardOverview*>();
    for (int page : {0, 1}) {
      dashboard->selectTab(page);
      settle();
      expectEveryColumnShows(shownTable(page == 0 ? "tableVencidas" : "tablePorVencer"),
                             std::string(lang) + " dashboard " + std::to_string(page));
    }
    for (const auto& [page, table] : {std::pair{2, "opsRecent"}, std::pair{3, "facsRecent"}}) {
      dashboard->selectTab(page);
      settle();
      expectEveryColumnShows(shownTable(table), std::string(lang) + " dashboard " + table, 2);
    }
    auto* cuotas = openDialog<OperacionCuotasDialog>(operacion, std::function<void()>([] {}));
    expectEveryColumnShows(shownTable("cuotasTable"), std::string(lang) + " instalments");
    cuotas->reject();
    auto* statement = openDialog<ClientCuentaCorrienteDialog>(*zptest::await(db().getClientById(1)));
    expectEveryColumnShows(shownTable("facturasTable"), std::string(lang) + " statement invoices");
    statement->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(1);
    settle();
    expectEveryColumnShows(shownTable("cuotasTable"), std::string(lang) + " statement instalments");
    statement->reject();
    auto* owners = openDialog<PropertyOwnerManagementDialog>(ownedProperty());
    QTableView* links = shownTable("linksTable");
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->horizontalScrollBar()->maximum(), 0) << lang;
    const int last = links->model()->columnCount() - 1;
    const QRect unlink =
        links->indexWidget(links->model()->index(0, last))->findChild<QWidget*>("unlinkButton")->geometry();
    EXPECT_TRUE(links->viewport()->rect().contains(
        links->indexWidget(links->model()->index(0, last))->mapTo(links->viewport(), unlink.topLeft())))
        << lang;
    owners->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(TablesFit, TheInstalmentsTableScrollsAtATabletWidthRatherThanSqueeze) {
  resizeWindow(900, 720);
  auto* dialog = openDialog<OperacionCuotasDialog>(planned(), std::function<void()>([] {}));
  QTableView* t = shownTable("cuotasTable");
  ASSERT_NE(t, nullptr);
  int sum = 0;
  for (int c = 0; c < t->model()->columnCount(); ++c) {
    sum += t->columnWidth(c);
    EXPECT_GE(t->horizontalHeader()->sectionSize(c), t->horizontalHeader()->sectionSizeHint(c)) << c;
  }
  // Wider than the view by what the columns need, and no wider.
  EXPECT_GT(sum, t->viewport()->width());
  EXPECT_EQ(t->horizontalScrollBar()->maximum(), sum - t->viewport()->width());
  EXPECT_EQ(t->model()->index(0, cuotastable::Numero).data().toString(), "Cuota 1 / 24");
  expectCellsWhole(t, "900");
  // The status chip and the edit button stay in their own cells.
  for (int r = 0; r < 3; ++r) {
    const QModelIndex estado = t->model()->index(r, cuotastable::Estado);
    const QRect chip = ptable::cellsOf(t)->elementRects(optionFor(t, estado), estado).value(0);
    EXPECT_FALSE(chip.intersects(dialog->buttonRect(r, "edit"))) << r;
    EXPECT_TRUE(t->visualRect(estado).contains(chip)) << r;
  }
  // Scrolled to its end, the last heading and the row buttons show whole.
  t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
  settle();
  QHeaderView* header = t->horizontalHeader();
  const int last = t->model()->columnCount() - 1;
  EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last), t->viewport()->width());
  EXPECT_GE(header->sectionSize(last), header->sectionSizeHint(last));
  for (const char* id : {"edit", "print", "delete"}) {
    const QRect button = dialog->buttonRect(0, id);
    EXPECT_FALSE(button.isEmpty()) << id;
    EXPECT_TRUE(t->viewport()->rect().contains(button)) << id;
  }
  dialog->reject();
}

// A list opened on a wide window and then narrowed to the phone width stacks
// its search card: the field keeps its height, its label above it, and the
// buttons go under it; nothing in the window is cut or overlaps.
TEST_F(TablesFit, AListNarrowedFromTheFirstWindowSizeKeepsItsSearchCardWhole) {
  for (const char* tab : {"inmuebles", "clientes"}) {
    resizeWindow(1280, 720);
    home(tab);
    resizeWindow(420, 720);
    zptest::look::settle(window());
    ResponsiveSearchCard* card = nullptr;
    for (auto* c : window()->findChildren<ResponsiveSearchCard*>())
      if (c->isVisible()) card = c;
    ASSERT_NE(card, nullptr) << tab;
    EXPECT_TRUE(card->isStacked()) << tab;
    auto* edit = card->findChild<QLineEdit*>("searchField");
    auto* label = card->findChild<QWidget*>("searchFieldLabel");
    ASSERT_TRUE(edit && label) << tab;
    const auto inCard = [card](QWidget* w) { return QRect(w->mapTo(card, QPoint(0, 0)), w->size()); };
    EXPECT_GE(edit->height(), edit->sizeHint().height()) << tab;
    EXPECT_LE(inCard(label).bottom(), inCard(edit).top()) << tab;
    for (const char* button : {"newButton", "printButton"}) {
      auto* b = card->findChild<QWidget*>(button);
      ASSERT_NE(b, nullptr) << tab << button;
      EXPECT_GT(inCard(b).top(), inCard(edit).bottom()) << tab << button;
      EXPECT_TRUE(card->rect().contains(inCard(b))) << tab << button;
    }
    EXPECT_EQ(zptest::look::faults(window()), QStringList()) << tab;
  }
}

TEST_F(TablesFit, AtATabletWidthTheDashboardSummariesCutTheClientNotTheFigures) {
  resizeWindow(900, 720);
  home("dashboard");
  auto* dashboard = window()->findChild<DashboardOverview*>();
  for (const auto& [page, table] : {std::pair{2, "opsRecent"}, std::pair{3, "facsRecent"}}) {
    dashboard->selectTab(page);
    settle();
    QTableView* t = shownTable(table);
    ASSERT_NE(t, nullptr) << table;
    expectItemsWhole(t, 2, table);
    EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0) << table;
  }
}

TEST_F(TablesFit, TheDatedListsShareOneFilterBar) {
  for (const char* tab : {"operaciones", "facturas"}) {
    home(tab);
    auto* bar = window()->findChild<QWidget*>("filterBar");
    QList<ptable::DatedFilterBar*> bars;
    for (auto* b : window()->findChildren<ptable::DatedFilterBar*>())
      if (b->isVisible()) bars << b;
    ASSERT_EQ(bars.size(), 1) << tab;
    ASSERT_NE(bar, nullptr);
    // Read-only dates without a hint of their own, in every list alike.
    for (const char* name : {"startDateField", "endDateField"}) {
      auto* field = bars[0]->findChild<QLineEdit*>(name);
      ASSERT_NE(field, nullptr) << tab << name;
      EXPECT_TRUE(field->isReadOnly()) << tab << name;
      EXPECT_TRUE(field->placeholderText().isEmpty()) << tab << name;
    }
  }
}

TEST_F(TablesFit, OnANarrowWindowTheCardsLineUpWithTheFilterBar) {
  for (const char* tab : {"operaciones", "facturas"}) home(tab);
  // Both lists were laid out for a wide window while one of them was hidden;
  // the window still narrows to the mobile width.
  resizeWindow(420, 720);
  for (const auto& [tab, list] :
       {std::pair{"operaciones", "operacionesCards"}, std::pair{"facturas", "cardList"}}) {
    home(tab);
    QListView* cards = nullptr;
    for (auto* l : window()->findChildren<QListView*>(list))
      if (l->isVisible()) cards = l;
    ASSERT_NE(cards, nullptr) << tab;
    ptable::DatedFilterBar* bar = nullptr;
    for (auto* b : window()->findChildren<ptable::DatedFilterBar*>())
      if (b->isVisible()) bar = b;
    ASSERT_NE(bar, nullptr) << tab;
    const QRect item = cards->visualRect(cards->model()->index(0, 0));
    const QRect face = item.marginsRemoved(ptable::cardMargins());
    EXPECT_EQ(cards->viewport()->mapTo(window(), face.topLeft()).x(), bar->mapTo(window(), QPoint(0, 0)).x())
        << tab;
    EXPECT_LE(cards->viewport()->mapTo(window(), face.topRight()).x(),
              bar->mapTo(window(), bar->rect().topRight()).x())
        << tab;
    EXPECT_EQ(cards->horizontalScrollBar()->maximum(), 0) << tab;
  }
}

}  // namespace
