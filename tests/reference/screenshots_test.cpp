// Pictures of the client screens for a person to look at: written only when
// ZP_SCREENSHOT_DIR names a folder.
#include "ciudades/city_choice_field.h"
#include "clientes/client_form_dialog.h"
#include "clientes/client_list_view.h"
#include "ciudades/city_list_view.h"
#include "inmuebles/owner_list_view.h"
#include "reference_fixture.h"
#include "widgets/app_theme.h"
#include "engine/channels.h"

#include <QFile>

namespace {

class Screenshots : public reftest::DatabaseTest {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
    if (dir_.isEmpty()) GTEST_SKIP() << "ZP_SCREENSHOT_DIR not set";
    DatabaseTest::SetUp();
    AppTheme::apply();
    const QStringList names{"Ana Benítez", "Carlos Giménez", "María José Ortiz", "Luis Ramírez", "Zulma Acosta",
                            "Óscar Duarte", "beatriz López", "Pedro Sánchez", "Rosa Villalba", "Jorge Núñez"};
    zptest::await(db().insertCity(City{"ASU", "Asunción"}));
    zptest::await(db().insertCity(City{"LUQ", "Luque"}));
    for (int i = 0; i < names.size(); ++i) {
      Client c{std::nullopt, names[i], QString::number(1200000 + 7919 * i), QString("Calle %1 Nro %2").arg(i + 3).arg(100 + i),
               i % 3 ? "Asunción" : "Luque", QString("0981 %1").arg(400000 + i),
               QString("%1@correo.com.py").arg(names[i].section(' ', 0, 0).toLower())};
      zptest::await(db().insertClient(c));
    }
  }
  void save(QWidget* w, const QString& name) { EXPECT_TRUE(w->grab().save(dir_ + "/" + name)); }
  QString dir_;
};

TEST_F(Screenshots, ClientListTableCardsFormAndReport) {
  auto* view = openInWindow<ClientListView>(1280, 720);
  reftest::clickHeading(view, 1);
  save(window(), "client_list_table.png");
  resizeWindow(view, 420, 820);
  save(window(), "client_list_cards.png");
  resizeWindow(view, 1280, 720);
  reftest::clickRowButton(view, 0, "edit");
  auto* form = view->findChild<ClientFormDialog*>();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(zptest::waitUntil([&] { return !form->cityField()->isLoading(); }));
  save(form, "client_form.png");
  form->clickOutside();
  zptest::FakeChannel printing(engine::channels::kPrinting);
  printing.answerValue(engine::channels::kPrint, true);
  QSignalSpy printed(view, &reflist::ReferenceListBase::printFinished);
  QTest::mouseClick(view->findChild<QPushButton*>("printButton"), Qt::LeftButton);
  ASSERT_TRUE(zptest::waitUntil([&] { return !printed.isEmpty(); }));
  ASSERT_EQ(printing.callsOf(engine::channels::kPrint).size(), 1u);
  QFile pdf(dir_ + "/client_report.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write(printing.callsOf(engine::channels::kPrint)[0].arguments.toMap().value(engine::channels::kBytes).toByteArray());
}

}  // namespace

namespace {

TEST_F(Screenshots, OwnerTableAndCityCards) {
  zptest::await(db().insertOwner(Owner{std::nullopt, "Juan Pérez", "4.567.890", "Palma 12", "Asunción", "021 555 000",
                                       "juan@correo.com.py"}));
  zptest::await(db().insertOwner(Owner{std::nullopt, "Inmobiliaria Sur S.A.", "", "Av. España 1500", "", "0981 222",
                                       "ventas@sur.com.py"}));
  auto* owners = openInWindow<OwnerListView>(1280, 400);
  save(window(), "owner_list_table.png");
  resizeWindow(owners, 420, 500);
  save(window(), "owner_list_cards.png");
  auto* cities = openInWindow<CityListView>(420, 500);
  ASSERT_NE(cities, nullptr);
  save(window(), "city_list_cards.png");
}

}  // namespace

namespace {

TEST_F(Screenshots, ClientListWhoseLoadFailed) {
  execute("ALTER TABLE clients RENAME TO clients_gone");
  openInWindow<ClientListView>(1280, 500);
  save(window(), "client_list_load_failed.png");
}

}  // namespace
