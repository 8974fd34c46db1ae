// Every screen of the program, each with one of its dialogs, as the look
// tests open them: a view of the home page by its id, or a screen made by
// its constructor, and what opens the dialog.
//
// A new screen joins with one line in kScreens below:
//   {"inmuebles", view("inmuebles")},                 // a view of the home page, by its id
//   {"backup", view("backup"), click("backupButton")}, // and the button that opens one of its dialogs
// A list screen's "new" button opens its form by itself. A screen outside
// the view registry gives its constructor: {"login", make<LoginScreen>()}.
#pragma once

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include "app_drawer.h"
#include "app_tab_item.h"
#include "clientes/client_cuenta_corriente_dialog.h"
#include "clientes/concept_search_dialog.h"
#include "clientes/facturacion_pago_dialogs.h"
#include "dashboard/dashboard_overview.h"
#include "home_page.h"
#include "inmuebles/property_feature_dialogs.h"
#include "inmuebles/property_ficha_pdf_generator.h"
#include "inmuebles/property_form_dialog.h"
#include "inmuebles/property_overview_dialog.h"
#include "inmuebles/property_owner_dialogs.h"
#include "inmuebles/property_photo_viewer.h"
#include "login_screen.h"
#include "operaciones/cuota_dialogs.h"
#include "operaciones/operacion_cuotas_dialog.h"
#include "services/version_service.h"
#include "theme_fixture.h"
#include "view_registry.h"
#include "widgets/app_bar.h"
#include "widgets/comprobante_preview_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/force_update_dialog.h"
#include "widgets/modal_dialog.h"
#include "widgets/shadow_card.h"

namespace themetest {

using Make = std::function<QWidget*()>;
using Open = std::function<void(QWidget* screen)>;

// A row holds functions and not widgets, so the tables can be constants: a screen comes into being
// only when a test calls make, and each call gives a new one that the caller must take over.
struct ScreenCase {
  const char* name;
  Make make;
  // Opens one of the screen's dialogs; by default its "new" button, when it has one.
  Open open = {};
  // Comes after open, so a row that changes only this colour writes {} for open first, as the
  // monedas row does.
  QColor dialogTitle = AppTheme::dialogTitle();
};

// The view gets a handler that drops its tab requests, since no home page is there to open them.
// The id is kept as a bare pointer and read only when the screen is made, so it must be a string
// literal or live as long.
inline Make view(const char* id) {
  return [id] { return createView(QString::fromLatin1(id), [](const TabRequest&) {}); };
}
// For screens that can be built without arguments; the type is given by the caller, as in
// make<LoginScreen>().
template <typename W>
Make make() {
  return [] { return new W; };
}
// An empty parent for dialogs that are opened straight from their constructor. With nothing else
// on it, what the dialog shows cannot depend on a screen behind it.
inline Make blank() {
  return [] {
    auto* w = new QWidget;
    w->setObjectName("blankScreen");
    return w;
  };
}
// The returned function gives nothing back, which ASSERT_TRUE needs: on failure it leaves that
// function only, before a null button could be pressed. The caller goes on, so a test that depends
// on the dialog has to check for it.
inline Open click(const char* buttonName) {
  return [buttonName](QWidget* screen) {
    QPushButton* b = nullptr;
    ASSERT_TRUE(zptest::waitUntil([&] {
      // The children are searched again at each try, because a view may make or show its button
      // later. When several share the name, the last visible one is pressed.
      for (QPushButton* p : screen->findChildren<QPushButton*>(buttonName))
        if (p->isVisible()) b = p;
      return b != nullptr;
    })) << buttonName;
    // Sends real mouse events through the button, and does not call its slot directly.
    QTest::mouseClick(b, Qt::LeftButton);
  };
}
// Opens the tab before the page is handed over, so the caller receives the home page with that tab
// already requested.
inline Make homeWithTab(const char* id) {
  return [id] {
    auto* home = new HomePage;
    home->_openOrSelectTab(AppDrawer::requestFor(id));
    return home;
  };
}

// An operation by instalments, as its row comes from the data store.
inline QVariantMap sampleOperacion() {
  // The keys are those of a row as read, not the columns of operacionescab: seedSampleBook writes
  // the same figures as CantidadC and MontoCuota. They agree with each other, 12 instalments of
  // 1000 making 12000, and number 1 is also the sample book's first operation.
  return {{"CodigoCon", 1},        {"TipoOpe", "Venta"},    {"TipoVen", "Cuotas"},
          {"Moneda", "USD"},       {"ValorOpe", 12000.0},   {"CantCuotas", 12},
          {"MontoCuo", 1000.0},    {"Fecha", "15/01/2025"}, {"clientName", "Ana Benítez"},
          {"clientDoc", "1200000"}};
}
// Id 1 ties this to the first property of the sample book, the one with photographs, owners and
// features. Only the fields set here are filled; a dialog that needs more must read it by the id,
// or be given more, as propertyPhotos does.
inline Property sampleProperty() {
  Property p;
  p.idIn = 1;
  p.descripcionIn = "Casa en Lambaré";
  return p;
}
inline Concept sampleConcept() {
  Concept c;
  c.id = 1;
  c.descripcionCon = "Comisión por venta";
  c.impuesto = 10;
  return c;
}
// Id 1 is the sample book's first client, on whose account its instalments and invoices are
// written.
inline Client sampleClient() {
  Client c;
  c.id = 1;
  c.nombreap = "Ana Benítez";
  c.nrodocumento = "1200000";
  return c;
}
// Args are deduced from the call, so a row must spell out exact types: qint64(7) and not 7,
// QList<QVariantMap>() and not {}.
template <typename Dialog, typename... Args>
Open dialog(Args... args) {
  // Captured by value, because the arguments in the tables are temporaries, gone long before the
  // dialog opens. The screen becomes the dialog's parent, so the dialog is deleted with it at the
  // latest.
  return [=](QWidget* s) { (new Dialog(s, args...))->open(); };
}

// Made by hand, so the update dialog can be opened without asking any service for a version. The
// message is given under "es" alone.
inline UpdateCheckResult optionalUpdate() {
  UpdateCheckResult r;
  r.status = UpdateStatus::optional;
  r.latestVersion = QStringLiteral("9.9.9");
  r.messages.insert("es", QStringLiteral("Hay una nueva versión."));
  return r;
}

// One line per screen.
inline const ScreenCase kScreens[] = {
    {"login", make<LoginScreen>()},
    {"home", homeWithTab("ciudades")},
    {"dashboard", view("dashboard"),
     [](QWidget* s) {
       // findChild looks only below a widget and never returns the widget itself, so the screen is
       // tried first and its children after.
       auto* dashboard = qobject_cast<DashboardOverview*>(s);
       (dashboard ? dashboard : s->findChild<DashboardOverview*>())->_showProjectionModal();
     }},
    {"operaciones", view("operaciones"), click("newOperacionButton")},
    {"cuotas", blank(), dialog<OperacionCuotasDialog>(sampleOperacion(), std::function<void()>([] {}))},
    {"inmuebles", view("inmuebles")},
    {"property_overview", blank(), dialog<PropertyOverviewDialog>(sampleProperty())},
    {"property_owners", blank(), dialog<PropertyOwnerManagementDialog>(sampleProperty())},
    {"property_features", blank(), dialog<PropertyFeatureManagementDialog>(sampleProperty())},
    {"facturas", view("facturas")},
    {"factura_pago", blank(), dialog<FacturaPagoDialog>(qint64(7), QDate(2025, 3, 1))},
    {"factura_pendiente", blank(),
     dialog<FacturaPendienteDialog>(qint64(7), QString("01/03/2025"), QString("Efectivo"), QString("R-1"))},
    {"concept_search", blank(), dialog<ConceptSearchDialog>(QList<Concept>{sampleConcept()})},
    {"cuenta_corriente", blank(), dialog<ClientCuentaCorrienteDialog>(sampleClient())},
    {"backup", view("backup"), click("restoreBackupButton")},
    {"acerca_de", view("acerca_de"), click("aboutTermsButton")},
    {"generar_cuotas", blank(),
     dialog<GenerarCuotasDialog>(sampleOperacion(), QList<QVariantMap>(), QDate(2025, 3, 1))},
    {"pago_cuota", blank(), dialog<PagoCuotaDialog>(qint64(3), QDate(2025, 3, 1))},
    {"revertir_pago", blank(),
     dialog<RevertirPagoDialog>(QVariantMap{{"CuotaID", 1}, {"NroCuota", 3}, {"FechaPay", "01/03/2025"}})},
    {"cuota_form", blank(),
     dialog<CuotaFormDialog>(sampleOperacion(), QList<QVariantMap>(), std::optional<QVariantMap>(),
                             QDate(2025, 3, 1))},
    {"clientes", view("clientes")},
    {"propietarios", view("propietarios")},
    {"ciudades", view("ciudades")},
    {"conceptos", view("conceptos")},
    {"monedas", view("monedas"), {}, AppTheme::primary()},
    {"usuarios", view("usuarios")},
    {"tipos", view("tipos")},
    {"estados", view("estados")},
    {"caracteristicas", view("caracteristicas")},
    {"otras_configs", view("otras_configs"), click("empresaConfigureButton")},
    {"confirm_delete", blank(),
     [](QWidget* s) {
       // The answer is dropped: the dialog is opened to be looked at, and nothing is deleted
       // whichever button is pressed.
       ConfirmDeleteDialog::ask(s, QStringLiteral("¿Eliminar este registro?"), [](bool) {});
     }},
    {"update", blank(), [](QWidget* s) { (new ForceUpdateDialog(s, optionalUpdate()))->open(); }},
    {"preview", blank(),
     [](QWidget* s) {
       // The generator returns a finished future with no bytes, so this case makes no document;
       // data_sheet_preview is the one with real content.
       ComprobantePdfPreviewDialog::show(
           s, [](const zpdf::PageFormat&) { return QtFuture::makeReadyFuture(QByteArray()); }, "x.pdf",
           "Vista");
     }},
};

// A small agency's books, with the longer names and figures a person types:
// three properties (the first with photographs, owners and features), two
// clients, an operation of twelve instalments (some paid, some overdue, some
// due soon), a cash sale, and invoices in two currencies. Dates run from today.
inline void seedSampleBook() {
  // Needs a database without rows in these tables: the links below name properties, clients and
  // operations as 1 and 2 outright, counting on ids given in the order of insertion. Changing the
  // order of properties or clients moves photographs, owners and instalments to other rows.
  const QString folder = DatabaseHelper::propertyImagesFolder();
  QDir().mkpath(folder);
  QStringList photos;
  // Three plain colours, so that the photographs can be told apart in a picture of the screen.
  const QColor colours[] = {QColor(0x4D, 0xB6, 0xAC), QColor(0xFF, 0xB7, 0x4D), QColor(0x79, 0x86, 0xCB)};
  for (int i = 0; i < 3; ++i) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colours[i]);
    // photoViewer opens the first of these files, prop_1_0.png, by its name: the two must change
    // together.
    photos << folder + QString("/prop_1_%1.png").arg(i);
    image.save(photos.last());
  }
  const QDate today = QDate::currentDate();
  // Negative numbers are days gone by, so what is overdue or upcoming stays so whatever day the
  // tests run.
  const auto day = [today](int days) { return today.addDays(days).toString("dd/MM/yyyy"); };
  // All rows are written in one run, and await returns when it is done, so no screen is opened on
  // half a book.
  zptest::await(DatabaseHelper::instance().run([=](db::Executor& ex) {
    // With Replace, a city whose code is already there is overwritten and does not make the insert
    // fail. The currencies below are treated alike, while the other tables take plain inserts.
    for (const auto& [code, name] : {std::pair{"ASU", "Asunción"}, {"LUQ", "Luque"}, {"SLO", "San Lorenzo"}})
      ex.insert("cities", {{"codigociu", code}, {"descripcionciu", name}}, db::Conflict::Replace);
    for (const char* type : {"Casa", "Departamento", "Terreno"})
      ex.insert("propertytyp", {{"descripcionTipo", type}});
    for (const char* status : {"En venta", "Alquiler", "Vendido"})
      ex.insert("propertysta", {{"descripcionEst", status}});
    ex.insert("moneda", {{"codigoMon", "USD"}, {"descripcionMon", "Dólar estadounidense"}},
              db::Conflict::Replace);
    ex.insert("moneda", {{"codigoMon", "PYG"}, {"descripcionMon", "Guaraní"}}, db::Conflict::Replace);
    ex.insert("concepts", {{"descripcionCon", "Comisión por venta de inmueble"}, {"impuesto", 10.0}});
    ex.insert("concepts", {{"descripcionCon", "Alquiler mensual"}, {"impuesto", 5.0}});
    // Only what a person would type is listed; the second area and the valuation are worked out
    // from it in the loop below.
    const struct {
      const char *description, *type, *status, *address, *city;
      double area, sale;
      const char* currency;
    } properties[] = {
        {"Casa en Lambaré con piscina y quincho", "Casa", "En venta",
         "Avda. Cacique Lambaré 1234 c/ Rca. Argentina", "Asunción", 1200.5, 185000, "USD"},
        {"Departamento de 2 dormitorios en Villa Morra", "Departamento", "Alquiler",
         "Senador Long 560, piso 7", "Asunción", 85, 650, "USD"},
        {"Terreno esquina sobre ruta", "Terreno", "En venta", "Ruta Mcal. Estigarribia km 14,5",
         "San Lorenzo", 360, 450000000, "PYG"},
    };
    // For the first property the built area comes to 1200.5 / 2 = 600.25 and the valuation to
    // 185000 * 0.9 = 166500, so the figures shown include decimals and differ from the sale price.
    for (const auto& r : properties)
      ex.insert("properties", {{"descripcionIn", r.description},
                               {"tipoIn", r.type},
                               {"estadoIn", r.status},
                               {"direccionIn", r.address},
                               {"ciudadIn", r.city},
                               {"superficiet", r.area},
                               {"superficiec", r.area / 2},
                               {"valortasa", r.sale * 0.9},
                               {"valorven", r.sale},
                               {"moneda", r.currency}});
    // The first photograph is the cover and dated today; the second is dated yesterday and the
    // third the day before.
    for (int i = 0; i < photos.size(); ++i)
      ex.insert(
          "property_images",
          {{"propertyId", 1}, {"imagePath", photos[i]}, {"createdAt", day(-i)}, {"isCover", i == 0 ? 1 : 0}});
    for (const auto& [name, doc] :
         {std::pair{"María Fernanda González Benítez", "3456789"}, {"Juan Carlos Pérez", "1234567"}}) {
      // The id that insert returns goes into the link row below, so owners, unlike properties,
      // need not be numbered by hand. Both belong to property 1, which gives its owners' dialog
      // more than one row.
      const qint64 owner = ex.insert("owners", {{"nombreapellidoPro", name},
                                                {"nrodocumentoPro", doc},
                                                {"direccionPro", "Mcal. López 3344"},
                                                {"ciudadPro", "Luque"},
                                                {"telefonoPro", "0981 555 123"},
                                                {"emailPro", QString(doc) + "@correo.com.py"}});
      ex.insert("property_property_owners", {{"propertyId", 1}, {"ownerId", owner}});
    }
    // Each feature is first written to the general list and then linked to property 1 with its
    // quantity.
    for (const auto& [feature, quantity] :
         {std::pair{"Dormitorios", 4}, {"Baños completos", 3}, {"Cochera techada", 2}}) {
      const qint64 id = ex.insert("propertyfea", {{"descripcionCar", feature}});
      ex.insert("property_property_features", {{"propertyId", 1}, {"featureId", id}, {"quantity", quantity}});
    }
    // Belongs to the general list but is linked to no property, so one feature is still free to be
    // added to property 1.
    ex.insert("propertyfea", {{"descripcionCar", "Piscina"}});
    // Inserted in this order they become clients 1 and 2, the numbers that the operations and
    // invoices below refer to.
    for (const auto& [name, doc] :
         {std::pair{"Ana Benítez de Villalba", "1200000"}, {"Inmobiliaria del Este S.R.L.", "80012345-6"}})
      ex.insert("clients", {{"nombreap", name},
                            {"nrodocumento", doc},
                            {"direccion", "Eusebio Ayala 4455"},
                            {"ciudad", "Asunción"},
                            {"telefono", "0971 222 333"},
                            {"email", QString(doc) + "@cliente.com.py"}});
    // The instalments are not derived from this row: its count of 12 and amount of 1000 must be
    // kept equal to the loop below by hand.
    ex.insert("operacionescab", {{"Fecha", day(-200)},
                                 {"CodigoCli", 1},
                                 {"TipoOpe", "Venta"},
                                 {"TipoVen", "Cuotas"},
                                 {"Moneda", "USD"},
                                 {"ValorOpe", 12000.0},
                                 {"CantidadC", 12},
                                 {"MontoCuota", 1000.0}});
    ex.insert("operacionesdet", {{"CodigoCon", 1}, {"CodigoIn", 1}});
    // Due days run from -130 to +90 in steps of 20. Numbers 1 to 4 (-130 to -70) are paid on their
    // due day, 5 to 7 (-50, -30, -10) are overdue, and 8 to 12 (+10 to +90) are still to come. An
    // unpaid one gets an empty QVariant, stored as null, for both date and method.
    for (int n = 1; n <= 12; ++n)
      ex.insert("opecuotas", {{"codigoCon", 1},
                              {"codigocli", 1},
                              {"FechaCuo", day(-200)},
                              {"FechaVen", day(-150 + 20 * n)},
                              {"FechaPay", n <= 4 ? QVariant(day(-150 + 20 * n)) : QVariant()},
                              {"MetodoPago", n <= 4 ? QVariant("Transferencia") : QVariant()},
                              {"NroCuota", n},
                              {"MontoCuo", 1000.0}});
    // Paid at once, so it has an instalment amount of 0 and gets no rows in opecuotas. It becomes
    // operation 2, which the detail row below relies on.
    ex.insert("operacionescab", {{"Fecha", day(-30)},
                                 {"CodigoCli", 2},
                                 {"TipoOpe", "Alquiler"},
                                 {"TipoVen", "Contado"},
                                 {"Moneda", "PYG"},
                                 {"ValorOpe", 4500000.0},
                                 {"CantidadC", 1},
                                 {"MontoCuota", 0.0}});
    ex.insert("operacionesdet", {{"CodigoCon", 2}, {"CodigoIn", 2}});
    // Days count from today to the issue, and the loop sets the due date 30 days later. The first
    // is due in 10 days but paid, the second is open and due in 25 days, and the third, issued 40
    // days ago, is unpaid and 10 days overdue.
    const struct {
      const char *type, *currency;
      double total;
      int days;
      bool paid;
    } invoices[] = {{"Contado", "USD", 1850.0, -20, true},
                    {"Credito", "PYG", 4500000.0, -5, false},
                    {"Credito", "USD", 650.0, -40, false}};
    for (const auto& f : invoices) {
      // All three go to client 1, so the second client's account has an operation but no invoice.
      // The payment fields are filled together or left null together.
      const qint64 id = ex.insert("facturacioncab",
                                  {{"fechafac", day(f.days)},
                                   {"tipofac", f.type},
                                   {"clienteid", 1},
                                   {"moneda", f.currency},
                                   {"totalfac", f.total},
                                   {"fechaven", day(f.days + 30)},
                                   {"fechapag", f.paid ? QVariant(day(f.days)) : QVariant()},
                                   {"metodopago", f.paid ? QVariant("Efectivo") : QVariant()},
                                   {"nrocomprobante", f.paid ? QVariant("001-001-0000123") : QVariant()}});
      // One line carries the whole invoice, so quantity 1 at the full price gives the total again.
      // The tax is an eleventh of it, the share of a 10 % tax already included in a price: 650 /
      // 11 is about 59.09. The concept is written by its description, not by a number.
      ex.insert("facturaciondet", {{"facturaid", id},
                                   {"codigocon", "Comisión por venta de inmueble"},
                                   {"cantidad", 1.0},
                                   {"preciouni", f.total},
                                   {"subtotal", f.total},
                                   {"imp", f.total / 11}});
    }
  }));
}

// The dialog opened last over the screen, once it shows.
inline QDialog* shownDialogOver(QWidget* screen) {
  // Stays null when no dialog shows in time; the wait's own result is not checked here, so callers
  // must test what they get.
  QDialog* found = nullptr;
  // The search goes down through all levels, so it also finds a dialog whose parent is another
  // dialog. The last visible one found wins, and a child dialog comes after its parent in that
  // order.
  zptest::waitUntil([&] {
    for (QDialog* d : screen->findChildren<QDialog*>())
      if (d->isVisible()) found = d;
    return found != nullptr;
  });
  return found;
}
// Opens a dialog, then presses a button or a field's action of it (by its
// object name) once it shows, to open the dialog that comes after.
inline Open then(Open first, const char* name) {
  // The first step is copied into the result, so steps can be nested and kept in a constant table.
  return [first, name](QWidget* s) {
    first(s);
    QDialog* d = shownDialogOver(s);
    // If the first step fails, its assertion leaves only that step and control still arrives here.
    // This check stops the chain and names the button it was heading for.
    ASSERT_NE(d, nullptr) << name;
    QPushButton* button = nullptr;
    QAction* action = nullptr;
    // A button counts only when it can be pressed, which gives the dialog time to load its rows
    // and enable it. An action of that name is enough by its mere presence, and is used when no
    // such button was found in the same try.
    ASSERT_TRUE(zptest::waitUntil([&] {
      for (QPushButton* b : d->findChildren<QPushButton*>(name))
        if (b->isVisible() && b->isEnabled()) button = b;
      action = d->findChild<QAction*>(name);
      return button || action;
    })) << name;
    // A button is preferred when both exist. The action inside a field has no push button of its
    // own to click, so it is triggered directly.
    if (button)
      QTest::mouseClick(button, Qt::LeftButton);
    else
      action->trigger();
  };
}
// The first property's form, on its photographs' tab.
inline Open propertyPhotos() {
  return [](QWidget* s) {
    // The form is given the address of this property and is still open when the function returns,
    // so the property must outlive the call. It is filled once and shared by later openings.
    static const Property p = [] {
      Property p = sampleProperty();
      // Type, status and city are texts that the sample book also writes to its lists, so the
      // form's choices can match them.
      p.tipoIn = "Casa";
      p.estadoIn = "En venta";
      p.ciudadIn = "Asunción";
      return p;
    }();
    auto* form = new PropertyFormDialog(s, &p);
    form->open();
    // The tab is chosen by its position, so putting a tab in front of the photographs means
    // changing this number.
    form->tabs()->setCurrentIndex(1);
  };
}
inline Open photoViewer() {
  // Needs the picture file that seedSampleBook writes; the heading and footer texts are given here
  // and do not come from the database.
  return [](QWidget* s) {
    PhotoViewerDialog::Look look;
    look.headerIcon = "star";
    look.headerText = "Foto de Portada";
    look.footer = {{"star", "Foto Principal / Portada"}, {"", "Fecha: 04/01/2027"}};
    (new PhotoViewerDialog(s, DatabaseHelper::propertyImagesFolder() + "/prop_1_0.png", look))->open();
  };
}
// The data sheet of the first property in the document preview.
inline Open dataSheetPreview() {
  // Unlike the preview case in kScreens, this one builds the real sheet of property 1, so the
  // sample book must be in place first.
  return [](QWidget* s) {
    ComprobantePdfPreviewDialog::show(
        s,
        [](const zpdf::PageFormat& format) {
          // Called by the preview with the page format it wants, so the sheet is made for that
          // format. The language is fixed to Spanish, whatever the program is set to.
          return PropertyFichaPdfGenerator::generatePdfBytes(sampleProperty(), format, "es");
        },
        "ficha.pdf", "Ficha del Inmueble");
  };
}

// The first client's account statement on its instalments' tab.
inline Open statementInstalments() {
  // The instalments come from operation 1 of the sample book, found through the client's id. The
  // tab is again chosen by position, the second one.
  return [](QWidget* s) {
    auto* d = new ClientCuentaCorrienteDialog(s, sampleClient());
    d->open();
    d->findChild<QTabWidget*>("cuentaTabs")->setCurrentIndex(1);
  };
}

// The dialogs that open from other dialogs or need the sample book's rows.
inline const ScreenCase kMoreDialogs[] = {
    {"owner_picker", blank(), then(dialog<PropertyOwnerManagementDialog>(sampleProperty()), "linksAction")},
    {"feature_link_form", blank(),
     then(dialog<PropertyFeatureManagementDialog>(sampleProperty()), "linksAction")},
    {"property_photos", blank(), propertyPhotos()},
    {"photo_viewer", blank(), photoViewer()},
    {"data_sheet_preview", blank(), dataSheetPreview()},
    {"client_search", view("operaciones"), then(click("newOperacionButton"), "clienteFieldSearch")},
    {"property_search", view("operaciones"), then(click("newOperacionButton"), "propertyFieldSearch")},
    {"cuenta_corriente_cuotas", blank(), statementInstalments()},
    {"about_changelog", view("acerca_de"), click("aboutChangelogButton")},
    {"about_contact", view("acerca_de"), click("aboutContactButton")},
};

// Works for both tables, as they share the row type. In a test's name gtest takes only letters,
// digits and underscores, and no name twice in a suite, so the names of the rows must keep to
// that.
inline QString caseName(const testing::TestParamInfo<ScreenCase>& info) {
  return QString::fromLatin1(info.param.name);
}

}  // namespace themetest
