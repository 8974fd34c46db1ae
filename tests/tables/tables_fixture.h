// The painted tables in the program's own window: a fresh database with
// operations, instalments (overdue and upcoming), invoices, clients,
// properties and owners whose texts are as long as an agency's get, the home
// page in a shown window of a chosen size, and the ways these tests reach the
// tables it shows.
#pragma once

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "app_drawer.h"
#include "home_page.h"
#include "operaciones/cuota_rules.h"
#include "theme/theme_fixture.h"

namespace tablestest {

class Fixture : public themetest::ThemeTest {
 protected:
  // Rows of every kind the tables show, dated around today.
  void seed() {
    const QDate today = QDate::currentDate();
    const auto day = [&](int days) { return today.addDays(days).toString("dd/MM/yyyy"); };
    const QStringList names{"María José Ortiz de Benítez", "Carlos Alberto Giménez Fleitas",
                            "Inmobiliaria del Paraguay Sociedad Anónima", "Luis Ramírez",
                            "Zulma Acosta Villalba"};
    QList<qint64> clients;
    for (int i = 0; i < names.size(); ++i) {
      Client c;
      c.nombreap = names[i];
      c.nrodocumento = QString::number(1200000 + 7919 * i);
      c.direccion = "Avda. Mariscal Francisco Solano López 1520 casi Denis Roa";
      c.ciudad = "San Lorenzo";
      c.telefono = "0981 100 20" + QString::number(i);
      c.email = QString("cliente%1@correo.com.py").arg(i);
      clients << zptest::await(db().insertClient(c));
    }
    struct P {
      const char *desc, *tipo, *estado, *dir, *ciudad;
      double sup, tasa, venta;
      const char* moneda;
    };
    const P props[] = {
        {"Casa quinta con piscina y quincho en barrio cerrado", "Casa", "En venta",
         "Ruta Mcal. Estigarribia km 14, Barrio Los Laureles", "Fernando de la Mora", 1250, 1450000000,
         1850000000, "PYG"},
        {"Departamento céntrico de dos dormitorios", "Departamento", "Alquiler", "Palma 1020 c/ 15 de Agosto",
         "Asunción", 92, 92000, 110000, "USD"},
        {"Lote comercial sobre avenida", "Lote comercial", "En reparación", "Avda. Eusebio Ayala 4500",
         "Asunción", 600, 250000, 320000, "USD"},
        {"Local comercial", "Local", "Disponible", "", "Luque", 85, 60000, 75000, "USD"},
    };
    QList<qint64> properties;
    for (const P& p : props) {
      Property r;
      r.descripcionIn = p.desc;
      r.tipoIn = p.tipo;
      r.estadoIn = p.estado;
      r.direccionIn = p.dir;
      r.ciudadIn = p.ciudad;
      r.superficiet = p.sup;
      r.valortasa = p.tasa;
      r.valorven = p.venta;
      r.moneda = p.moneda;
      properties << zptest::await(db().insertProperty(r));
    }
    for (const char* owner : {"Rodrigo Martínez Ayala de los Santos", "Graciela Benítez", "Hugo Fretes"}) {
      Owner o;
      o.nombreapellidoPro = owner;
      o.nrodocumentoPro = "4.512.870-3";
      o.ciudadPro = "Asunción";
      o.emailPro = QString::fromUtf8(owner).section(' ', 0, 0).toLower() + "@correo.com.py";
      PropertyPropertyOwner link;
      link.propertyId = properties[0];
      link.ownerId = zptest::await(db().insertOwner(o));
      zptest::await(db().insertPropertyPropertyOwner(link));
    }
    struct O {
      int client;
      const char *tipoOpe, *tipoVen, *moneda;
      double valor;
      int cantidad;
    };
    const O ops[] = {
        {0, "Venta", "Cuotas", "PYG", 1850000000, 24}, {1, "Alquiler", "Cuotas", "USD", 13200, 12},
        {2, "Venta", "Contado", "USD", 320000, 1},     {3, "Alquiler", "Contado", "USD", 1200, 1},
        {4, "Venta", "Cuotas", "USD", 75000, 36},
    };
    for (int i = 0; i < int(std::size(ops)); ++i) {
      const O& o = ops[i];
      OperacionCab cab;
      cab.Fecha = day(-60 + 7 * i);
      cab.CodigoCli = clients[o.client];
      cab.TipoOpe = o.tipoOpe;
      cab.TipoVen = o.tipoVen;
      cab.Moneda = o.moneda;
      cab.ValorOpe = o.valor;
      cab.CantidadC = o.cantidad;
      cab.MontoCuota = o.valor / o.cantidad;
      const QList<QVariantMap> det{{{"CodigoIn", properties[i % properties.size()]}}};
      const qint64 id = zptest::await(db().saveOperacion(cab.toMap(), det, false));
      operations << id;
      if (QLatin1String(o.tipoVen) != QLatin1String("Cuotas")) continue;
      // A plan due from a month and a half ago: overdue, paid and upcoming instalments.
      const QDate first = today.addDays(-45 + 3 * i);
      zptest::await(db().insertBatchCuotas(CuotaRules::buildPlan(
          id, clients[o.client], o.cantidad, o.valor / o.cantidad, first.addMonths(-1), first, 1)));
    }
    const db::Rows cuotas = zptest::await(db().getCuotasByCodigoCon(operations[0]));
    zptest::await(db().updateOpeCuota({{"CuotaID", cuotas[0].value("CuotaID")},
                                       {"FechaPay", day(-40)},
                                       {"MetodoPago", "Transferencia"},
                                       {"NroComprobante", "TRF-000912345"}}));
    struct F {
      int client;
      const char *tipo, *moneda;
      double total;
      int vence;
      bool paid;
    };
    const F facturas[] = {
        {0, "Credito", "PYG", 18150000, 30, false}, {1, "Contado", "USD", 1815, 0, true},
        {2, "Credito", "USD", 250000, 60, true},    {3, "Contado", "PYG", 550000, 0, false},
        {4, "Credito", "USD", 7300.5, -5, false},
    };
    for (int i = 0; i < int(std::size(facturas)); ++i) {
      const F& f = facturas[i];
      QVariantMap v{{"fechafac", day(-20 + i)}, {"tipofac", f.tipo},   {"clienteid", clients[f.client]},
                    {"moneda", f.moneda},       {"totalfac", f.total}, {"diasc", f.vence}};
      if (QLatin1String(f.tipo) == QLatin1String("Credito")) v["fechaven"] = day(-20 + i + f.vence);
      if (f.paid) {
        v["fechapag"] = day(-2);
        v["metodopago"] = "Transferencia";
        v["nrocomprobante"] = "TRF-7781";
      }
      zptest::await(db().insertFacturacionCab(v));
    }
  }

  // The home page in the window, with the tab of `id` open ("dashboard" for
  // the first tab), once its view has loaded.
  HomePage* home(const QString& id) {
    if (!home_) home_ = host(new HomePage);
    if (id != QLatin1String("dashboard"))
      home_->_openOrSelectTab(AppDrawer::requestFor(id));
    else
      home_->_selectTab(0);
    settle();
    return home_;
  }
  void setLanguage(const QString& lang) {
    zptest::await(LocaleProvider::instance().setLocale(lang));
    settle();
  }
  // The operation of the seed with instalments, some paid, some overdue, as the list gives it.
  QVariantMap planned() { return *zptest::await(db().getOperacionByCodigoCon(operations[0])); }
  // The property of the seed with owners.
  static Property ownedProperty() {
    Property p;
    p.idIn = 1;
    p.descripcionIn = "Casa quinta con piscina y quincho en barrio cerrado";
    return p;
  }
  // A dialog of the kit's tables opened over the window, once it has loaded.
  template <typename D, typename... Args>
  D* openDialog(Args&&... args) {
    auto* d = new D(window(), std::forward<Args>(args)...);
    d->open();
    settle();
    return d;
  }

  // The shown table of that name in the window or in a shown dialog.
  QTableView* shownTable(const QString& name) const {
    QList<QTableView*> all;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) all += top->findChildren<QTableView*>(name);
    for (QTableView* t : all)
      if (t->isVisible()) return t;
    return nullptr;
  }

  QList<qint64> operations;
  HomePage* home_ = nullptr;
};

}  // namespace tablestest
