// The catalogue queries: one table over the searches of every catalogue, one
// over the insert/update/delete patterns, and the exceptions to the patterns.
#include <functional>

#include "queries_fixture.h"
#include "utils/password_hash.h"

namespace {

// Takes one field out of each record and keeps the order of the list, so a comparison with the
// result checks the sort order of a query as well as its content.
template <typename R, typename F>
QStringList pick(const QList<R>& records, F field) {
  QStringList out;
  for (const auto& r : records) out << field(r);
  return out;
}

// The tests share these rows, and their expected lists spell out names, order and counts. A row
// added to SetUp therefore changes the results of the searches with an empty text, the four cities
// counted after a replacement, and the two owners and two clients compared after a refused write.
class CatalogueQueries : public QueriesTest {
 protected:
  void SetUp() override {
    QueriesTest::SetUp();
    auto& h = helper();
    // Stored as Asunción, Luque, Ciudad del Este, Encarnación, which is not alphabetical. The
    // search for all cities expects Luque last, so it would fail if the rows came back in stored
    // order.
    for (const City& c : {City{"ASU", "Asunción"}, City{"LUQ", "Luque"}, City{"CDE", "Ciudad del Este"},
                          City{"ENC", "Encarnación"}})
      await(h.insertCity(c));
    // The two blanks in "Calle  Uno" are deliberate data: the client search for two blanks must
    // find Ana through them and nobody else. With a single blank here that case would return no
    // row.
    anaId =
        await(h.insertClient({std::nullopt, "Ana Pérez", "111", "Calle  Uno", "Luque", "0981", "ana@x.py"}));
    brunoId = await(
        h.insertClient({std::nullopt, "Bruno Díaz", "222", "Ruta 2", "Asunción", "0971", "bruno@x.py"}));
    // Luis goes in before María, and the duplicate e-mail test relies on it when it takes the
    // second owner of the list as María.
    await(h.insertOwner(
        {std::nullopt, "Luis Benítez", "333", "Av. Mcal. López", "Asunción", "021", "luis@x.py"}));
    await(h.insertOwner({std::nullopt, "María Ortiz", "444", "Calle 5", "Luque", "022", "maria@x.py"}));
    // The password is handed over in plain text. The test of the user lookups checks that what is
    // read back is different text that still verifies against it.
    await(h.insertUser({"jdoe", "Juan Doe", "secreta"}));
    await(h.insertConcept({std::nullopt, "Alquiler mensual", 10.0}));
    await(h.insertConcept({std::nullopt, "Comisión", 5.0}));
    await(h.insertPropertyType({std::nullopt, "Casa"}));
    await(h.insertPropertyType({std::nullopt, "Departamento"}));
    await(h.insertPropertyFeature({std::nullopt, "Piscina"}));
    await(h.insertPropertyFeature({std::nullopt, "Garaje"}));
  }
  // Ids given by the database, kept so that tests can address these two clients without assuming a
  // number.
  qint64 anaId = 0;
  qint64 brunoId = 0;
};

}  // namespace

// Wraps each search in a function of the same signature, search text in and one text column out,
// so that a single table can drive them all. Users and currencies are compared by their code, the
// others by name or description.
TEST_F(CatalogueQueries, SearchesOfEveryCatalogue) {
  auto& h = helper();
  using Lister = std::function<QStringList(const QString&)>;
  const Lister cities = [&](const QString& s) {
    return pick(await(h.getCities(s)), [](const City& c) { return c.descripcionciu; });
  };
  const Lister clients = [&](const QString& s) {
    return pick(await(h.getClients(s)), [](const Client& c) { return c.nombreap; });
  };
  const Lister owners = [&](const QString& s) {
    return pick(await(h.getOwners(s)), [](const Owner& o) { return o.nombreapellidoPro; });
  };
  const Lister users = [&](const QString& s) {
    return pick(await(h.getUsers(s)), [](const User& u) { return u.codigoUsu; });
  };
  const Lister monedas = [&](const QString& s) {
    return pick(await(h.getMonedas(s)), [](const Moneda& m) { return m.codigoMon; });
  };
  const Lister concepts = [&](const QString& s) {
    return pick(await(h.getConcepts(s)), [](const Concept& c) { return c.descripcionCon; });
  };
  const Lister types = [&](const QString& s) {
    return pick(await(h.getPropertyTypes(s)), [](const PropertyType& t) { return t.descripcionTipo; });
  };
  const Lister statuses = [&](const QString& s) {
    return pick(await(h.getPropertyStatuses(s)), [](const PropertyStatus& t) { return t.descripcionEst; });
  };
  const Lister features = [&](const QString& s) {
    return pick(await(h.getPropertyFeatures(s)), [](const PropertyFeature& t) { return t.descripcionCar; });
  };

  struct Case {
    const char* name;
    // A reference, not a copy: the function must outlive the table, which is why each one is a
    // named local above. A lambda written straight into a row would become a temporary that is
    // gone before the loop calls it.
    const Lister& list;
    QString search;
    QStringList expected;
  };
  // An empty search text returns all rows. Otherwise the text is matched anywhere in several
  // columns by the rules of SQLite's LIKE: % and _ are wildcards, so "B_uno" finds Bruno, and only
  // ASCII letters ignore case. "PéREZ" therefore finds "Pérez" while "PÉREZ" does not, because É
  // and é count as different letters. The "a" search leaves out only Luque, which has that letter
  // neither in its name nor in its code LUQ.
  const std::vector<Case> cases{
      {"cities: all, sorted by description",
       cities,
       "",
       {"Asunción", "Ciudad del Este", "Encarnación", "Luque"}},
      {"cities: letter a in description or code, either case",
       cities,
       "a",
       {"Asunción", "Ciudad del Este", "Encarnación"}},
      {"cities: by code", cities, "cde", {"Ciudad del Este"}},
      {"clients: all in stored order", clients, "", {"Ana Pérez", "Bruno Díaz"}},
      {"clients: by city", clients, "Asunción", {"Bruno Díaz"}},
      {"clients: by phone", clients, "0971", {"Bruno Díaz"}},
      {"clients: by e-mail", clients, "ana@", {"Ana Pérez"}},
      {"clients: blanks are searched, not trimmed", clients, "  ", {"Ana Pérez"}},
      {"clients: percent matches every row", clients, "%", {"Ana Pérez", "Bruno Díaz"}},
      {"clients: underscore matches one character", clients, "B_uno", {"Bruno Díaz"}},
      {"clients: ASCII letters ignore case", clients, "PéREZ", {"Ana Pérez"}},
      {"clients: accented letters keep their case", clients, "PÉREZ", {}},
      {"clients: quote in the text is only text", clients, "' OR 1=1 --", {}},
      {"owners: all", owners, "", {"Luis Benítez", "María Ortiz"}},
      {"owners: by city", owners, "luque", {"María Ortiz"}},
      {"owners: by document", owners, "333", {"Luis Benítez"}},
      {"users: all, with the seeded administrator", users, "", {"admin", "jdoe"}},
      {"users: by description", users, "DOE", {"jdoe"}},
      {"currencies: the ten seeded",
       monedas,
       "",
       {"USD", "EUR", "BRL", "MXN", "PYG", "ARS", "CLP", "COP", "PEN", "UYU"}},
      {"currencies: by description", monedas, "peso", {"MXN", "ARS", "CLP", "COP", "UYU"}},
      {"currencies: by code", monedas, "py", {"PYG"}},
      {"concepts: all", concepts, "", {"Alquiler mensual", "Comisión"}},
      {"concepts: by description", concepts, "COMI", {"Comisión"}},
      {"property types", types, "dep", {"Departamento"}},
      {"property statuses: the two seeded", statuses, "", {"En Venta", "En Alquiler"}},
      {"property statuses: by description", statuses, "ALQ", {"En Alquiler"}},
      {"property features", features, "", {"Piscina", "Garaje"}},
      {"property features: no match", features, "Ascensor", {}},
  };
  for (const auto& c : cases) {
    // The cases share one loop, so the trace is what names the failing one. EXPECT lets the
    // remaining cases run after a failure.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.list(c.search), c.expected);
  }
}

// Runs the same life cycle on nine catalogues: insert, update, read back, update of a missing key,
// delete, delete again. The functions of a row work on one record and depend on being called in
// that order.
TEST_F(CatalogueQueries, InsertUpdateDeletePatterns) {
  auto& h = helper();
  struct Case {
    const char* name;
    std::function<qint64()> insert;        // a new record
    std::function<int()> updateExisting;   // changes its description
    // Searches by something the update leaves in place, such as the code, the e-mail or the common
    // start of the description, so the record is found whether or not the update worked and the
    // comparison shows the difference.
    std::function<QString()> description;  // read back after the update
    QString changedTo;
    std::function<int()> updateMissing;
    std::function<int()> remove;  // the record, twice: 1 then 0
  };
  // Shared by reference with the functions below. An insert that gets a generated id stores it
  // here, and the update and delete of the same row read it when they are called, not when the
  // table is built. The next catalogue overwrites it, so one row has to be finished before another
  // begins.
  qint64 id = 0;
  const std::vector<Case> cases{
      {"cities",
       [&] {
         return await(h.insertCity({"PJC", "Pedro Juan"}));
       },
       [&] {
         return await(h.updateCity({"PJC", "Pedro Juan Caballero"}));
       },
       [&] { return await(h.getCities("PJC")).value(0).descripcionciu; }, "Pedro Juan Caballero",
       [&] {
         return await(h.updateCity({"XXX", "Nada"}));
       },
       [&] { return await(h.deleteCity("PJC")); }},
      {"clients",
       [&] {
         return id = await(h.insertClient({std::nullopt, "Eva", "9", "D", "C", "T", "eva@x"}));
       },
       [&] {
         // The e-mail stays the same on purpose: a record may keep its own address, although that
         // column refuses duplicates.
         return await(h.updateClient({id, "Eva Ruiz", "9", "D", "C", "T", "eva@x"}));
       },
       [&] { return await(h.getClientById(id))->nombreap; }, "Eva Ruiz",
       [&] {
         return await(h.updateClient({999, "X", "9", "D", "C", "T", "x@x"}));
       },
       [&] { return await(h.deleteClient(id)); }},
      {"owners",
       [&] {
         return id = await(h.insertOwner({std::nullopt, "Olga", "9", "D", "C", "T", "olga@x"}));
       },
       [&] {
         return await(h.updateOwner({id, "Olga Vera", "9", "D", "C", "T", "olga@x"}));
       },
       [&] { return await(h.getOwners("olga@x")).value(0).nombreapellidoPro; }, "Olga Vera",
       [&] {
         // No id at all instead of an unknown one: the update must then match no row and report 0,
         // not fail and not touch another owner.
         return await(h.updateOwner({std::nullopt, "X", "9", "D", "C", "T", "x@x"}));
       },
       [&] { return await(h.deleteOwner(id)); }},
      {"currencies",
       [&] {
         return await(h.insertMoneda({"BOB", "Boliviano"}));
       },
       [&] {
         return await(h.updateMoneda({"BOB", "Peso boliviano"}));
       },
       [&] { return await(h.getMonedas("BOB")).value(0).descripcionMon; }, "Peso boliviano",
       [&] {
         return await(h.updateMoneda({"XXX", "Nada"}));
       },
       [&] { return await(h.deleteMoneda("BOB")); }},
      {"concepts",
       [&] {
         return id = await(h.insertConcept({std::nullopt, "Expensas", 0.0}));
       },
       [&] {
         return await(h.updateConcept({id, "Expensas comunes", 10.0}));
       },
       [&] { return await(h.getConcepts("Expensas")).value(0).descripcionCon; }, "Expensas comunes",
       [&] {
         return await(h.updateConcept({999, "X", 0.0}));
       },
       [&] { return await(h.deleteConcept(id)); }},
      {"property types",
       [&] {
         return id = await(h.insertPropertyType({std::nullopt, "Terreno"}));
       },
       [&] {
         return await(h.updatePropertyType({id, "Terreno baldío"}));
       },
       [&] { return await(h.getPropertyTypes("Terreno")).value(0).descripcionTipo; }, "Terreno baldío",
       [&] {
         return await(h.updatePropertyType({999, "X"}));
       },
       [&] { return await(h.deletePropertyType(id)); }},
      {"property statuses",
       [&] {
         return id = await(h.insertPropertyStatus({std::nullopt, "Vendido"}));
       },
       [&] {
         // "Vendid" is the part that "Vendido" and "Vendida" have in common, so the search below
         // finds the record under either text.
         return await(h.updatePropertyStatus({id, "Vendida"}));
       },
       [&] { return await(h.getPropertyStatuses("Vendid")).value(0).descripcionEst; }, "Vendida",
       [&] {
         return await(h.updatePropertyStatus({999, "X"}));
       },
       [&] { return await(h.deletePropertyStatus(id)); }},
      {"property features",
       [&] {
         return id = await(h.insertPropertyFeature({std::nullopt, "Quincho"}));
       },
       [&] {
         return await(h.updatePropertyFeature({id, "Quincho techado"}));
       },
       [&] { return await(h.getPropertyFeatures("Quincho")).value(0).descripcionCar; }, "Quincho techado",
       [&] {
         return await(h.updatePropertyFeature({999, "X"}));
       },
       [&] { return await(h.deletePropertyFeature(id)); }},
      {"users",
       [&] {
         return await(h.insertUser({"ana", "Ana", "clave"}));
       },
       [&] {
         // Sends a new password along with the description. Only the description is read back
         // here; the effect on the login is checked in the test of the user lookups.
         return await(h.updateUser({"ana", "Ana María", "clave2"}));
       },
       [&] { return await(h.getUserByCodigoUsu("ana"))->descripcionUsu; }, "Ana María",
       [&] {
         return await(h.updateUser({"nadie", "X", "y"}));
       },
       [&] { return await(h.deleteUser("ana")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds for the catalogues keyed by a text code as well: their insert also has to report a
    // positive number.
    EXPECT_GT(c.insert(), 0);
    EXPECT_EQ(c.updateExisting(), 1);
    EXPECT_EQ(c.description(), c.changedTo);
    // A missing key is no error for an update, just zero changed rows, and callers can tell the
    // two outcomes apart by this count.
    EXPECT_EQ(c.updateMissing(), 0);
    EXPECT_EQ(c.remove(), 1);
    // The second delete finds nothing, which proves that the first one removed the row and that
    // repeating it is harmless.
    EXPECT_EQ(c.remove(), 0);
  }
}

// Inserting a code that is already stored overwrites the record and raises no error. A caller that
// must not overwrite has to look the code up first.
TEST_F(CatalogueQueries, InsertOfAnExistingKeyReplacesTheRow) {
  auto& h = helper();
  await(h.insertCity({"LUQ", "Luque (Central)"}));
  EXPECT_EQ(pick(await(h.getCities("LUQ")), [](const City& c) { return c.descripcionciu; }),
            QStringList{"Luque (Central)"});
  // Still the four cities of SetUp: the row was replaced, not added beside the old one.
  EXPECT_EQ(await(h.getCities()).size(), 4);
}

// For concepts the description acts as a second key. An insert with a known description removes
// the old row and stores a new one under a new id, so an id remembered from before no longer finds
// the concept.
TEST_F(CatalogueQueries, ConceptWithAnExistingDescriptionReplacesIt) {
  auto& h = helper();
  const auto before = await(h.getConcepts("Comisión"));
  ASSERT_EQ(before.size(), 1);
  const qint64 newId = await(h.insertConcept({std::nullopt, "Comisión", 7.5}));
  const auto after = await(h.getConcepts("Comisión"));
  ASSERT_EQ(after.size(), 1);
  EXPECT_EQ(after[0].id, newId);
  EXPECT_NE(after[0].id, before[0].id);
  // The 5.0 given in SetUp is gone: the values of the new record win.
  EXPECT_EQ(after[0].impuesto, 7.5);
}

// Unlike a repeated city code or concept description, a repeated e-mail must be refused. Replacing
// here would silently delete another person's record, so the test compares both tables before and
// after.
TEST_F(CatalogueQueries, DuplicateEmailIsRefusedAndTheOtherRecordStays) {
  auto& h = helper();
  const auto ownersBefore = await(h.getOwners(""));
  const auto clientsBefore = await(h.getClients());

  struct Case {
    const char* name;
    // Inserts yield a qint64 and updates an int, so the continuations drop the value to give all
    // four the same type. An exception skips the continuation and passes on through the resulting
    // future, where errorOf can still see it.
    std::function<QFuture<void>()> write;
  };
  // The second owner in stored order, María. Her update below tries to take over the address of
  // Luis.
  const qint64 mariaId = *ownersBefore[1].id;
  const std::vector<Case> cases{
      {"new owner",
       [&] {
         return h.insertOwner({std::nullopt, "Otro", "5", "D", "C", "T", "luis@x.py"}).then([](qint64) {});
       }},
      {"owner update",
       [&] {
         return h.updateOwner({mariaId, "María", "444", "D", "C", "T", "luis@x.py"}).then([](int) {});
       }},
      {"new client",
       [&] {
         return h.insertClient({std::nullopt, "Otro", "5", "D", "C", "T", "ana@x.py"}).then([](qint64) {});
       }},
      {"client update",
       [&] {
         return h.updateClient({brunoId, "Bruno", "2", "D", "C", "T", "ana@x.py"}).then([](int) {});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The write starts only here, inside the loop, so each failure is reported under its own
    // trace.
    EXPECT_TRUE(errorOf(c.write()).contains("UNIQUE constraint failed"));
  }
  const auto ownersAfter = await(h.getOwners(""));
  const auto clientsAfter = await(h.getClients());
  // ASSERT, because the loop below indexes two entries of each list and must not run on shorter
  // ones.
  ASSERT_EQ(ownersAfter.size(), 2);
  ASSERT_EQ(clientsAfter.size(), 2);
  for (int i = 0; i < 2; ++i) {
    // Comparing whole maps covers all mapped fields: a refused update must not leave the new name
    // or address behind, and the record that owns the e-mail must be intact.
    EXPECT_EQ(ownersAfter[i].toMap(), ownersBefore[i].toMap());
    EXPECT_EQ(clientsAfter[i].toMap(), clientsBefore[i].toMap());
  }
}

TEST_F(CatalogueQueries, ClientByIdAndMissingOne) {
  auto& h = helper();
  const auto ana = await(h.getClientById(anaId));
  // Stops the test before the optional is dereferenced. A missing id gives an empty optional, not
  // an exception.
  ASSERT_TRUE(ana.has_value());
  EXPECT_EQ(ana->email, "ana@x.py");
  EXPECT_FALSE(await(h.getClientById(9999)).has_value());
}

TEST_F(CatalogueQueries, UsersStoreOnlyTheHashAndTheLookupIsExact) {
  auto& h = helper();
  const auto jdoe = await(h.getUserByCodigoUsu("jdoe"));
  ASSERT_TRUE(jdoe.has_value());
  EXPECT_NE(jdoe->password, "secreta");
  EXPECT_TRUE(password::verify(jdoe->password, "secreta"));
  // The lookup by code wants the whole code in the same case, unlike the search of the user list,
  // where "DOE" finds jdoe. Neither other capitals nor the beginning of a code may match.
  EXPECT_FALSE(await(h.getUserByCodigoUsu("ADMIN")).has_value());
  EXPECT_FALSE(await(h.getUserByCodigoUsu("jdo")).has_value());

  struct Case {
    const char* code;
    const char* typed;
    bool admitted;
  };
  // Code and password both have to match exactly: a capital in the code or a trailing blank in the
  // password is enough to be turned away, and an unknown code gives an empty result like a wrong
  // password does.
  for (const Case& c :
       {Case{"admin", "597", true}, Case{"admin", "598", false}, Case{"Admin", "597", false},
        Case{"jdoe", "secreta", true}, Case{"jdoe", "secreta ", false}, Case{"nadie", "", false}}) {
    SCOPED_TRACE(std::string(c.code) + "/" + c.typed);
    const auto user = await(h.getUserByCredentials(c.code, c.typed));
    EXPECT_EQ(user.has_value(), c.admitted);
    if (user) {
      EXPECT_EQ(user->codigoUsu, c.code);
    }
  }

  // The update takes plain text again and has to hash it: if it were stored as typed, the new
  // password would not verify, and if it were ignored, the old one would still work.
  await(h.updateUser({"jdoe", "Juan Doe", "nueva"}));
  EXPECT_FALSE(await(h.getUserByCredentials("jdoe", "secreta")).has_value());
  EXPECT_TRUE(await(h.getUserByCredentials("jdoe", "nueva")).has_value());
}

TEST_F(CatalogueQueries, CountsOnEmptyAndFilledTables) {
  auto& h = helper();
  // Clears the rows of SetUp and those a new database brings along, so that the counts start at
  // zero. Properties, invoices and operations need no clearing, as nothing has been stored there
  // yet.
  exec("DELETE FROM clients");
  exec("DELETE FROM owners");
  exec("DELETE FROM moneda");
  exec("DELETE FROM concepts");
  exec("DELETE FROM propertytyp");
  exec("DELETE FROM propertysta");
  struct Case {
    const char* name;
    std::function<QFuture<qint64>()> count;
    const char* table;
  };
  const std::vector<Case> cases{
      {"properties", [&] { return h.getPropertyCount(); }, "properties"},
      {"clients", [&] { return h.getClientCount(); }, "clients"},
      {"owners", [&] { return h.getOwnerCount(); }, "owners"},
      {"invoices", [&] { return h.getFacturaCount(); }, "facturacioncab"},
      {"operations", [&] { return h.getOperacionCount(); }, "operacionescab"},
      {"currencies", [&] { return h.getMonedaCount(); }, "moneda"},
      {"concepts", [&] { return h.getConceptCount(); }, "concepts"},
      {"property types", [&] { return h.getPropertyTypeCount(); }, "propertytyp"},
      {"property statuses", [&] { return h.getPropertyStatusCount(); }, "propertysta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(await(c.count()), 0);
  }
  exec(
      "INSERT INTO clients (nombreap, nrodocumento, direccion, ciudad, telefono, email) VALUES "
      "('a','1','d','c','t','a@'), ('b','2','d','c','t','b@')");
  exec(
      "INSERT INTO facturacioncab (fechafac, tipofac, clienteid, moneda, totalfac) VALUES "
      "('01/01/2025','Contado',1,'USD',10), ('02/01/2025','Credito',1,'USD',20), "
      "('03/01/2025','Contado',2,'PYG',5)");
  exec(
      "INSERT INTO properties (descripcionIn, tipoIn, estadoIn, direccionIn, ciudadIn, superficiet) VALUES "
      "('p','Casa','En Venta','d','c',1)");
  // Four different numbers, 2, 3, 1 and 0, so a count that reads the wrong one of these tables
  // shows up.
  EXPECT_EQ(await(h.getClientCount()), 2);
  EXPECT_EQ(await(h.getFacturaCount()), 3);
  EXPECT_EQ(await(h.getPropertyCount()), 1);
  EXPECT_EQ(await(h.getOperacionCount()), 0);
}

TEST_F(CatalogueQueries, PropertiesCountByStatus) {
  auto& h = helper();
  // The result is built from the properties, not from the status catalogue: two statuses exist
  // already, but without properties neither appears, not even with a zero.
  EXPECT_TRUE(await(h.getPropertiesCountByStatusGrouped()).isEmpty());
  const auto add = [&](const char* status) {
    await(h.insertProperty({std::nullopt, "p", "Casa", status, "d", "Luque", 1, 0, 0, 0, "USD"}));
  };
  add("En Venta");
  add("En Alquiler");
  add("En Venta");
  const auto counts = await(h.getPropertiesCountByStatusGrouped());
  EXPECT_EQ(counts.size(), 2);
  EXPECT_EQ(counts.value("En Venta"), 2);
  EXPECT_EQ(counts.value("En Alquiler"), 1);

  // A status that properties use can go; their status text stays.
  const auto statuses = await(h.getPropertyStatuses("En Venta"));
  ASSERT_EQ(statuses.size(), 1);
  // Properties hold the status as text, so removing the catalogue row succeeds and the count of 2
  // below is unaffected.
  EXPECT_EQ(await(h.deletePropertyStatus(*statuses[0].codigoEst)), 1);
  EXPECT_EQ(await(h.getPropertiesCountByStatusGrouped()).value("En Venta"), 2);
}

TEST_F(CatalogueQueries, MalformedRowFailsTheListWithATypeError) {
  // SQLite keeps a text that it cannot convert to a number as text, so 'mucho' can end up in a
  // numeric field. Reading must then fail the whole list with RecordTypeError; dropping the row or
  // turning it into 0 would hide the damage.
  exec(
      "INSERT INTO properties (descripcionIn, tipoIn, estadoIn, direccionIn, ciudadIn, superficiet, "
      "valortasa) "
      "VALUES ('p','Casa','En Venta','d','c',1,'mucho')");
  EXPECT_THROW(await(helper().getProperties()), RecordTypeError);
}
