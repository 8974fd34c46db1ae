// The list report of every reference list that prints one, read back from
// the bytes handed to the print service: its title, its own headings, the
// rows shown (the search applied) in the order shown, and the empty-report
// message when nothing shows.
#include "fixture.h"

#include "configuraciones/moneda_list_view.h"
#include "configuraciones/user_list_view.h"
#include "engine/channels.h"
#include "inmuebles/owner_list_view.h"
#include "inmuebles/property_catalogue_list_view.h"
#include "operaciones/concept_list_view.h"

#include <poppler-qt6.h>

#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

// Runs the same two checks over a table of lists. A case seeds the database, builds its list, and
// gives the search, the sort and the cells expected on paper. ListReport shows the list, presses
// its print button and catches the PDF in a fake print channel, then lets Poppler turn it back
// into text. Seeding has to come before the list is built, because showList() waits for the first
// load only. The second test reuses the cases with a search that matches no row.
struct ReportCase {
  const char* name;
  // A factory, not a view: the table is a static object, and widgets cannot be built before the
  // QApplication exists. Each test also needs a list of its own.
  std::function<reflist::ReferenceListBase*()> make;
  // The order of insertion matters, since the ids in `rows` follow from it.
  std::function<void(DatabaseHelper&)> seed;
  QString search;       // submitted before printing; leaves `filteredOut` out
  QString filteredOut;  // a text of a row the search leaves out
  int sortColumn;
  Qt::SortOrder order;
  QString title;
  QStringList headings;
  // Compared cell by cell after the title and the headings, so a row needs as many cells as there
  // are headings.
  QList<QStringList> rows;  // the report's cells, in the order shown
  QString emptyMessage;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// The document number also marks the address and the phone: "11" gives "Calle 11" and "0911", so a
// cell printed from the wrong row or column shows up. The id is left to the database.
Owner owner(const QString& name, const QString& doc, const QString& city, const QString& email) {
  return Owner{std::nullopt, name, doc, "Calle " + doc, city, "09" + doc, email};
}
Concept billingConcept(const QString& description, double tax) {
  Concept c;
  c.descripcionCon = description;
  c.impuesto = tax;
  return c;
}
// Returns a seeding function that holds copies of its arguments, because it runs long after this
// call has returned. It ignores the helper it is given and inserts through the catalogue of that
// kind, waiting for each entry so that the ids follow the list's order.
std::function<void(DatabaseHelper&)> catalogue(PropertyCatalogue::Kind kind,
                                               const QStringList& descriptions) {
  return [kind, descriptions](DatabaseHelper&) {
    for (const QString& d : descriptions)
      zptest::await(PropertyCatalogue::of(kind).insert(CatalogueEntry{std::nullopt, d}));
  };
}
std::function<reflist::ReferenceListBase*()> catalogueList(PropertyCatalogue::Kind kind) {
  return [kind] { return new PropertyCatalogueListView(kind); };
}

// A new database is not empty for every list: two statuses, the currencies and the admin user are
// there before a case seeds anything. That is why "Reservado" gets id 3. In the property types,
// "casa" must find both "Casa" and "casa quinta", so the search ignores case.
const ReportCase kCases[] = {
    {"Owners",
     [] { return new OwnerListView; },
     [](DatabaseHelper& db) {
       // Sorted by name, descending, without regard to case: "Marta" comes before "ana". By
       // character code the lower-case "a" (97) would rank above "M" (77) and the two rows would
       // swap. The search matches the city, not the name.
       zptest::await(db.insertOwner(owner("ana Benítez", "11", "Luque", "ana@x.py")));
       zptest::await(db.insertOwner(owner("Zulma Ríos", "22", "Asunción", "zulma@x.py")));
       zptest::await(db.insertOwner(owner("Marta Paz", "33", "Luque", "marta@x.py")));
     },
     "Luque",
     "Zulma",
     1,
     Qt::DescendingOrder,
     "Reporte de Propietarios",
     {"ID", "Nombre y Apellido", "Documento", "Dirección", "Ciudad", "Teléfono", "Email"},
     {{"3", "Marta Paz", "33", "Calle 33", "Luque", "0933", "marta@x.py"},
      {"1", "ana Benítez", "11", "Calle 11", "Luque", "0911", "ana@x.py"}},
     "No hay propietarios para generar el reporte."},
    {"Concepts",
     [] { return new ConceptListView; },
     [](DatabaseHelper& db) {
       // Sorted by tax as a number: 5 comes before 10. Compared as text, "10" would come before
       // "5".
       zptest::await(db.insertConcept(billingConcept("Comisión venta", 10)));
       zptest::await(db.insertConcept(billingConcept("IVA servicios", 21.5)));
       zptest::await(db.insertConcept(billingConcept("Comisión alquiler", 5)));
     },
     "Comisión",
     "IVA",
     2,
     Qt::AscendingOrder,
     "Listado de Conceptos de Cobro",
     {"ID", "Descripción", "Impuesto (%)"},
     {{"3", "Comisión alquiler", "5%"}, {"1", "Comisión venta", "10%"}},
     "No hay conceptos para generar el reporte."},
    {"PropertyTypes",
     catalogueList(PropertyCatalogue::Kind::Types),
     catalogue(PropertyCatalogue::Kind::Types, {"Casa", "Oficina", "casa quinta"}),
     "casa",
     "Oficina",
     1,
     Qt::DescendingOrder,
     "Reporte de Tipos de Propiedad",
     {"Código", "Descripción"},
     {{"3", "casa quinta"}, {"1", "Casa"}},
     "No hay tipos para generar el reporte."},
    {"PropertyStatuses",
     catalogueList(PropertyCatalogue::Kind::Statuses),
     catalogue(PropertyCatalogue::Kind::Statuses, {"Reservado"}),  // after "En Venta" and "En Alquiler"
     "e",
     "",
     1,
     Qt::AscendingOrder,
     "Reporte de Estados de Propiedad",
     {"Código", "Descripción"},
     {{"2", "En Alquiler"}, {"1", "En Venta"}, {"3", "Reservado"}},
     "No hay estados para generar el reporte."},
    {"PropertyFeatures",
     catalogueList(PropertyCatalogue::Kind::Features),
     catalogue(PropertyCatalogue::Kind::Features, {"Piscina", "Quincho", "Garaje"}),
     "n",
     "Garaje",
     0,
     Qt::DescendingOrder,
     "Reporte de Características de Propiedad",
     {"Código", "Descripción"},
     {{"2", "Quincho"}, {"1", "Piscina"}},
     "No hay características para generar el reporte."},
    {"Currencies",
     [] { return new MonedaListView; },
     [](DatabaseHelper&) {},  // the currencies a new database holds
     "Peso",
     "Euro",
     0,
     Qt::DescendingOrder,
     "Reporte de Monedas",
     {"Código", "Descripción"},
     {{"UYU", "Uruguayan Peso"},
      {"MXN", "Mexican Peso"},
      {"COP", "Colombian Peso"},
      {"CLP", "Chilean Peso"},
      {"ARS", "Argentine Peso"}},
     "No hay monedas para generar el reporte."},
    {"Users",
     [] { return new UserListView; },
     [](DatabaseHelper& db) {
       // The password has 14 characters but is printed as eight stars, so the mask does not give
       // its length away. "Beto" holds no "a" in code or name, which is what leaves him out of the
       // search.
       zptest::await(db.insertUser(User{"carla", "Carla Vera", "clave-de-carla"}));
       zptest::await(db.insertUser(User{"beto", "Beto Gómez", "x"}));
     },
     "a",
     "Beto",
     0,
     Qt::AscendingOrder,
     "Reporte de Usuarios",
     {"Código", "Descripción", "Contraseña"},
     {{"admin", "Administrador", "********"}, {"carla", "Carla Vera", "********"}},
     "No hay usuarios para generar el reporte."},
};

class ListReport : public ref2test::Fixture, public testing::WithParamInterface<ReportCase> {
 protected:
  // Hides the fixture's open() for dialogs; in this class the name means seeding the case and
  // showing its list.
  reflist::ReferenceListBase* open() {
    GetParam().seed(db());
    return showList(GetParam().make());
  }
  // Submits a search (Enter, or the typing itself for the lists that search on every change).
  static void search(reflist::ReferenceListBase* view, const QString& text) {
    // The spy has to exist before the text is set, because in some lists the typing already starts
    // a load. Such a list may load again on Enter, so the wait asks for one finished load and none
    // still running.
    QSignalSpy loads(view, &reflist::ReferenceListBase::loadFinished);
    auto* field = view->findChild<QLineEdit*>("searchField");
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(zptest::waitUntil([&] { return !loads.isEmpty() && !view->isLoading(); }));
  }
  // The page texts of the one job printed, blanks removed (narrow columns wrap inside words).
  QString printed(reflist::ReferenceListBase* view) {
    QSignalSpy finished(view, &reflist::ReferenceListBase::printFinished);
    QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
    EXPECT_TRUE(zptest::waitUntil([&] { return !finished.isEmpty(); }));
    const auto calls = printing.callsOf(engine::channels::kPrint);
    // Anything but exactly one job gives an empty string, which the caller reports as nothing
    // printed. An unreadable PDF ends the same way.
    if (calls.size() != 1u) return QString();
    const QByteArray pdf = calls[0].arguments.toMap().value(engine::channels::kBytes).toByteArray();
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc) return QString();
    QString text;
    // A null rectangle makes Poppler return the text of the whole page. The pages are joined, so a
    // report may run over several.
    for (int i = 0; i < doc->numPages(); ++i) text += doc->page(i)->text(QRectF());
    return text.remove(QRegularExpression("\\s+"));
  }
  // Expected texts lose their blanks just as the page text does: "Nombre y Apellido" is looked for
  // as "NombreyApellido".
  static QString bare(QString s) { return s.remove(QRegularExpression("\\s+")); }

  // Built anew with each test, so its record of calls starts empty.
  zptest::FakeChannel printing{engine::channels::kPrinting};
};

TEST_P(ListReport, ListsTheRowsShownInTheirOrderUnderItsTitleAndHeadings) {
  const ReportCase& c = GetParam();
  // The answer must be in place before the print button is pressed, since the view waits for the
  // service's reply to report the end of printing.
  printing.answerValue(engine::channels::kPrint, true);
  reflist::ReferenceListBase* view = open();
  search(view, c.search);
  view->onSort(c.sortColumn, c.order);
  // Checked before printing, so that a wrong search fails here and not as a missing text in the
  // PDF.
  ASSERT_EQ(view->shownRows()->rowCount(), c.rows.size());
  const QString text = printed(view);
  ASSERT_FALSE(text.isEmpty()) << "nothing printed";
  QStringList expected{c.title};
  expected << c.headings;
  for (const QStringList& row : c.rows) expected << row;
  // Each piece is searched from the end of the one before, which makes the check one of order too.
  // After the headings, the cell "3" can only match behind the last heading. Other text between
  // two pieces is allowed.
  qsizetype at = 0;
  for (const QString& piece : expected) {
    const qsizetype found = text.indexOf(bare(piece), at);
    ASSERT_GE(found, 0) << piece.toStdString() << " missing or out of order in:\n" << text.toStdString();
    at = found + bare(piece).size();
  }
  // An empty text is contained in every string, so a case whose search keeps all rows skips this
  // check.
  if (!c.filteredOut.isEmpty()) {
    EXPECT_FALSE(text.contains(bare(c.filteredOut)));
  }
}

TEST_P(ListReport, NothingShownPrintsNothingAndSaysSo) {
  const ReportCase& c = GetParam();
  reflist::ReferenceListBase* view = open();
  search(view, "sin coincidencias");
  ASSERT_EQ(view->shownRows()->rowCount(), 0);
  click("printButton");
  // Read without waiting: the view must refuse within the click itself. settle() then gives a
  // stray print job the chance to reach the channel.
  EXPECT_EQ(message(), c.emptyMessage);
  settle();
  EXPECT_TRUE(printing.calls().empty());
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Lists, ListReport, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
