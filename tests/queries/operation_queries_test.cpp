// Operations, instalments, invoices and the dashboard summaries.
#include "queries_fixture.h"
#include "support/legacy_database.h"

namespace {

// Gives the tests two clients and small builders for operations, instalments and invoices. The
// builders fill in fixed dates and amounts, so a test names only the values it is about.
class OperationQueries : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    ana = await(helper().insertClient({std::nullopt, "Ana", "111", "Calle 1", "Luque", "0981", "ana@x"}));
    bruno =
        await(helper().insertClient({std::nullopt, "Bruno", "222", "Ruta 2", "Asunción", "0971", "bruno@x"}));
  }

  // Without a number the database picks CodigoCon; a test that checks order or looks up a known
  // operation passes its own. The instalment amount is a third of the value to go with the three
  // instalments, about 333.33 for 1000.
  static qint64 addOperation(qint64 client, const char* tipoOpe = "Venta", const char* moneda = "USD",
                             double valor = 1000, std::optional<qint64> number = std::nullopt) {
    OperacionCab o;
    o.CodigoCon = number;
    o.Fecha = "01/02/2025";
    o.CodigoCli = client;
    o.TipoOpe = tipoOpe;
    o.TipoVen = "Cuotas";
    o.Moneda = moneda;
    o.ValorOpe = valor;
    o.CantidadC = 3;
    o.MontoCuota = valor / 3;
    return zptest::await(helper().insertOperacionCab(o.toMap()));
  }

  // Only builds the map and stores nothing, so the same rows can go through the single insert or
  // the batch. Leaving out the payment date means unpaid, and the empty id lets the database
  // assign one.
  static QVariantMap cuota(qint64 op, qint64 client, qint64 nro, const QString& due,
                           std::optional<QString> paid = std::nullopt) {
    return OpeCuota{std::nullopt, op, client, "01/02/2025", due, paid, nro, 100.0}.toMap();
  }

  // All invoices get the same date, so an order expected between them cannot come from the date
  // and has to follow from the order in which they were added.
  static qint64 addInvoice(qint64 client, const char* tipo, const char* moneda, double total) {
    FacturacionCab f;
    f.fechafac = "10/02/2025";
    f.tipofac = tipo;
    f.clienteid = client;
    f.moneda = moneda;
    f.totalfac = total;
    return zptest::await(helper().insertFacturacionCab(f.toMap()));
  }

  // Reduces rows to one numeric column in the order received, mostly ids. A NULL or a misspelt key
  // turns into 0 here, which shows up as a mismatch against the expected ids.
  static QList<qint64> column(const db::Rows& rows, const char* key) {
    QList<qint64> out;
    for (const auto& row : rows) out << row.value(key).toLongLong();
    return out;
  }

  qint64 ana = 0;
  qint64 bruno = 0;
};

}  // namespace

// Numbers 3 and 12 also tell a numeric order from a text one: sorted as text and descending, "3"
// would come before "12".
TEST_F(OperationQueries, OperationsNewestFirstWithTheirClient) {
  auto& h = helper();
  addOperation(ana, "Venta", "USD", 1000, 3);
  addOperation(bruno, "Alquiler", "PYG", 500, 12);
  const auto all = await(h.getOperaciones());
  EXPECT_EQ(column(all, "CodigoCon"), (QList<qint64>{12, 3}));
  EXPECT_EQ(all[0].value("clientName").toString(), "Bruno");
  EXPECT_EQ(all[0].value("clientDoc").toString(), "222");
  EXPECT_EQ(all[0].value("clientPhone").toString(), "0971");
  // The joined client columns must not disturb the record: the same row still converts into an
  // operation.
  EXPECT_EQ(OperacionCab::fromMap(all[0]).TipoOpe, "Alquiler");

  const auto one = await(h.getOperacionByCodigoCon(3));
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->value("clientAddress").toString(), "Calle 1");
  EXPECT_FALSE(await(h.getOperacionByCodigoCon(99)).has_value());

  // An operation whose client is gone still comes back, without the client.
  await(h.deleteClient(bruno));
  const auto after = await(h.getOperaciones());
  ASSERT_EQ(after.size(), 2);
  // The key has to be present with a null value. The two checks together tell a client that was
  // not found from a column missing in the query.
  EXPECT_TRUE(after[0].contains("clientName"));
  EXPECT_TRUE(after[0].value("clientName").isNull());
}

TEST_F(OperationQueries, HeaderInsertUpdateAndTheChecks) {
  auto& h = helper();
  const qint64 number = addOperation(ana);
  EXPECT_GT(number, 0);
  // Reads the stored row into a record, changes one field and writes the whole map back, the way
  // an edit goes. CodigoCon travels in the map and selects the row.
  OperacionCab o = OperacionCab::fromMap(*await(h.getOperacionByCodigoCon(number)));
  o.ValorOpe = 2500;
  EXPECT_EQ(await(h.updateOperacionCab(o.toMap())), 1);
  EXPECT_EQ(OperacionCab::fromMap(*await(h.getOperacionByCodigoCon(number))).ValorOpe, 2500.0);

  struct Case {
    const char* name;
    const char* tipoOpe;
    const char* tipoVen;
  };
  // The table's CHECK constraints compare the exact text, so "venta" is refused although "Venta"
  // is valid. "Credito" is a type for invoices, not a sale type of operations.
  for (const Case& c : {Case{"operation type in lower case", "venta", "Contado"},
                        Case{"unknown sale type", "Venta", "Credito"}}) {
    SCOPED_TRACE(c.name);
    // The record still carries the number of the stored operation. Without it the insert stands
    // for a new one, and the CHECK is the only thing left to refuse it.
    o.CodigoCon.reset();
    o.TipoOpe = c.tipoOpe;
    o.TipoVen = c.tipoVen;
    EXPECT_TRUE(errorOf(h.insertOperacionCab(o.toMap())).contains("CHECK constraint failed"));
  }
  // Just the first operation remains: neither refused insert left a row.
  EXPECT_EQ(await(h.getOperacionCount()), 1);
}

TEST_F(OperationQueries, PropertiesOfAnOperationAndItsDeletion) {
  auto& h = helper();
  const qint64 op = addOperation(ana);
  // A second operation that shares the property and has its own instalment. It is there to show
  // that deleting the first removes nothing beyond its own rows.
  const qint64 other = addOperation(bruno);
  const qint64 casa = await(
      h.insertProperty({std::nullopt, "Casa", "Casa", "En Venta", "d", "Luque", 1, 0, 0, 90000, "USD"}));
  // Passes the line id as null while the next call leaves the key out; both must be accepted and
  // get an id from the database.
  await(h.insertOperacionDet({{"idOpDet", QVariant()}, {"CodigoCon", op}, {"CodigoIn", casa}}));
  await(h.insertOperacionDet({{"CodigoCon", op}, {"CodigoIn", 777}}));  // property gone
  await(h.insertOperacionDet({{"CodigoCon", other}, {"CodigoIn", casa}}));
  await(h.insertBatchCuotas({cuota(op, ana, 1, "01/03/2025"), cuota(op, ana, 2, "01/04/2025"),
                             cuota(other, bruno, 1, "01/03/2025")}));

  const auto det = await(h.getOperacionDetByCodigoCon(op));
  ASSERT_EQ(det.size(), 2);
  const OperacionDet first = OperacionDet::fromMap(det[0]);
  EXPECT_EQ(first.descripcionIn, "Casa");
  // The insert gave only the two numbers, so the 90000 comes from the property. For the line
  // pointing to 777, which does not exist, the row is still returned but its description is empty.
  EXPECT_EQ(first.valorven, 90000.0);
  EXPECT_FALSE(OperacionDet::fromMap(det[1]).descripcionIn.has_value());

  // Deleting the header takes its two property lines and two instalments with it. The result
  // counts the header only, so it is 1 and not 5.
  EXPECT_EQ(await(h.deleteOperacionCab(op)), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet WHERE CodigoCon = ?", {op}), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas WHERE codigoCon = ?", {op}), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM operacionesdet"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas"), 1);
  EXPECT_EQ(await(h.deleteOperacionCab(op)), 0);
  // Returns the number of rows removed. The header of this operation is not deleted, so its lines
  // and instalments can be cleared separately, for instance before they are written anew.
  EXPECT_EQ(await(h.deleteAllOperacionDetByCodigoCon(other)), 1);
  EXPECT_EQ(await(h.deleteAllCuotasByCodigoCon(other)), 1);
}

TEST_F(OperationQueries, InstalmentsOrderAndPending) {
  auto& h = helper();
  const qint64 op = addOperation(ana);
  // Stored out of sequence on purpose: the ids rise in the order third, firstA, second, firstB,
  // which differs from the instalment numbers 3, 1, 2, 1. Each list below sorts differently, and
  // this data keeps the three orders apart.
  const qint64 third = await(h.insertOpeCuota(cuota(op, ana, 3, "01/05/2025")));
  const qint64 firstA = await(h.insertOpeCuota(cuota(op, ana, 1, "01/03/2025", QString("02/03/2025"))));
  const qint64 second = await(h.insertOpeCuota(cuota(op, ana, 2, "01/04/2025", QString("   "))));
  const qint64 firstB = await(h.insertOpeCuota(cuota(op, ana, 1, "15/03/2025")));
  exec("UPDATE opecuotas SET FechaPay = '  ' WHERE CuotaID = ?", {firstB});  // blanks: unpaid

  const auto list = await(h.getCuotasByCodigoCon(op));
  // Sorted by instalment number, 1, 1, 2, 3; of the two with number 1, the one stored first leads.
  EXPECT_EQ(column(list, "CuotaID"), (QList<qint64>{firstA, firstB, second, third}));
  EXPECT_EQ(list[0].value("clientName").toString(), "Ana");
  EXPECT_EQ(list[0].value("clientAddress").toString(), "Calle 1");
  EXPECT_TRUE(list[0].contains("MetodoPago"));

  // Unpaid ones only, by the due-date text (day first), then id.
  const auto pending = await(h.getCuotasPendientesDetalladas());
  // The dates are compared as text, so "01/04/2025" and "01/05/2025" come before "15/03/2025"
  // although March is earlier. firstA has a real payment date and drops out, while second and
  // firstB, whose payment date is only blanks, count as unpaid.
  EXPECT_EQ(column(pending, "CuotaID"), (QList<qint64>{second, third, firstB}));
  EXPECT_EQ(pending[0].value("TipoOpe").toString(), "Venta");
  EXPECT_EQ(pending[0].value("clientPhone").toString(), "0981");

  const auto byClient = await(h.getOpeCuotasByClientId(ana));
  // Here the latest id comes first, whatever the number or due date, and the paid instalment is
  // included.
  EXPECT_EQ(column(byClient, "CuotaID"), (QList<qint64>{firstB, second, firstA, third}));
  // This query names the operation's columns with a small first letter, tipoOpe, while the pending
  // list uses TipoOpe. Map keys are case-sensitive, so code reading one result cannot simply be
  // pointed at the other.
  EXPECT_EQ(byClient[0].value("tipoOpe").toString(), "Venta");
  EXPECT_EQ(byClient[0].value("moneda").toString(), "USD");
  EXPECT_EQ(byClient[0].value("cantidadC").toLongLong(), 3);
  EXPECT_TRUE(await(h.getOpeCuotasByClientId(bruno)).isEmpty());
  EXPECT_EQ(await(h.deleteOpeCuota(third)), 1);
}

TEST_F(OperationQueries, PaymentUpdateByEitherIdKeyAndUndo) {
  auto& h = helper();
  const qint64 op = addOperation(ana);
  const qint64 id = await(h.insertOpeCuota(cuota(op, ana, 1, "01/03/2025")));
  struct Case {
    const char* name;
    QVariantMap values;
    QVariant expectedPay;
  };
  // The rows build on each other: the first sets a payment, the second clears it and the third
  // sets it again under the other spelling of the id key. The nulls of the second must be written
  // as values; if they were skipped, 05/03/2025 would remain.
  const std::vector<Case> cases{
      {"CuotaID",
       {{"CuotaID", id}, {"FechaPay", "05/03/2025"}, {"MetodoPago", "Efectivo"}, {"NroComprobante", "1"}},
       "05/03/2025"},
      {"undo with nulls",
       {{"CuotaID", id},
        {"FechaPay", QVariant()},
        {"MetodoPago", QVariant()},
        {"NroComprobante", QVariant()}},
       QVariant()},
      {"lower-case cuotaId",
       {{"cuotaId", id}, {"FechaPay", "06/03/2025"}, {"MetodoPago", "Tarjeta"}},
       "06/03/2025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(await(h.updateOpeCuota(c.values)), 1);
    // Reads the table directly, so the check does not depend on how the list queries treat an
    // empty payment date.
    EXPECT_EQ(rows("SELECT FechaPay FROM opecuotas WHERE CuotaID = ?", {id}).value(0).value("FechaPay"),
              c.expectedPay);
  }
  // An unknown id changes nothing and reports 0, as in the catalogues.
  EXPECT_EQ(await(h.updateOpeCuota({{"CuotaID", 999}, {"FechaPay", "x"}})), 0);
}

TEST_F(OperationQueries, PaymentUpdateAddsTheColumnsAnOldFileLacks) {
  auto& h = helper();
  const qint64 op = addOperation(ana);
  const qint64 cuotaId = await(h.insertOpeCuota(cuota(op, ana, 1, "01/03/2025")));
  const qint64 invoice = addInvoice(ana, "Credito", "USD", 100);
  // Brings both tables into the shape of an old file after the rows have been stored. The updates
  // below must therefore cope with columns that are absent while data is already there.
  exec("ALTER TABLE opecuotas DROP COLUMN MetodoPago");
  exec("ALTER TABLE opecuotas DROP COLUMN NroComprobante");
  exec("ALTER TABLE facturacioncab DROP COLUMN metodopago");
  exec("ALTER TABLE facturacioncab DROP COLUMN nrocomprobante");

  // One call has to succeed from the caller's point of view: the missing columns are added and the
  // payment still gets written. Reading "77" back proves both, since the query would fail without
  // the column.
  EXPECT_EQ(await(h.updateOpeCuota({{"CuotaID", cuotaId},
                                    {"FechaPay", "05/03/2025"},
                                    {"MetodoPago", "Efectivo"},
                                    {"NroComprobante", "77"}})),
            1);
  EXPECT_EQ(rows("SELECT NroComprobante FROM opecuotas").value(0).value("NroComprobante").toString(), "77");
  EXPECT_EQ(await(h.updateFacturacionCab({{"facturaid", invoice},
                                          {"fechapag", "06/03/2025"},
                                          {"metodopago", "Transferencia"},
                                          {"nrocomprobante", "T-1"}})),
            1);
  EXPECT_EQ(rows("SELECT metodopago FROM facturacioncab").value(0).value("metodopago").toString(),
            "Transferencia");
}

// Adding missing columns must not hide other failures. A type outside the allowed ones still
// reaches the caller as a CHECK error, and the stored invoice keeps its type.
TEST_F(OperationQueries, InvoiceUpdateOutsideTheCheckFailsWithTheRetrysError) {
  auto& h = helper();
  const qint64 invoice = addInvoice(ana, "Contado", "USD", 100);
  const QString error = errorOf(h.updateFacturacionCab({{"facturaid", invoice}, {"tipofac", "Fiado"}}));
  EXPECT_TRUE(error.contains("CHECK constraint failed")) << error.toStdString();
  EXPECT_EQ(rows("SELECT tipofac FROM facturacioncab").value(0).value("tipofac").toString(), "Contado");
}

TEST_F(OperationQueries, BatchOfInstalmentsIsAllOrNothing) {
  auto& h = helper();
  const qint64 op = addOperation(ana);
  QList<QVariantMap> plan;
  // The month is padded to two digits, so i = 3 gives "01/03/2025" and i = 12 gives "01/12/2025".
  for (int i = 1; i <= 12; ++i) plan << cuota(op, ana, i, QString("01/%1/2025").arg(i, 2, 10, QChar('0')));
  // Index 6 is the seventh instalment, so six valid rows come before the bad one. The count of 0
  // afterwards shows that they were undone too and not just that the bad row was refused.
  plan[6].insert("FechaVen", QVariant());  // NOT NULL
  EXPECT_TRUE(errorOf(h.insertBatchCuotas(plan)).contains("NOT NULL constraint failed"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas"), 0);

  plan[6].insert("FechaVen", "01/07/2025");
  await(h.insertBatchCuotas(plan));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas"), 12);
  // An empty plan is allowed: it completes without an error and leaves the stored rows alone.
  await(h.insertBatchCuotas({}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM opecuotas"), 12);
}

TEST_F(OperationQueries, InvoicesAndTheirLines) {
  auto& h = helper();
  const qint64 conceptId = await(h.insertConcept({std::nullopt, "Alquiler", 10.0}));
  const qint64 first = addInvoice(ana, "Contado", "USD", 110);
  const qint64 second = addInvoice(bruno, "Credito", "PYG", 50000);
  const qint64 third = addInvoice(ana, "Credito", "USD", 20);
  // The line refers to its concept by the description text in codigocon, not by an id. The joined
  // description and tax depend on that text matching a stored concept, which the second line
  // deliberately does not.
  const auto line = [](qint64 invoice, const char* conceptText) {
    return QVariantMap{{"idfacdet", QVariant()},
                       {"facturaid", invoice},
                       {"codigocon", conceptText},
                       {"cantidad", 1.0},
                       {"preciouni", 100.0},
                       {"subtotal", 100.0},
                       {"imp", 10.0},
                       {"nota", ""},
                       {"imprimir", 1}};
  };
  const qint64 lineId = await(h.insertFacturacionDet(line(first, "Alquiler")));
  await(h.insertFacturacionDet(line(first, "Otro concepto")));

  EXPECT_EQ(await(h.getFacturas()).size(), 3);
  const auto ofAna = await(h.getFacturasByClientId(ana));
  // Latest first and without the invoice of Bruno, which was stored between the two.
  EXPECT_EQ(column(ofAna, "facturaid"), (QList<qint64>{third, first}));
  EXPECT_EQ(ofAna[0].value("clientName").toString(), "Ana");
  EXPECT_EQ(FacturacionCab::fromMap(ofAna[1]).totalfac, 110.0);
  Q_UNUSED(second);

  auto lines = await(h.getFacturacionDetByFacturaId(first));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].value("conceptoDescripcion").toString(), "Alquiler");
  EXPECT_EQ(lines[0].value("conceptoImpuesto").toDouble(), 10.0);
  // A text without a concept keeps the line in the result and leaves the joined columns null, so
  // such lines do not vanish from the invoice.
  EXPECT_TRUE(lines[1].value("conceptoDescripcion").isNull());
  EXPECT_EQ(FacturacionDet::fromMap(lines[1]).codigocon, "Otro concepto");

  // The concept's description changes: the line keeps its text, the join finds nothing.
  await(h.updateConcept({conceptId, "Alquiler mensual", 10.0}));
  // Read again, since the earlier rows are copies from before the rename.
  lines = await(h.getFacturacionDetByFacturaId(first));
  EXPECT_TRUE(lines[0].value("conceptoDescripcion").isNull());
  EXPECT_TRUE(lines[0].value("conceptoImpuesto").isNull());
  EXPECT_EQ(lines[0].value("codigocon").toString(), "Alquiler");

  // Deleting the header leaves its lines.
  EXPECT_EQ(await(h.deleteFacturacionCab(first)), 1);
  // The opposite of operations, whose deletion removes their dependent rows. Whoever deletes an
  // invoice has to delete its lines in a separate call, as done next: one by its id, then the
  // single remaining one by invoice.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facturaciondet WHERE facturaid = ?", {first}), 2);
  EXPECT_EQ(await(h.deleteFacturacionDet(lineId)), 1);
  EXPECT_EQ(await(h.deleteAllFacturaDetailsByFacturaId(first)), 1);
}

TEST_F(OperationQueries, DashboardSummaries) {
  auto& h = helper();
  struct Case {
    const char* name;
    std::function<QFuture<QVariantMap>()> summary;
  };
  const std::vector<Case> cases{{"invoices", [&] { return h.getFacturasDashboardSummary(); }},
                                {"operations", [&] { return h.getOperacionesDashboardSummary(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With no data the summary still has to give a total of 0 and two empty lists, so a dashboard
    // needs no special case for a new database.
    const QVariantMap empty = await(c.summary());
    EXPECT_EQ(empty.value("totalCount").toLongLong(), 0);
    EXPECT_TRUE(empty.value("breakdown").toList().isEmpty());
    EXPECT_TRUE(empty.value("recent").toList().isEmpty());
  }

  // All three have the same type, so only the currency can split them: USD with 100 + 50 = 150
  // over two invoices, PYG with 50000 over one. Amounts in different currencies must not be added
  // together.
  addInvoice(ana, "Contado", "USD", 100);
  addInvoice(ana, "Contado", "PYG", 50000);
  addInvoice(bruno, "Contado", "USD", 50);
  // Values run from 100 to 600. The first four are sales, 100 + 200 + 300 + 400 = 1000, and the
  // last two are rentals, 500 + 600 = 1100.
  for (int i = 0; i < 6; ++i)
    addOperation(i % 2 ? ana : bruno, i < 4 ? "Venta" : "Alquiler", "USD", 100 * (i + 1));

  const QVariantMap invoices = await(h.getFacturasDashboardSummary());
  EXPECT_EQ(invoices.value("totalCount").toLongLong(), 3);
  const QVariantList breakdown = invoices.value("breakdown").toList();
  ASSERT_EQ(breakdown.size(), 2);
  // Looks at the group inside each row and not at its position, so the test does not fix an order
  // for the breakdown.
  for (const QVariant& row : breakdown) {
    const QVariantMap r = row.toMap();
    EXPECT_EQ(r.value("tipofac").toString(), "Contado");
    EXPECT_EQ(r.value("totalMonto").toDouble(), r.value("moneda") == "USD" ? 150.0 : 50000.0);
    EXPECT_EQ(r.value("count").toLongLong(), r.value("moneda") == "USD" ? 2 : 1);
  }
  const QVariantList recentInvoices = invoices.value("recent").toList();
  ASSERT_EQ(recentInvoices.size(), 3);
  EXPECT_EQ(recentInvoices[0].toMap().value("clientName").toString(), "Bruno");

  const QVariantMap operations = await(h.getOperacionesDashboardSummary());
  EXPECT_EQ(operations.value("totalCount").toLongLong(), 6);
  const QVariantList opBreakdown = operations.value("breakdown").toList();
  ASSERT_EQ(opBreakdown.size(), 2);
  for (const QVariant& row : opBreakdown) {
    const QVariantMap r = row.toMap();
    EXPECT_TRUE(r.contains("Moneda"));
    EXPECT_EQ(r.value("totalMonto").toDouble(), r.value("TipoOpe") == "Venta" ? 1000.0 : 1100.0);
  }
  const QVariantList recent = operations.value("recent").toList();
  // Five of the six operations, latest first: values 600 down to 200. The oldest, 100, is cut off,
  // while the total above still counts it.
  ASSERT_EQ(recent.size(), 5);
  EXPECT_EQ(recent[0].toMap().value("ValorOpe").toDouble(), 600.0);
  EXPECT_EQ(recent[4].toMap().value("ValorOpe").toDouble(), 200.0);
  EXPECT_TRUE(recent[0].toMap().contains("clientDoc"));
}

// An invoice edit writes the form's lines after deleting the stored ones:
// kept lines keep their ids and new ones get other ids, in whatever order the
// form lists them, on a file of an older release (whose line table has a
// plain INTEGER PRIMARY KEY, so the next id is one above the highest) as on
// a new one (AUTOINCREMENT).
TEST_F(QueriesTest, InvoiceEditKeepsTheIdsOfKeptLinesWhateverTheOrderAndTheKeyRule) {
  // Gets the tables of a version 15 file, so that the loop below can repeat the same edits under
  // the older key rule.
  const QString upgraded = QDir(folder).filePath("v15.db");
  zptest::makeDatabase(upgraded, zptest::version15Script(), 15);
  // A null idfacdet marks a line as new, a number marks it as kept. The invoice number is absent
  // here, so saveFactura has to tie the lines to the header itself.
  const auto line = [](std::optional<qint64> id, double subtotal) {
    return QVariantMap{{"idfacdet", id ? QVariant(*id) : QVariant()},
                       {"codigocon", "Honorarios"},
                       {"cantidad", 1.0},
                       {"preciouni", subtotal},
                       {"subtotal", subtotal},
                       {"imp", 0.0},
                       {"nota", ""},
                       {"imprimir", 1}};
  };
  struct Case {
    const char* name;
    int newAt;  // where the added line stands among the two kept ones
  };
  const std::vector<Case> orders{{"added line first", 0}, {"added line between", 1}, {"added line last", 2}};
  for (const QString& file : {path, upgraded}) {
    // The helper has a database open at this point, from the base setup or from the previous
    // round, so it is closed before the other file is opened.
    await(helper().closeDatabase());
    await(helper().initDb(file));
    for (const Case& c : orders) {
      SCOPED_TRACE(file.toStdString() + ": " + c.name);
      QVariantMap header{{"facturaid", QVariant()}, {"fechafac", "01/03/2025"}, {"tipofac", "Contado"},
                         {"clienteid", 1},          {"moneda", "PYG"},          {"totalfac", 300.0}};
      // The null facturaid makes this a new invoice, and the returned id is what turns the second
      // save into an edit.
      const qint64 id = await(helper().saveFactura(header, {line({}, 100), line({}, 200)}));
      const db::Rows stored = await(helper().getFacturacionDetByFacturaId(id));
      ASSERT_EQ(stored.size(), 2);
      const qint64 a = stored[0].value("idfacdet").toLongLong();
      const qint64 b = stored[1].value("idfacdet").toLongLong();

      // Reopened, a line of 5 added and the lines sorted another way.
      QList<QVariantMap> edited{line(a, 100), line(b, 200)};
      // The positions give 5, 100, 200, then 100, 5, 200, then 100, 200, 5. The first is the hard
      // one under a plain INTEGER PRIMARY KEY: with kept ids 1 and 2 deleted from an otherwise
      // empty table, a new line written first would be given 1 and clash with the kept line that
      // needs it.
      edited.insert(c.newAt, line({}, 5));
      header["facturaid"] = id;
      header["totalfac"] = 305.0;
      // An edit must come back with the same id and not create a second invoice.
      EXPECT_EQ(await(helper().saveFactura(header, edited)), id);

      // Keyed by line id, which makes the check independent of the order in which the lines come
      // back and sorts the ids in ascending order.
      QMap<qint64, double> subtotals;
      for (const db::Row& r : await(helper().getFacturacionDetByFacturaId(id)))
        subtotals.insert(r.value("idfacdet").toLongLong(), r.value("subtotal").toDouble());
      ASSERT_EQ(subtotals.size(), 3);
      EXPECT_EQ(subtotals.value(a), 100.0);
      EXPECT_EQ(subtotals.value(b), 200.0);
      const QList<qint64> ids = subtotals.keys();
      EXPECT_EQ(subtotals.value(ids.last()), 5.0);  // the added line, under an id of its own
      // The new id must lie above both kept ones, which also rules out that the added line took
      // over one of theirs.
      EXPECT_GT(ids.last(), std::max(a, b));
    }
  }
}
