// The reference list screen: one pattern that every list of reference data
// fills with its own values (texts, columns, card, row actions, form dialog,
// list report).
//
// What the screen does, top to bottom: a header (icon and title); a search
// card with the search field (clear button once a search with text was
// submitted), a green "new" button and an orange "Imprimir" button (when the
// member has a report); a body that shows a progress indicator while
// loading, the empty-list text when there are no rows, else the rows as a
// sortable table (windows 768 wide and more) or as cards (narrower). Both are
// item views over one model of the loaded rows and one sorting proxy; no
// widget per row, so 100 000 rows open and scroll at once.
//
//   - Load: `spec.load(searchText)` (untrimmed; empty = every row), or
//     `spec.loadRows` where the member gives it (the rows stay packed). The
//     stored sort is applied to the new rows. A failure shows the error's
//     text where the rows go ("loadErrorText") and on a red message bar; no
//     rows stay (a report then has none).
//   - Search: Enter submits the field's text (every change does, with
//     `searchOnChange`); the clear button empties it and loads.
//   - Sort: a click on a data column's heading sorts ascending, a second one
//     descending; the "Opciones" column never sorts. Numbers compare as
//     numbers, text keys lower-cased by character code (accented letters after
//     z), a stable sort; column and direction outlive loads and resizes.
//   - New / edit: `spec.openForm(parent, record or null, reload)` returns the
//     dialog, which the screen opens with open(); when it finishes with
//     QDialog::Accepted the list reloads (and the counters, when
//     `reloadCounters`). Any other result changes nothing.
//   - Delete: the confirmation dialog with `confirmBody`; on "Eliminar"
//     `spec.remove(record)`, then a reload, `deletedMessage` on the message
//     bar and the counters. A delete of no row (the record was deleted
//     elsewhere meanwhile) is a failure: "Error al eliminar: el registro ya
//     no existe" in red, and the reload and the counters that show it gone.
//     Any other failure shows its text in red; nothing follows.
//   - Report: no rows -> `emptyReportMessage`; else the rows shown, in the
//     order shown, as `reportColumns`, printed through platform::printPdf
//     with the job name "Document". A failure shows its text in red.
//
// Usage (a member screen; see clientes/client_list_view.cpp for a full one):
//
//   class CityListView : public reflist::ReferenceListView<City> {
//    public:
//     explicit CityListView(QWidget* parent = nullptr) : ReferenceListView(spec(), parent) {}
//    private:
//     static reflist::ListSpec<City> spec() {
//       reflist::ListSpec<City> s;
//       s.name = "cityList";
//       s.title = {"Lista de Ciudades", "City List", "Lista de Cidades"};
//       s.headerIcon = "location_city";
//       s.searchLabel = {"Buscar Ciudad", "Search City", "Buscar Cidade"};
//       s.searchHint = "Código o descripción";
//       s.load = [](const QString& q) { return DatabaseHelper::instance().getCities(q); };
//       s.newLabel = {"Nueva Ciudad", "New City", "Nova Cidade"};
//       s.openForm = [](QWidget* parent, const City* c, auto) { return new CityFormDialog(parent, c); };
//       s.columns = {
//           {{"Código", "Code", "Código"}, [](const City& c) { return c.codigociu; }},
//           {{"Descripción", "Description", "Descrição"}, [](const City& c) { return c.descripcionciu; }},
//       };
//       s.card.chip = [](const City& c) { return c.codigociu; };
//       s.card.title = [](const City& c) { return c.descripcionciu; };
//       s.emptyText = "No hay ciudades registradas o no se encontraron resultados.";
//       s.remove = [](const City& c) { return DatabaseHelper::instance().deleteCity(c.codigociu); };
//       s.deletedMessage = "Ciudad eliminada correctamente";
//       s.reloadCounters = false;   // no reportColumns: no print button
//       return s;
//     }
//   };
//
// The member's view starts its first load when it is constructed. Object
// names for tests: "searchField", "clearSearchButton", "newButton",
// "printButton", "loadingIndicator", "emptyText", "loadErrorText",
// "listTable", "cardList", "listTitle". Row buttons are painted: find them with buttonRect(shownRow,
// id) on bodyViewport() ("edit", "delete", an action's id; "open" is the card
// itself). loadFinished() and printFinished() tell a test when to look.
//
// User-interface thread only.
#pragma once

#include "widgets/reference_list/reference_list_base.h"
#include "widgets/reference_list/reference_list_rows.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"

#include <QPointer>
#include <QThreadPool>

namespace reflist {

template <typename Record>
class ReferenceListView : public ReferenceListBase {
 public:
  ReferenceListView(ListSpec<Record> spec, QWidget* parent = nullptr)
      : ReferenceListBase(lookOf(spec), parent), spec_(std::move(spec)) {
    refresh();
  }

  const ListSpec<Record>& spec() const { return spec_; }
  // The records in the order shown.
  QList<Record> shownRecords() const {
    QList<Record> out;
    if (!rows_) return out;
    for (int r = 0; r < shownRows()->rowCount(); ++r) out << rows_->record(sourceRowOf(r));
    return out;
  }
  // The loaded records in the data store's order.
  QList<Record> loadedRecords() const { return rows_ ? rows_->records() : QList<Record>(); }

 protected:
  void startLoad(const QString& search) override {
    if constexpr (ReadsRows<Record>) {
      if (spec_.loadRows) {
        ui::on(this, spec_.loadRows(search))
            .then([this](const std::shared_ptr<const PackedRows>& rows) {
              replaceRows(std::make_shared<RowStoreOf<Record>>(&spec_, rows));
            })
            .onFailed([this](const std::exception& e) { failLoad(QString::fromUtf8(e.what())); })
            .onFailed([this] { failLoad(QStringLiteral("Error")); });
        return;
      }
    }
    ui::on(this, spec_.load(search))
        .then([this](const QList<Record>& records) {
          replaceRows(std::make_shared<RowStoreOf<Record>>(&spec_, records));
        })
        .onFailed([this](const std::exception& e) { failLoad(QString::fromUtf8(e.what())); })
        .onFailed([this] { failLoad(QStringLiteral("Error")); });
  }

  QDialog* makeForm(int sourceRow) override {
    if (!spec_.openForm) return nullptr;
    std::optional<Record> record;
    if (sourceRow >= 0 && rows_ && sourceRow < rows_->size()) record = rows_->record(sourceRow);
    QPointer<ReferenceListBase> self(this);
    return spec_.openForm(this, record ? &*record : nullptr, [self] {
      if (self) self->refresh();
    });
  }

  std::function<QFuture<int>()> remover(int sourceRow) override {
    if (!rows_ || sourceRow < 0 || sourceRow >= rows_->size()) return {};
    // The record is taken now: a load while the confirmation is open must
    // not change which record goes.
    Record record = rows_->record(sourceRow);
    auto remove = spec_.remove;
    return [remove, record] { return remove(record); };
  }

  void runAction(int sourceRow, const QString& id, const QPoint& globalPos) override {
    if (!rows_ || sourceRow < 0 || sourceRow >= rows_->size()) return;
    for (const RowAction<Record>& a : spec_.actions)
      if (a.id == id && a.trigger) a.trigger(this, rows_->record(sourceRow), globalPos);
  }

  QString deleteBody() const override { return spec_.confirmBody.now(); }
  QString deletedMessage() const override { return spec_.deletedMessage; }
  bool reloadsCounters() const override { return spec_.reloadCounters; }
  QString reportTitle() const override { return spec_.reportTitle; }
  QStringList reportHeadings() const override {
    QStringList h;
    for (const ReportColumn<Record>& c : spec_.reportColumns) h << c.heading;
    return h;
  }
  QString emptyReportMessage() const override { return spec_.emptyReportMessage; }

 private:
  static ScreenLook lookOf(const ListSpec<Record>& s) {
    ScreenLook look;
    look.name = s.name;
    look.title = s.title;
    look.headerIcon = s.headerIcon;
    look.headerIconColor = s.headerIconColor;
    look.searchLabel = s.searchLabel;
    look.searchHint = s.searchHint;
    look.searchOnChange = s.searchOnChange;
    look.searchFilled = s.searchFilled;
    look.newLabel = s.newLabel;
    look.newIcon = s.newIcon;
    look.hasReport = !s.reportColumns.isEmpty();
    for (const Column<Record>& c : s.columns) {
      look.headings << c.heading;
      look.looks << columnLook(c.width, bool(c.tag));
    }
    look.emptyText = s.emptyText;
    look.emptyOnCard = s.emptyOnCard;
    look.actions << ScreenLook::Action{QStringLiteral("edit"), QStringLiteral("edit"), AppTheme::editAction(),
                                       s.editTooltip,          s.editTooltip,          Slot::BeforeDelete,
                                       Slot::BeforeDelete};
    look.actions << ScreenLook::Action{
        QStringLiteral("delete"), QStringLiteral("delete"), AppTheme::deleteAction(), s.deleteTooltip,
        s.deleteTooltip,          Slot::AfterDelete,        Slot::AfterDelete};
    for (const RowAction<Record>& a : s.actions)
      look.actions << ScreenLook::Action{a.id, a.icon, a.color, a.tooltip, a.cardTooltip.value_or(a.tooltip),
                                         a.tableSlot, a.cardSlot};
    look.cardHasBody = bool(s.card.paintBody);
    look.cardBodyDivider = s.card.bodyDivider;
    look.cardTitleSemiBold = s.card.titleSemiBold;
    return look;
  }

  void replaceRows(std::shared_ptr<RowStoreOf<Record>> rows) {
    std::shared_ptr<RowStoreOf<Record>> old = std::exchange(rows_, std::move(rows));
    applyRows(rows_);
    release(std::move(old));
    if (spec_.afterLoad) spec_.afterLoad();
  }

  // The rows shown before do not answer the failed load: none stay.
  void failLoad(const QString& error) {
    std::shared_ptr<RowStoreOf<Record>> old =
        std::exchange(rows_, std::make_shared<RowStoreOf<Record>>(&spec_, QList<Record>()));
    loadFailed(rows_, error);
    release(std::move(old));
  }

  // Freeing 100 000 records takes a while: not on this thread.
  static void release(std::shared_ptr<RowStoreOf<Record>> old) {
    if (old && old.use_count() == 1) QThreadPool::globalInstance()->start([old]() mutable { old.reset(); });
  }

  ListSpec<Record> spec_;
  std::shared_ptr<RowStoreOf<Record>> rows_;
};

}  // namespace reflist
