// Every form dialog of the program driven by its keys, against a real file:
// valid values typed, Enter in a field does what a click on its primary
// button does (the row stored once, the dialog closed), Escape stores
// nothing, and Enter pressed again while the write waits stores once.
#include <QCheckBox>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>

#include "ciudades/city_choice_field.h"
#include "ciudades/city_form_dialog.h"
#include "ciudades/city_list_view.h"
#include "clientes/client_form_dialog.h"
#include "clientes/facturacion_form_dialog.h"
#include "clientes/facturacion_list_view.h"
#include "clientes/facturacion_pago_dialogs.h"
#include "configuraciones/empresa_form_dialog.h"
#include "configuraciones/moneda_form_dialog.h"
#include "configuraciones/user_form_dialog.h"
#include "dialogs_fixture.h"
#include "engine/channels.h"
#include "herramientas/backup_view.h"
#include "inmuebles/owner_form_dialog.h"
#include "inmuebles/property_catalogue.h"
#include "inmuebles/property_catalogue_form_dialog.h"
#include "inmuebles/property_feature_dialogs.h"
#include "inmuebles/property_form_dialog.h"
#include "operaciones/concept_form_dialog.h"
#include "operaciones/concept_list_view.h"
#include "operaciones/cuota_dialogs.h"
#include "operaciones/cuota_rules.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "operaciones/operacion_form_dialog.h"
#include "operaciones/operacion_pickers.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

using dialogtest::Fixture;

// A form opened with valid values typed, and the field Enter goes to (none:
// the dialog's own focus, a confirmation's).
struct Opened {
  ModalDialog* dialog = nullptr;
  QWidget* field = nullptr;
};

// One row of the table. `open` runs before the first count, so whatever rows it seeds are part of
// the baseline. `stored` is called several times in a test, also while polling, so it must only
// read. `name` ends up in the test's name and has to be unique, made of letters, digits and
// underscores.
struct FormCase {
  const char* name;
  std::function<Opened(Fixture&)> open;
  // The rows its action writes, counted; one save adds `delta`.
  std::function<qint64(Fixture&)> stored;
  // A save that writes several rows at once sets its own number here, as the plan's case does with
  // 12.
  qint64 delta = 1;
};

// The arguments are taken by value and their types deduced, so callers spell them out: a typed
// null pointer or an empty std::optional rather than nullptr or std::nullopt, and std::cref for a
// reference. open() does not block, so the dialog comes back shown and ready to be driven.
template <typename D, typename... Args>
D* show(Fixture& f, Args... args) {
  auto* d = new D(f.window(), args...);
  d->open();
  return d;
}

Opened withField(ModalDialog* d, Fixture& f, const char* field) { return {d, f.findIn<QLineEdit>(d, field)}; }

// The instalments dialog of an operation with a plan of `count`, the first
// `paid` of them paid.
OperacionCuotasDialog* cuotasOf(Fixture& f, int count, int paid) {
  const qint64 client = f.addClient("Ana Benítez", "1234567");
  const qint64 op = f.addOperacion(client, "Venta", "Cuotas", 12000, 12, 1000, {}, "31/01/2025");
  // With a count of 0 the operation has no instalments at all, which is where the plan's case has
  // to start.
  if (count > 0)
    zptest::await(f.db().insertBatchCuotas(
        CuotaRules::buildPlan(op, client, count, 1000, QDate(2025, 1, 31), QDate(2025, 3, 3), 1)));
  // The update goes by instalment number alone, not by operation: it relies on this operation
  // being the only one with a plan in the test's file.
  if (paid > 0)
    f.execute(QString("UPDATE opecuotas SET FechaPay = '01/03/2025' WHERE NroCuota <= %1").arg(paid));
  auto row = zptest::await(f.db().getOperacionByCodigoCon(op));
  auto* d = show<OperacionCuotasDialog>(f, *row, std::function<void()>([] {}));
  // The rows are loaded after the dialog opens, and clickCuota needs them in place to find a
  // button's rectangle.
  EXPECT_TRUE(zptest::waitUntil([d] { return !d->isLoading(); }));
  QCoreApplication::processEvents();
  return d;
}

// A row's buttons are reached by position: the rectangle for the row and button id is taken from
// the dialog, and the click goes to its centre on the body's viewport. Rows count from 0.
void clickCuota(OperacionCuotasDialog* d, int row, const QString& id) {
  QTest::mouseClick(d->bodyViewport(), Qt::LeftButton, {}, d->buttonRect(row, id).center());
}

// Stores one invoice, shows the list over the whole window and clicks the "estado" button of its
// only row. Which dialog follows depends on `paid`: the payment for a pending invoice, its
// reversal for a paid one. The callers wait for that dialog by its type.
FacturacionListView* invoiceList(Fixture& f, bool paid) {
  const qint64 client = f.addClient("Ana María", "4321");
  QVariantMap v{{"fechafac", "05/03/2025"}, {"tipofac", "Contado"}, {"clienteid", client},
                {"moneda", "PYG"},          {"totalfac", 100.0},    {"diasc", 0}};
  // A pending invoice leaves the payment columns out of the insert, and the invoice cases tell the
  // two states apart by whether fechapag is NULL.
  if (paid) v.insert({{"fechapag", "06/03/2025"}, {"metodopago", "Efectivo"}, {"nrocomprobante", "A-1"}});
  zptest::await(f.db().insertFacturacionCab(v));
  auto* view = new FacturacionListView(f.window());
  view->setGeometry(0, 0, f.window()->width(), f.window()->height());
  view->show();
  EXPECT_TRUE(zptest::waitUntil([view] { return !view->isLoading(); }));
  QCoreApplication::processEvents();
  QTest::mouseClick(view->bodyViewport(), Qt::LeftButton, {}, view->buttonRect(0, "estado").center());
  return view;
}

// A table's name cannot be a bound parameter, so it is put into the text of the query; callers
// pass literals only.
qint64 count(Fixture& f, const char* table) {
  return f.scalar(QString("SELECT COUNT(*) FROM %1").arg(table));
}

// Shared by the three property catalogues: their forms name the description field after the
// catalogue, so the field is found by that name plus a common ending. The empty entry makes the
// form create a new one, which is what raises the count by one.
Opened catalogueForm(Fixture& f, const PropertyCatalogue& catalogue) {
  auto* d = show<PropertyCatalogueFormDialog>(f, std::cref(catalogue), std::optional<CatalogueEntry>());
  f.fill(d, catalogue.name + "DescripcionField", "Quincho");
  // The temporary byte array lives until the end of this full expression, so the pointer handed to
  // withField stays valid for the lookup.
  return withField(d, f, (catalogue.name + "DescripcionField").toLatin1().constData());
}

const FormCase kCases[] = {
    {"city",
     [](Fixture& f) {
       auto* d = show<CityFormDialog>(f);
       f.fill(d, "codigoField", "ASU");
       f.fill(d, "descripcionField", "Asunción");
       return withField(d, f, "descripcionField");
     },
     [](Fixture& f) { return count(f, "cities"); }},
    {"currency",
     [](Fixture& f) {
       auto* d = show<MonedaFormDialog>(f, std::optional<Moneda>());
       f.fill(d, "monedaCodigoField", "ZZZ");
       f.fill(d, "monedaDescripcionField", "Peso chileno");
       // Enter goes to the field filled first here, not the last, so saving must not depend on
       // having reached the end of the form.
       return withField(d, f, "monedaCodigoField");
     },
     [](Fixture& f) { return count(f, "moneda"); }},
    {"concept",
     [](Fixture& f) {
       // From its list, which closes it after a save.
       auto* list = new ConceptListView(f.window());
       list->setGeometry(f.window()->rect());
       list->show();
       // The list has to finish loading before its button is clicked; the dialog is then created
       // by the list, not by show(), and is waited for by type.
       EXPECT_TRUE(zptest::waitUntil([list] { return !list->isLoading(); }));
       f.click(list, "newButton");
       auto* d = f.waitDialog<ConceptFormDialog>();
       f.fill(d, "conceptDescripcionField", "Comisión");
       f.fill(d, "conceptImpuestoField", "10");
       return withField(d, f, "conceptImpuestoField");
     },
     [](Fixture& f) { return count(f, "concepts"); }},
    {"property_type", [](Fixture& f) { return catalogueForm(f, PropertyCatalogue::types()); },
     [](Fixture& f) { return qint64(zptest::await(f.db().getPropertyTypes()).size()); }},
    {"property_status", [](Fixture& f) { return catalogueForm(f, PropertyCatalogue::statuses()); },
     [](Fixture& f) { return qint64(zptest::await(f.db().getPropertyStatuses()).size()); }},
    {"property_feature", [](Fixture& f) { return catalogueForm(f, PropertyCatalogue::features()); },
     [](Fixture& f) { return qint64(zptest::await(f.db().getPropertyFeatures()).size()); }},
    {"user",
     [](Fixture& f) {
       auto* d = show<UserFormDialog>(f, std::optional<User>());
       f.fill(d, "userCodigoField", "ana");
       f.fill(d, "userDescripcionField", "Ana Pérez");
       f.fill(d, "userPasswordField", "s3creto");
       return withField(d, f, "userPasswordField");
     },
     [](Fixture& f) { return count(f, "users"); }},
    {"client",
     [](Fixture& f) {
       // The city is stored before the form opens, because the form loads the choices of its combo
       // itself.
       zptest::await(f.db().insertCity(City{"ASU", "Asunción"}));
       auto* d = show<ClientFormDialog>(f, static_cast<const Client*>(nullptr));
       // Choosing before the cities have arrived would find no entry that starts with "Asunción"
       // and fail in choose().
       EXPECT_TRUE(zptest::waitUntil([d] { return !d->cityField()->isLoading(); }));
       f.fill(d, "nombreapField", "Ana Benítez");
       f.fill(d, "nrodocumentoField", "123");
       f.fill(d, "direccionField", "Mcal. López 1");
       f.fill(d, "telefonoField", "0981 111");
       f.fill(d, "emailField", "ana@x.py");
       f.choose(d, "ciudadCombo", "Asunción");
       return withField(d, f, "nrodocumentoField");
     },
     [](Fixture& f) { return count(f, "clients"); }},
    {"owner",
     [](Fixture& f) {
       auto* d = show<OwnerFormDialog>(f);
       f.fill(d, "nombreapellidoProField", "Juan Pérez");
       f.fill(d, "nrodocumentoProField", "555");
       f.fill(d, "direccionProField", "Palma 1");
       f.fill(d, "ciudadProField", "Luque");
       f.fill(d, "telefonoProField", "0981 222");
       f.fill(d, "emailProField", "juan@x.py");
       return withField(d, f, "telefonoProField");
     },
     [](Fixture& f) { return count(f, "owners"); }},
    {"company_profile",
     [](Fixture& f) {
       auto* d = show<EmpresaFormDialog>(f, std::optional<Empresa>());
       f.fill(d, "empresaNombreField", "Inmobiliaria Luna");
       return withField(d, f, "empresaNombreField");
     },
     [](Fixture& f) { return zptest::await(f.db().getEmpresa()) ? qint64(1) : qint64(0); }},
    {"property",
     [](Fixture& f) {
       zptest::await(f.db().insertPropertyType(PropertyType{std::nullopt, "Casa"}));
       zptest::await(f.db().insertCity(City{"LUQ", "Luque"}));
       auto* d = show<PropertyFormDialog>(f, static_cast<const Property*>(nullptr));
       // The city is chosen from a list that loads after the form is shown, so the choice further
       // down has to wait for it.
       EXPECT_TRUE(zptest::waitUntil([d] { return !d->isLoadingLists(); }));
       f.fill(d, "descripcionInField", "Casa quinta");
       f.fill(d, "direccionInField", "Ruta 2 km 30");
       f.fill(d, "superficietField", "1200");
       f.fill(d, "valorvenField", "150000");
       f.choose(d, "ciudadCombo", "Luque");
       return withField(d, f, "valorvenField");
     },
     [](Fixture& f) { return count(f, "properties"); }},
    {"feature_link",
     [](Fixture& f) {
       zptest::await(f.db().insertPropertyFeature(PropertyFeature{std::nullopt, "Baños"}));
       const qint64 property = f.addProperty("Casa quinta", "Casa", "Luque", 100000);
       auto* d = show<PropertyPropertyFeatureFormDialog>(
           f, property, static_cast<const PropertyPropertyFeature*>(nullptr));
       EXPECT_TRUE(zptest::waitUntil([d] { return !d->isLoading(); }));
       f.fill(d, "quantityField", "2");
       return withField(d, f, "quantityField");
     },
     [](Fixture& f) { return count(f, "property_property_features"); }},
    {"operation",
     [](Fixture& f) {
       // The client and the property exist before the form opens, so that its pickers can choose
       // them by id.
       const qint64 client = f.addClient("Ana Benítez", "1234567");
       const qint64 casa = f.addProperty("Casa quinta", "Casa", "Luque", 100000);
       auto* d = show<OperacionFormDialog>(f, std::optional<OperacionCab>(), std::function<void()>());
       EXPECT_TRUE(zptest::waitUntil([d] { return !d->isLoading(); }));
       QCoreApplication::processEvents();
       d->clientField()->choose(client);
       d->propertyField()->choose(casa);
       // Choosing a property in the picker does not add it to the operation; this button does, and
       // it must be clicked after the choice.
       f.click(d, "addPropertyButton");
       return withField(d, f, "cantidadCField");
     },
     [](Fixture& f) { return count(f, "operacionescab"); }},
    {"plan",
     [](Fixture& f) {
       // The operation starts without instalments and the plan's form keeps the values it opens
       // with. One Enter writes 12 rows, hence the delta of 12: a count going from 0 to anything
       // else means the plan was not stored exactly once.
       auto* cuotas = cuotasOf(f, 0, 0);
       f.click(cuotas, "generarButton");
       auto* d = f.waitDialog<GenerarCuotasDialog>();
       return withField(d, f, "planCountField");
     },
     [](Fixture& f) { return count(f, "opecuotas"); }, 12},
    {"payment",
     [](Fixture& f) {
       // None of the three instalments is paid, so the status button of the first one opens the
       // payment dialog.
       clickCuota(cuotasOf(f, 3, 0), 0, "status");
       auto* d = f.waitDialog<PagoCuotaDialog>();
       f.fill(d, "payVoucherField", "A-1");
       return withField(d, f, "payVoucherField");
     },
     [](Fixture& f) {
       // NULL, an empty text and blanks all count as unpaid, so the count goes from 0 to 1 with
       // the payment.
       return f.scalar("SELECT COUNT(*) FROM opecuotas WHERE TRIM(IFNULL(FechaPay, '')) <> ''");
     }},
    {"reversal",
     [](Fixture& f) {
       // The first of three instalments is paid, so the same status button now opens the reversal.
       // Its action sets the date back to NULL, and the count of NULL dates rises by one.
       clickCuota(cuotasOf(f, 3, 1), 0, "status");
       return Opened{f.waitDialog<RevertirPagoDialog>(), nullptr};
     },
     [](Fixture& f) { return f.scalar("SELECT COUNT(*) FROM opecuotas WHERE FechaPay IS NULL"); }},
    {"instalment",
     [](Fixture& f) {
       // The plan of two makes the new instalment the third row: the count goes from 2 to 3.
       f.click(cuotasOf(f, 2, 0), "newCuotaButton");
       auto* d = f.waitDialog<CuotaFormDialog>();
       return withField(d, f, "cuotaAmountField");
     },
     [](Fixture& f) { return count(f, "opecuotas"); }},
    {"invoice",
     [](Fixture& f) {
       f.addClient("Ana María", "4321");
       Concept c;
       c.descripcionCon = "Alquiler";
       c.impuesto = 10;
       zptest::await(f.db().insertConcept(c));
       auto* d = show<FacturacionFormDialog>(f, std::optional<FacturacionCab>(), std::function<void()>(),
                                             QDate(2025, 3, 10));
       EXPECT_TRUE(zptest::waitUntil([d] { return !d->isLoading(); }));
       QCoreApplication::processEvents();
       // The client as a user chooses it: typed, and Enter on the first suggestion.
       auto* client = f.findIn<QLineEdit>(d, "clientField");
       client->setFocus();
       QTest::keyClicks(client, "ana");
       QTest::keyClick(client, Qt::Key_Return);
       f.choose(d, "tipoCombo", "Contado");
       f.choose(d, "monedaCombo", "PYG");
       // QLineEdit::setText does not emit textEdited, which only typing does. The signal is
       // emitted by hand so that whatever listens for a user's edit sees the concept.
       auto* conceptField = f.findIn<QLineEdit>(d, "conceptField");
       conceptField->setText("Alquiler");
       emit conceptField->textEdited("Alquiler");
       f.fill(d, "cantidadField", "1");
       f.fill(d, "precioField", "550");
       // The line of 1 at 550 is added with its button before Enter is pressed, because an invoice
       // without a line is not saved.
       f.click(d, "addDetailButton");
       f.fill(d, "nroComprobanteField", "B-1");
       return withField(d, f, "nroComprobanteField");
     },
     [](Fixture& f) { return count(f, "facturacioncab"); }},
    {"invoice_payment",
     [](Fixture& f) {
       invoiceList(f, false);
       auto* d = f.waitDialog<FacturaPagoDialog>();
       f.fill(d, "pagoComprobanteField", "C-7");
       return withField(d, f, "pagoComprobanteField");
     },
     [](Fixture& f) { return f.scalar("SELECT COUNT(*) FROM facturacioncab WHERE fechapag IS NOT NULL"); }},
    {"invoice_reversal",
     [](Fixture& f) {
       // The invoice starts paid, so no row has a NULL fechapag; the reversal makes it 1.
       invoiceList(f, true);
       return Opened{f.waitDialog<FacturaPendienteDialog>(), nullptr};
     },
     [](Fixture& f) { return f.scalar("SELECT COUNT(*) FROM facturacioncab WHERE fechapag IS NULL"); }},
    {"restore_confirmation",
     [](Fixture& f) {
       // The fake chooser is created on its first use, so it is asked for before the view can open
       // a real one. It answers with no file, and nothing is restored: the count is of requests,
       // not of rows.
       f.chooser();
       auto* view = new BackupView(f.window());
       view->setGeometry(f.window()->rect());
       view->show();
       EXPECT_TRUE(zptest::waitUntil([view] { return !view->isLoading(); }));
       f.click(view, "restoreBackupButton");
       return Opened{f.waitDialog<ModalDialog>(), nullptr};
     },
     // Its action asks for the file to restore.
     [](Fixture& f) { return qint64(f.chooser().callsOf(engine::channels::kOpen).size()); }},
    {"delete_confirmation",
     [](Fixture& f) {
       // Exactly one city may exist: `stored` is 1 minus the number of cities, 0 before the
       // deletion and 1 after it, so the deletion counts upwards like a save.
       zptest::await(f.db().insertCity(City{"ASU", "Asunción"}));
       auto* view = new CityListView(f.window());
       view->setGeometry(0, 0, f.window()->width(), f.window()->height());
       view->show();
       EXPECT_TRUE(zptest::waitUntil([view] { return !view->isLoading(); }));
       QCoreApplication::processEvents();
       QTest::mouseClick(view->bodyViewport(), Qt::LeftButton, {}, view->buttonRect(0, "delete").center());
       return Opened{f.waitDialog<ConfirmDeleteDialog>(), nullptr};
     },
     // Deleted rows, counted up.
     [](Fixture& f) { return 1 - count(f, "cities"); }},
};

enum class Key { Escape, Enter, EnterAgainWhileItWrites };

// Each test gets one form and one key, with a fixture and database of its own. The openers of the
// table are plain lambdas outside the class; they can use the fixture's helpers because
// dialogtest::Fixture makes them public.
class FormKeys : public Fixture, public testing::WithParamInterface<std::tuple<FormCase, Key>> {};

TEST_P(FormKeys, EnterIsTheFormsPrimaryActionOnceAndEscapeItsCancel) {
  const FormCase& c = std::get<0>(GetParam());
  const Key key = std::get<1>(GetParam());
  const Opened opened = c.open(*this);
  ASSERT_NE(opened.dialog, nullptr) << c.name;
  ASSERT_TRUE(opened.dialog->isVisible()) << c.name;
  // The dialog may be deleted once it closes. The QPointer turns null then, while opened.dialog
  // would dangle, so from here on only the QPointer is used.
  QPointer<ModalDialog> dialog = opened.dialog;
  // The window system knows the dialog by its own title, its heading's.
  EXPECT_FALSE(dialog->windowTitle().isEmpty()) << c.name;
  if (dialog->titleLabel()->isVisible()) {
    EXPECT_EQ(dialog->windowTitle(), dialog->titleLabel()->text()) << c.name;
  }
  QSignalSpy finished(dialog.data(), &QDialog::finished);
  // A confirmation has no field, so the key goes to the dialog itself.
  QWidget* target = opened.field ? opened.field : dialog.data();
  if (opened.field) opened.field->setFocus();
  // The opener's own writes and reloads must be finished before the baseline is counted, or they
  // would be taken for the key's effect.
  settleWrites();
  // Results are compared with this count, not with zero, so rows seeded by the opener or already
  // in the file do not matter.
  const qint64 before = c.stored(*this);
  // Deleted and hidden both count as closed.
  const auto closed = [&] { return !dialog || !dialog->isVisible(); };

  switch (key) {
    case Key::Escape:
      QTest::keyClick(target, Qt::Key_Escape);
      ASSERT_TRUE(zptest::waitUntil(closed)) << c.name;
      ASSERT_EQ(finished.count(), 1);
      EXPECT_NE(finished.first().first().toInt(), QDialog::Accepted);
      // A write wrongly started by Escape would still be queued when the dialog is gone; settling
      // lets it land before the count.
      settleWrites();
      EXPECT_EQ(c.stored(*this), before) << c.name;
      break;
    case Key::Enter:
      QTest::keyClick(target, Qt::Key_Return);
      // Closing and storing can come in either order, so both are waited for together.
      ASSERT_TRUE(zptest::waitUntil([&] { return closed() && c.stored(*this) == before + c.delta; }, 20000))
          << c.name << ": stored " << c.stored(*this) - before;
      // If finished was never emitted, value(0) yields an empty list and then an invalid QVariant,
      // whose toInt() is 0, which is QDialog::Rejected: a missing signal fails here too. Codes
      // other than Accepted pass, as long as they are not a rejection.
      EXPECT_NE(finished.value(0).value(0).toInt(), QDialog::Rejected);
      // The wait above ends as soon as the expected count is reached; a second write would arrive
      // later, and this gives it time to show.
      settleWrites();
      EXPECT_EQ(c.stored(*this), before + c.delta) << c.name;
      break;
    case Key::EnterAgainWhileItWrites: {
      // Database work waits until release() is called, so the first write is certain to be pending
      // when the next keys arrive. No count may be taken in between: it reads the same database
      // and would wait too.
      const auto release = zptest::holdDatabase();
      QTest::keyClick(target, Qt::Key_Return);
      QTest::keyClick(target, Qt::Key_Return);
      // The keypad's Enter is a key code of its own, apart from Return, and has to be held back as
      // well.
      QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
      release();
      ASSERT_TRUE(zptest::waitUntil(closed, 20000)) << c.name;
      settleWrites();
      EXPECT_EQ(c.stored(*this), before + c.delta) << c.name;
      break;
    }
  }
}

// Every form is combined with every key, and each pair is a test of its own, such as city_Escape
// or plan_Enter, so that one can be run alone by its name.
INSTANTIATE_TEST_SUITE_P(EveryForm, FormKeys,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Key::Escape, Key::Enter,
                                                          Key::EnterAgainWhileItWrites)),
                         [](const auto& info) {
                           const Key key = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (key == Key::Escape  ? "_Escape"
                                   : key == Key::Enter ? "_Enter"
                                                       : "_EnterAgainWhileItWrites");
                         });

}  // namespace
