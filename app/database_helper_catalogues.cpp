// Queries of the catalogue tables: users, cities, clients, owners,
// currencies, concepts, property types, statuses and features, and the
// record counts.
#include "database_helper.h"
#include "database_helper_patterns.h"
#include "utils/password_hash.h"

using db::Conflict;
using db::Executor;
using namespace dbpatterns;

namespace {

// The user's map with the password as typed replaced by its one-way hash.
// Runs on the database thread (hashing is slow on purpose).
QVariantMap hashedUserMap(const User& user) {
  // QMap::insert overwrites the value under an existing key, so the hash takes the place of what
  // toMap put under "password"; the key here must stay the same as the one toMap uses. The record
  // has to carry the password as typed: a user read back from the table holds the stored hash in
  // that field, and passing it on would store a hash of the hash, which the typed password no
  // longer matches.
  QVariantMap values = user.toMap();
  values.insert(QStringLiteral("password"), password::hash(user.password));
  return values;
}

}  // namespace

// --- users ---

QFuture<QList<User>> DatabaseHelper::getUsers(const QString& search) {
  // The text is captured by value because the job may run after this method has returned, when the
  // caller's string can be gone.
  return run([search](Executor& ex) {
    // The helper is given no count of searched columns, just the clause: two placeholders here,
    // six for clients, one for concepts. Another searched column is another "OR column LIKE ?" in
    // the clause.
    return listWithSearch<User>(ex, "users", search, "codigoUsu LIKE ? OR descripcionUsu LIKE ?");
  });
}

namespace {

// Takes the executor rather than returning a future, so that a job already running on the database
// thread can use it as one of its steps. Waiting there for getUserByCodigoUsu's future instead
// would block the very thread that has to produce it.
std::optional<User> userByCode(Executor& ex, const QString& codigoUsu) {
  return firstOf<User>(ex.query("users", db::Query().where("codigoUsu = ?", {codigoUsu}).limit(1)));
}

}  // namespace

QFuture<std::optional<User>> DatabaseHelper::getUserByCodigoUsu(const QString& codigoUsu) {
  return run([codigoUsu](Executor& ex) { return userByCode(ex, codigoUsu); });
}

// The slow hash check runs on the database thread too, never on the caller's.
QFuture<std::optional<User>> DatabaseHelper::getUserByCredentials(const QString& codigoUsu,
                                                                  const QString& typedPassword) {
  // The return type is spelled out because the two returns differ in type (an optional user and
  // std::nullopt), which a lambda cannot deduce by itself.
  return run([codigoUsu, typedPassword](Executor& ex) -> std::optional<User> {
    auto user = userByCode(ex, codigoUsu);
    // The test for a found user must come first, since user->password may not be read on an empty
    // optional. The stored hash is the first argument and the typed text the second.
    if (user && password::verify(user->password, typedPassword)) return user;
    // An unknown code and a wrong password both end here, so the caller gets the same empty result
    // and no error for either.
    return std::nullopt;
  });
}

// Does not go through insertRow as the other tables do: its map is built in the caller's thread,
// and the slow hash would then run there. Here the map is built inside the job.
QFuture<qint64> DatabaseHelper::insertUser(const User& user) {
  return run([user](Executor& ex) { return ex.insert("users", hashedUserMap(user), Conflict::Replace); });
}

QFuture<int> DatabaseHelper::updateUser(const User& user) {
  return run([user](Executor& ex) {
    // The row is found by the code in the record itself, so this cannot rename a user: with a code
    // that no row has, nothing changes and the result is 0, not an error.
    return ex.update("users", hashedUserMap(user), "codigoUsu = ?", {user.codigoUsu});
  });
}

QFuture<int> DatabaseHelper::deleteUser(const QString& codigoUsu) {
  return removeRows(*this, "users", "codigoUsu = ?", {codigoUsu});
}

// --- cities ---

QFuture<QList<City>> DatabaseHelper::getCities(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    // The last argument is the sort order. The other lists in this section pass none, so their
    // callers cannot rely on an order.
    return listWithSearch<City>(ex, "cities", searchQuery, "descripcionciu LIKE ? OR codigociu LIKE ?",
                                "descripcionciu ASC");
  });
}

QFuture<qint64> DatabaseHelper::insertCity(const City& city) {
  // toMap runs at once on the calling thread, so later changes to the caller's record do not reach
  // the queued insert.
  return insertRow(*this, "cities", city.toMap(), Conflict::Replace);
}

QFuture<int> DatabaseHelper::updateCity(const City& city) {
  return updateRows(*this, "cities", city.toMap(), "codigociu = ?", {city.codigociu});
}

QFuture<int> DatabaseHelper::deleteCity(const QString& codigociu) {
  return removeRows(*this, "cities", "codigociu = ?", {codigociu});
}

// --- clients ---

namespace {
// Shared by getClients and getClientRows, so both find the same rows for the same text. In SQL,
// LIKE on a null column gives null, which does not spoil the OR: a client without an e-mail is
// still found by name.
const char* const kClientSearch =
    "nombreap LIKE ? OR nrodocumento LIKE ? OR direccion LIKE ? OR ciudad LIKE ? OR email LIKE ? OR telefono "
    "LIKE ?";
// Shared by getOwners and getOwnerRows, which must select the same rows.
const char* const kOwnerSearch =
    "nombreapellidoPro LIKE ? OR nrodocumentoPro LIKE ? OR direccionPro LIKE ? OR ciudadPro LIKE ? OR "
    "telefonoPro LIKE ? OR emailPro LIKE ?";

// A list's rows packed, shared by the screen that keeps them.
QFuture<std::shared_ptr<const PackedRows>> packedList(DatabaseHelper& h, const char* table,
                                                      const QString& search, const char* where) {
  // The copy covers the search text, but for table and where just the pointers, which are read
  // when the job runs. Both must therefore outlive the call, as string literals and the constants
  // above do; a pointer into a temporary string would dangle.
  return h.run([=](Executor& ex) {
    return std::make_shared<const PackedRows>(packedWithSearch(ex, table, search, where));
  });
}
}  // namespace

QFuture<QList<Client>> DatabaseHelper::getClients(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    return listWithSearch<Client>(ex, "clients", searchQuery, kClientSearch);
  });
}

QFuture<std::shared_ptr<const PackedRows>> DatabaseHelper::getClientRows(const QString& searchQuery) {
  return packedList(*this, "clients", searchQuery, kClientSearch);
}

QFuture<std::optional<Client>> DatabaseHelper::getClientById(qint64 id) {
  // An id that no row has gives an empty optional, not a failure.
  return run(
      [id](Executor& ex) { return firstOf<Client>(ex.query("clients", db::Query().where("id = ?", {id}))); });
}

// A plain insert: a client whose e-mail another client has fails with
// SQLite's UNIQUE constraint error and leaves that client as it was.
QFuture<qint64> DatabaseHelper::insertClient(const Client& client) {
  return insertRow(*this, "clients", client.toMap(), Conflict::None);
}

QFuture<int> DatabaseHelper::updateClient(const Client& client) {
  // If the id binds as null, "id = ?" is true for no row in SQL, so the update changes nothing and
  // gives 0. The same holds for the other updates that bind their key through orNull.
  return updateRows(*this, "clients", client.toMap(), "id = ?", {fields::orNull(client.id)});
}

// No check for operations of this client comes first; the operation queries give null client keys
// when the client is missing.
QFuture<int> DatabaseHelper::deleteClient(qint64 id) { return removeRows(*this, "clients", "id = ?", {id}); }

// COUNT(*) without GROUP BY yields one row even for an empty table, so the count is then 0.
QFuture<qint64> DatabaseHelper::getClientCount() { return countRows(*this, "SELECT COUNT(*) FROM clients"); }

// --- owners ---

QFuture<QList<Owner>> DatabaseHelper::getOwners(const QString& search) {
  return run([search](Executor& ex) { return listWithSearch<Owner>(ex, "owners", search, kOwnerSearch); });
}

QFuture<std::shared_ptr<const PackedRows>> DatabaseHelper::getOwnerRows(const QString& search) {
  return packedList(*this, "owners", search, kOwnerSearch);
}

// A plain insert, like insertClient: a duplicate e-mail is refused.
QFuture<qint64> DatabaseHelper::insertOwner(const Owner& owner) {
  return insertRow(*this, "owners", owner.toMap(), Conflict::None);
}

QFuture<int> DatabaseHelper::updateOwner(const Owner& owner) {
  return updateRows(*this, "owners", owner.toMap(), "id = ?", {fields::orNull(owner.id)});
}

QFuture<int> DatabaseHelper::deleteOwner(qint64 id) { return removeRows(*this, "owners", "id = ?", {id}); }

QFuture<qint64> DatabaseHelper::getOwnerCount() { return countRows(*this, "SELECT COUNT(*) FROM owners"); }

// --- currencies ---

QFuture<QList<Moneda>> DatabaseHelper::getMonedas(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    return listWithSearch<Moneda>(ex, "moneda", searchQuery, "codigoMon LIKE ? OR descripcionMon LIKE ?");
  });
}

QFuture<qint64> DatabaseHelper::insertMoneda(const Moneda& moneda) {
  return insertRow(*this, "moneda", moneda.toMap(), Conflict::Replace);
}

QFuture<int> DatabaseHelper::updateMoneda(const Moneda& moneda) {
  return updateRows(*this, "moneda", moneda.toMap(), "codigoMon = ?", {moneda.codigoMon});
}

QFuture<int> DatabaseHelper::deleteMoneda(const QString& codigoMon) {
  return removeRows(*this, "moneda", "codigoMon = ?", {codigoMon});
}

QFuture<qint64> DatabaseHelper::getMonedaCount() { return countRows(*this, "SELECT COUNT(*) FROM moneda"); }

// --- concepts ---

QFuture<QList<Concept>> DatabaseHelper::getConcepts(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    return listWithSearch<Concept>(ex, "concepts", searchQuery, "descripcionCon LIKE ?");
  });
}

// The replace rule also replaces a concept with the same description: that
// row goes and the new one takes a new id and the new tax.
QFuture<qint64> DatabaseHelper::insertConcept(const Concept& item) {
  return insertRow(*this, "concepts", item.toMap(), Conflict::Replace);
}

QFuture<int> DatabaseHelper::updateConcept(const Concept& item) {
  // Keeps the row's id, whereas insertConcept with an existing description gives the concept a new
  // one. A change to a concept that other rows refer to by id belongs here.
  return updateRows(*this, "concepts", item.toMap(), "id = ?", {fields::orNull(item.id)});
}

QFuture<int> DatabaseHelper::deleteConcept(qint64 id) {
  return removeRows(*this, "concepts", "id = ?", {id});
}

QFuture<qint64> DatabaseHelper::getConceptCount() {
  return countRows(*this, "SELECT COUNT(*) FROM concepts");
}

// --- property types, statuses and features ---

QFuture<QList<PropertyType>> DatabaseHelper::getPropertyTypes(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    return listWithSearch<PropertyType>(ex, "propertytyp", searchQuery, "descripcionTipo LIKE ?");
  });
}

QFuture<qint64> DatabaseHelper::insertPropertyType(const PropertyType& type) {
  return insertRow(*this, "propertytyp", type.toMap(), Conflict::Replace);
}

QFuture<int> DatabaseHelper::updatePropertyType(const PropertyType& type) {
  return updateRows(*this, "propertytyp", type.toMap(), "codigoTyp = ?", {fields::orNull(type.codigoTyp)});
}

QFuture<int> DatabaseHelper::deletePropertyType(qint64 codigoTyp) {
  return removeRows(*this, "propertytyp", "codigoTyp = ?", {codigoTyp});
}

QFuture<qint64> DatabaseHelper::getPropertyTypeCount() {
  return countRows(*this, "SELECT COUNT(*) FROM propertytyp");
}

QFuture<QList<PropertyStatus>> DatabaseHelper::getPropertyStatuses(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    return listWithSearch<PropertyStatus>(ex, "propertysta", searchQuery, "descripcionEst LIKE ?");
  });
}

QFuture<qint64> DatabaseHelper::insertPropertyStatus(const PropertyStatus& status) {
  return insertRow(*this, "propertysta", status.toMap(), Conflict::Replace);
}

QFuture<int> DatabaseHelper::updatePropertyStatus(const PropertyStatus& status) {
  return updateRows(*this, "propertysta", status.toMap(), "codigoEst = ?",
                    {fields::orNull(status.codigoEst)});
}

QFuture<int> DatabaseHelper::deletePropertyStatus(qint64 codigoEst) {
  return removeRows(*this, "propertysta", "codigoEst = ?", {codigoEst});
}

QFuture<qint64> DatabaseHelper::getPropertyStatusCount() {
  return countRows(*this, "SELECT COUNT(*) FROM propertysta");
}

QFuture<QList<PropertyFeature>> DatabaseHelper::getPropertyFeatures(const QString& searchQuery) {
  return run([searchQuery](Executor& ex) {
    return listWithSearch<PropertyFeature>(ex, "propertyfea", searchQuery, "descripcionCar LIKE ?");
  });
}

QFuture<qint64> DatabaseHelper::insertPropertyFeature(const PropertyFeature& feature) {
  return insertRow(*this, "propertyfea", feature.toMap(), Conflict::Replace);
}

QFuture<int> DatabaseHelper::updatePropertyFeature(const PropertyFeature& feature) {
  return updateRows(*this, "propertyfea", feature.toMap(), "codigoCar = ?",
                    {fields::orNull(feature.codigoCar)});
}

QFuture<int> DatabaseHelper::deletePropertyFeature(qint64 codigoCar) {
  return removeRows(*this, "propertyfea", "codigoCar = ?", {codigoCar});
}

// --- counts of the record counters and the dashboard ---

QFuture<qint64> DatabaseHelper::getPropertyCount() {
  return countRows(*this, "SELECT COUNT(*) FROM properties");
}

QFuture<qint64> DatabaseHelper::getFacturaCount() {
  // Counts invoice headers, not lines: an invoice with five lines adds 1.
  return countRows(*this, "SELECT COUNT(*) FROM facturacioncab");
}

QFuture<qint64> DatabaseHelper::getOperacionCount() {
  // Counts operation headers; their property rows and instalments lie in other tables and do not
  // add to it.
  return countRows(*this, "SELECT COUNT(*) FROM operacionescab");
}

QFuture<QMap<QString, qint64>> DatabaseHelper::getPropertiesCountByStatusGrouped() {
  // Groups by the status text held in the properties themselves and does not read propertysta. A
  // status that no property has is therefore absent from the map rather than present with 0.
  return run([](Executor& ex) {
    QMap<QString, qint64> out;
    // The alias gives the count column the name that the loop looks up; without it
    // row.value("count") would find nothing and each number would read as 0. Properties with
    // statuses A, A and B give two rows, and so the map A to 2, B to 1.
    const auto rows = ex.rawQuery("SELECT estadoIn, COUNT(*) as count FROM properties GROUP BY estadoIn");
    for (const auto& row : rows)
      out.insert(row.value("estadoIn").toString(), row.value("count").toLongLong());
    return out;
  });
}
