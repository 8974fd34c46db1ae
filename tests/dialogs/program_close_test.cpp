// Closing the program's window with a dialog open: every kind of dialog
// goes as its "Cancelar" would and the window closes; a write that runs is
// waited for and stored whole.
#include <QPointer>
#include <QSignalSpy>

#include "ciudades/city_form_dialog.h"
#include "dialogs_fixture.h"
#include "my_app.h"
#include "operaciones/cuota_dialogs.h"
#include "operaciones/operacion_form_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/force_update_dialog.h"

namespace {

class ProgramClose : public dialogtest::Fixture {
 protected:
  // The root with one plain screen, as the program's window.
  QWidget* openRoot() {
    screen_ = new QWidget;
    root_ = std::make_unique<MyApp>(screen_);
    root_->resize(1280, 720);
    root_->show();
    QCoreApplication::processEvents();
    return screen_;
  }
  void TearDown() override {
    root_.reset();
    dialogtest::Fixture::TearDown();
  }
  // As the window system asks: a close event to the window.
  void closeWindow() {
    QCloseEvent close;
    QCoreApplication::sendEvent(root_.get(), &close);
  }
  std::unique_ptr<MyApp> root_;
  QPointer<QWidget> screen_;
};

UpdateCheckResult requiredUpdate() {
  UpdateCheckResult r;
  r.status = UpdateStatus::required;
  r.latestVersion = "1.1.0";
  return r;  // no address: it cannot be done either
}

TEST_F(ProgramClose, EveryKindOfDialogGoesAndTheWindowCloses) {
  struct Case {
    const char* name;
    std::function<ModalDialog*(QWidget* screen)> open;
  } cases[] = {
      {"required update",
       [](QWidget* s) {
         ForceUpdateDialog::showIfNeeded(s, requiredUpdate());
         return s->findChild<ModalDialog*>();
       }},
      {"delete confirmation",
       [](QWidget* s) { return ConfirmDeleteDialog::askBlocking(s, "¿Eliminar?", [](bool) {}); }},
      {"operation form",
       [](QWidget* s) {
         auto* d = new OperacionFormDialog(s, std::nullopt, [] {});
         d->open();
         return d;
       }},
      {"a form over a form",
       [](QWidget* s) {
         auto* form = new CityFormDialog(s);
         form->open();
         auto* plan = new GenerarCuotasDialog(form, QVariantMap{{"CantidadC", 3}}, {}, QDate(2025, 3, 1));
         plan->open();
         return static_cast<ModalDialog*>(plan);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* screen = openRoot();
    QPointer<ModalDialog> front = c.open(screen);
    ASSERT_TRUE(front && front->isVisible());
    QList<QPointer<ModalDialog>> open;
    for (ModalDialog* d : ModalDialog::openDialogs(root_.get())) open << d;
    // The dialog's own close does what its cancel does: the required update has none.
    front->close();
    if (QString(c.name) == "required update") {
      EXPECT_TRUE(front->isVisible());
    }
    closeWindow();
    ASSERT_TRUE(zptest::waitUntil([&] { return !root_->isVisible(); }));
    for (const QPointer<ModalDialog>& d : open) EXPECT_TRUE(!d || !d->isVisible());
  }
}

TEST_F(ProgramClose, AWriteThatRunsIsStoredWholeBeforeTheWindowCloses) {
  QWidget* screen = openRoot();
  auto* form = new CityFormDialog(screen);
  QSignalSpy finished(form, &QDialog::finished);
  form->open();
  fill(form, "codigoField", "ASU");
  fill(form, "descripcionField", "Asunción");
  const auto release = zptest::holdDatabase();
  click(form, "saveButton");
  closeWindow();
  closeWindow();  // asked again while it waits
  QCoreApplication::processEvents();
  // The save waits for the data store: the form and the window with it.
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(root_->isVisible());
  release();
  ASSERT_TRUE(zptest::waitUntil([&] { return !root_->isVisible(); }));
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.first().first().toInt(), QDialog::Accepted);  // saved, not cancelled
  const QList<City> cities = zptest::await(db().getCities());
  ASSERT_EQ(cities.size(), 1);
  EXPECT_EQ(cities.first().descripcionciu, "Asunción");
}

}  // namespace
