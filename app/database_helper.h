// DatabaseHelper: the one object through which the application reaches its
// data (the SQLite file "zeruze.db", schema version 22).
//
// Thread rules:
// - Every operation is asynchronous and returns a QFuture; the SQL work runs
//   on the database thread (db/sqlite_database.h), in the order asked for.
//   A screen continues with ui::on(this, future).then(...) and reports
//   failures with .onFailed([](const db::DatabaseError& e) { ... e.message() ... })
//   (utils/ui_future.h; never QFuture::then(this, ...): see there why).
//   Nothing here blocks the calling thread; never wait on these futures on
//   the user-interface thread.
// - The member functions may be called from any thread; the few members of
//   state (path, cached database, restore gate) are guarded by a mutex.
// - Continuations without a context object run on the database thread.
// - While a restore replaces the file, every caller of database() (and so of
//   run() and every query) waits until the database is open again.
// - Failures are never shown here: SQLite's error passes unchanged to the caller.
#pragma once

#include <QFuture>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PackedRows;

#include "database_events.h"
#include "db/database_error.h"
#include "db/restore_gate.h"
#include "db/sqlite_database.h"
#include "utils/ui_future.h"

// --- record types (includes for the query sections below) ---
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QVariantMap>

#include "ciudades/city_model.h"
#include "clientes/client_model.h"
#include "clientes/factura_row.h"
#include "clientes/facturacion_cab_model.h"
#include "clientes/facturacion_det_model.h"
#include "configuraciones/empresa_model.h"
#include "configuraciones/moneda_model.h"
#include "configuraciones/user_model.h"
#include "inmuebles/owner_model.h"
#include "inmuebles/property_feature_model.h"
#include "inmuebles/property_image_model.h"
#include "inmuebles/property_model.h"
#include "inmuebles/property_property_feature_model.h"
#include "inmuebles/property_property_owner_model.h"
#include "inmuebles/property_status_model.h"
#include "inmuebles/property_type_model.h"
#include "operaciones/concept_model.h"
#include "operaciones/ope_cuota_model.h"
#include "operaciones/operacion_cab_model.h"
#include "operaciones/operacion_det_model.h"
// --- end of record types ---

class DatabaseHelper {
 public:
  static constexpr int kVersion = 22;
  static constexpr const char* kFileName = "zeruze.db";

  // The shared instance, made at its first use; it lives until the process ends.
  static DatabaseHelper& instance();

  DatabaseHelper(const DatabaseHelper&) = delete;
  DatabaseHelper& operator=(const DatabaseHelper&) = delete;

  // The open database: waits for a running restore, returns the cached
  // database when it is open, else opens the file and caches it.
  QFuture<db::Database> database();

  // Sets the file's path and opens it at once (create or upgrade to version
  // 22, then the self-repair); the result becomes the cached database.
  QFuture<void> initDb(const QString& path);

  // The path set by initDb, else "zeruze.db" in the documents folder. Never
  // opens the database.
  QString getDatabasePath() const;

  // Forgets the cached database and closes it. Never fails.
  QFuture<void> closeDatabase();

  // Forgets the path set by initDb and the cached database (close it first):
  // the next use opens the default file, as in a new process.
  void useDefaultPath();

  // PRAGMA wal_checkpoint(FULL) on the database. Never fails.
  QFuture<void> checkpoint();

  // Runs fn(db::Executor&) on the database thread against the database of
  // the accessor; the future carries fn's result or its exception.
  template <typename F>
  auto run(F fn) -> QFuture<std::invoke_result_t<F&, db::Executor&>>;

  // As run, inside one transaction (rolled back when fn throws).
  template <typename F>
  auto transaction(F fn) -> QFuture<std::invoke_result_t<F&, db::Executor&>> {
    return run([fn](db::Executor& ex) mutable { return ex.transaction(fn); });
  }

  // The options every opening of the file uses: version 22 with the create,
  // upgrade and open callbacks below.
  static db::OpenOptions openOptions();

  // --- catalogue queries (database_helper_catalogues.cpp) ---
  // Lists with search: with a non-empty text (not trimmed), the rows whose
  // searched columns contain it (LIKE, "%" and "_" keep their meaning);
  // otherwise the whole table. Inserts return the new row id, updates and
  // deletes the rows changed. SQLite's errors pass to the caller unchanged.
  QFuture<QList<User>> getUsers(const QString& search);
  QFuture<std::optional<User>> getUserByCodigoUsu(const QString& codigoUsu);
  // The user whose code is exactly `codigoUsu` when `typedPassword` matches
  // its stored hash, else none. The slow hash check runs off the calling thread.
  QFuture<std::optional<User>> getUserByCredentials(const QString& codigoUsu, const QString& typedPassword);
  // Both store the one-way hash of the password as typed in the record.
  QFuture<qint64> insertUser(const User& user);
  QFuture<int> updateUser(const User& user);
  QFuture<int> deleteUser(const QString& codigoUsu);

  // Sorted by description.
  QFuture<QList<City>> getCities(const QString& searchQuery = {});
  QFuture<qint64> insertCity(const City& city);
  QFuture<int> updateCity(const City& city);
  QFuture<int> deleteCity(const QString& codigociu);

  QFuture<QList<Client>> getClients(const QString& searchQuery = {});
  // The same rows packed, for the client list (Client::fromMap reads a row).
  QFuture<std::shared_ptr<const PackedRows>> getClientRows(const QString& searchQuery = {});
  QFuture<std::optional<Client>> getClientById(qint64 id);
  // Fails with "UNIQUE constraint failed" when another client has the e-mail.
  QFuture<qint64> insertClient(const Client& client);
  QFuture<int> updateClient(const Client& client);
  QFuture<int> deleteClient(qint64 id);
  QFuture<qint64> getClientCount();

  QFuture<QList<Owner>> getOwners(const QString& search);
  // The same rows packed, for the owner list (Owner::fromMap reads a row).
  QFuture<std::shared_ptr<const PackedRows>> getOwnerRows(const QString& search);
  // Fails with "UNIQUE constraint failed" when another owner has the e-mail.
  QFuture<qint64> insertOwner(const Owner& owner);
  QFuture<int> updateOwner(const Owner& owner);
  QFuture<int> deleteOwner(qint64 id);
  QFuture<qint64> getOwnerCount();

  QFuture<QList<Moneda>> getMonedas(const QString& searchQuery = {});
  QFuture<qint64> insertMoneda(const Moneda& moneda);
  QFuture<int> updateMoneda(const Moneda& moneda);
  QFuture<int> deleteMoneda(const QString& codigoMon);
  QFuture<qint64> getMonedaCount();

  QFuture<QList<Concept>> getConcepts(const QString& searchQuery = {});
  // A concept with the same description is replaced (new id, new tax).
  QFuture<qint64> insertConcept(const Concept& item);
  QFuture<int> updateConcept(const Concept& item);
  QFuture<int> deleteConcept(qint64 id);
  QFuture<qint64> getConceptCount();

  QFuture<QList<PropertyType>> getPropertyTypes(const QString& searchQuery = {});
  QFuture<qint64> insertPropertyType(const PropertyType& type);
  QFuture<int> updatePropertyType(const PropertyType& type);
  QFuture<int> deletePropertyType(qint64 codigoTyp);
  QFuture<qint64> getPropertyTypeCount();

  QFuture<QList<PropertyStatus>> getPropertyStatuses(const QString& searchQuery = {});
  QFuture<qint64> insertPropertyStatus(const PropertyStatus& status);
  QFuture<int> updatePropertyStatus(const PropertyStatus& status);
  QFuture<int> deletePropertyStatus(qint64 codigoEst);
  QFuture<qint64> getPropertyStatusCount();

  QFuture<QList<PropertyFeature>> getPropertyFeatures(const QString& searchQuery = {});
  QFuture<qint64> insertPropertyFeature(const PropertyFeature& feature);
  QFuture<int> updatePropertyFeature(const PropertyFeature& feature);
  QFuture<int> deletePropertyFeature(qint64 codigoCar);

  // Record counts of the counters and the dashboard.
  QFuture<qint64> getPropertyCount();
  QFuture<qint64> getFacturaCount();
  QFuture<qint64> getOperacionCount();
  // Status text -> number of properties with it.
  QFuture<QMap<QString, qint64>> getPropertiesCountByStatusGrouped();
  // --- end of catalogue queries ---

  // --- property, photo and link queries (database_helper_properties.cpp) ---
  QFuture<QList<Property>> getProperties(const QString& searchQuery = {});
  QFuture<qint64> insertProperty(const Property& property);
  // A new property with its photographs, in one transaction (all rows or
  // none): the property as insertProperty, then each photograph in order as
  // insertPropertyImage with the new property's id. Returns that id.
  QFuture<qint64> insertPropertyWithImages(const Property& property, const QList<PropertyImage>& images);
  QFuture<int> updateProperty(const Property& property);
  // Deletes the row, then the photograph files (only regular files inside
  // propertyImagesFolder()); the photograph and link rows stay.
  QFuture<int> deleteProperty(qint64 idIn);

  // Cover first, then newest first.
  QFuture<QList<PropertyImage>> getPropertyImages(qint64 propertyId);
  // A plain insert (the record's map names no key for a new photograph).
  QFuture<qint64> insertPropertyImage(const PropertyImage& image);
  // Deletes the row, then its file (as deleteProperty).
  QFuture<int> deletePropertyImage(qint64 id);
  // In one transaction: the photograph becomes the property's only cover.
  QFuture<void> setPropertyCoverImage(qint64 propertyId, qint64 imageId);
  // The folder of the copied photographs: "property_images" in the documents folder.
  static QString propertyImagesFolder();

  // Rows: id, propertyId, featureId, quantity, featureDescription.
  QFuture<db::Rows> getPropertyPropertyFeaturesByPropertyId(qint64 propertyId);
  QFuture<qint64> insertPropertyPropertyFeature(const PropertyPropertyFeature& link);
  QFuture<int> updatePropertyPropertyFeature(const PropertyPropertyFeature& link);
  QFuture<int> deletePropertyPropertyFeature(qint64 id);

  // Rows: id, propertyId, ownerId, ownerName, ownerDocument.
  QFuture<db::Rows> getPropertyPropertyOwnersByPropertyId(qint64 propertyId);
  // 0 when the owner is linked to the property already.
  QFuture<qint64> insertPropertyPropertyOwner(const PropertyPropertyOwner& link);
  QFuture<int> deletePropertyPropertyOwner(qint64 id);
  // --- end of property queries ---

  // --- operation, instalment, invoice and dashboard queries (database_helper_operations.cpp) ---
  // Rows are maps of column name and join alias (clientName, clientDoc,
  // clientPhone, clientAddress, conceptoDescripcion, ...) to value; a missing
  // client, property or concept gives those keys null. Writes take maps of
  // column name to value, for example OperacionCab::toMap().
  QFuture<db::Rows> getOperaciones();  // newest first
  QFuture<std::optional<QVariantMap>> getOperacionByCodigoCon(qint64 codigoCon);
  QFuture<qint64> insertOperacionCab(const QVariantMap& values);
  QFuture<int> updateOperacionCab(const QVariantMap& values);
  // Its property rows, its instalments and the header, in one transaction.
  QFuture<int> deleteOperacionCab(qint64 codigoCon);
  // The operation form's save, in one transaction: the header (inserted when
  // it has no CodigoCon, else updated: an update that changes no row fails
  // with "la operación ya no existe"), then every stored property row of the
  // operation replaced by `detalles` (maps of idOpDet, CodigoIn; CodigoCon is
  // set here), and, when `clientChanged`, the client of the operation's
  // instalments set to the header's CodigoCli. Returns the operation number.
  QFuture<qint64> saveOperacion(const QVariantMap& header, const QList<QVariantMap>& detalles,
                                bool clientChanged);
  QFuture<db::Rows> getOperacionDetByCodigoCon(qint64 codigoCon);
  QFuture<qint64> insertOperacionDet(const QVariantMap& values);
  QFuture<int> deleteAllOperacionDetByCodigoCon(qint64 codigoCon);

  // Ordered by NroCuota, then CuotaID.
  QFuture<db::Rows> getCuotasByCodigoCon(qint64 codigoCon);
  QFuture<qint64> insertOpeCuota(const QVariantMap& values);
  // Every row or none (one transaction).
  QFuture<void> insertBatchCuotas(const QList<QVariantMap>& cuotas);
  // A plan replaced in one transaction: every instalment of the operation
  // deleted, then `cuotas` inserted; on any failure the former plan stays.
  QFuture<void> replaceCuotas(qint64 codigoCon, const QList<QVariantMap>& cuotas);
  // Sets the map's columns on the instalment of its CuotaID (or cuotaId);
  // adds the payment columns of older files and retries once on failure.
  QFuture<int> updateOpeCuota(const QVariantMap& values);
  QFuture<int> deleteOpeCuota(qint64 cuotaId);
  QFuture<int> deleteAllCuotasByCodigoCon(qint64 codigoCon);
  QFuture<db::Rows> getOpeCuotasByClientId(qint64 clientId);
  // The same rows packed (the account statement).
  QFuture<std::shared_ptr<const PackedRows>> getOpeCuotaRowsByClientId(qint64 clientId);
  // Every unpaid instalment, by due-date text, then CuotaID.
  QFuture<db::Rows> getCuotasPendientesDetalladas();
  // The same rows read in place, on the database thread: each is handed to
  // `onRow` as a view over the statement, valid during that call only.
  static void forEachCuotaPendiente(db::Executor& ex, const std::function<void(const RowView&)>& onRow);

  QFuture<db::Rows> getFacturas();
  // The same rows read in place into compact rows (the invoice list).
  QFuture<QList<FacturaRow>> getFacturaRows();
  QFuture<db::Rows> getFacturasByClientId(qint64 clientId);
  // The same rows packed (the account statement).
  QFuture<std::shared_ptr<const PackedRows>> getFacturaRowsByClientId(qint64 clientId);
  QFuture<qint64> insertFacturacionCab(const QVariantMap& values);
  // As updateOpeCuota, by facturaid, with the invoice's payment columns.
  QFuture<int> updateFacturacionCab(const QVariantMap& values);
  // Only the header; the lines stay.
  QFuture<int> deleteFacturacionCab(qint64 facturaid);
  // In stored order (by idfacdet).
  QFuture<db::Rows> getFacturacionDetByFacturaId(qint64 facturaid);
  QFuture<qint64> insertFacturacionDet(const QVariantMap& values);
  QFuture<int> deleteFacturacionDet(qint64 idfacdet);
  QFuture<int> deleteAllFacturaDetailsByFacturaId(qint64 facturaid);
  // An invoice with all its lines, in one transaction: all rows or none.
  // Without a facturaid the header is inserted; with one it is updated (no
  // row changed fails with "la factura ya no existe") and its stored lines
  // are deleted. Then every line is inserted under the invoice's id: first
  // the lines with an idfacdet, which keep it, then those without, which get
  // new ids, each group in the list's order. Returns the id.
  QFuture<qint64> saveFactura(const QVariantMap& header, const QList<QVariantMap>& lines);
  // The invoice's lines and its header in one transaction; fails when there
  // was no such header (nothing is deleted then).
  QFuture<void> deleteFactura(qint64 facturaid);

  // Maps of totalCount (integer), breakdown and recent (lists of row maps).
  QFuture<QVariantMap> getFacturasDashboardSummary();
  QFuture<QVariantMap> getOperacionesDashboardSummary();
  // --- end of operation queries ---

  // --- settings, company profile, backup record and restore (database_helper_settings.cpp, _restore.cpp) ---
  // The key-value table app_settings, made again when it is missing.
  QFuture<void> saveAppSetting(const QString& key, const QString& value);
  QFuture<std::optional<QString>> getAppSetting(const QString& key);

  // The company profile: the row with id 1, else the first row, else none.
  QFuture<std::optional<Empresa>> getEmpresa();
  // Writes the profile as the row with id 1, whatever the record's id; returns 1.
  QFuture<qint64> saveEmpresa(const Empresa& empresa);

  // The record of the last backup, "backup_metadata.json" beside the
  // database file. Saving never fails; reading gives none for a missing,
  // unreadable or malformed file.
  QFuture<void> saveLastBackupInfo(const QDateTime& date, const QString& fileName, const QString& path,
                                   qint64 sizeBytes);
  QFuture<std::optional<QVariantMap>> getLastBackupInfo();
  // The record in the file's content: its JSON object, or none.
  static std::optional<QVariantMap> parseBackupRecord(const QByteArray& content);

  // The copy of the database file that a backup saves: a full write-ahead-log
  // checkpoint and the copy of the file, as one job on the database thread,
  // so no write falls between them. The copy lies beside the database as
  // "<database>.backup_snapshot" until writeBackupFile or
  // discardBackupSnapshot takes it away (or the next opening, after a crash).
  // Fails when the checkpoint did not complete or no file lies at
  // getDatabasePath(). Returns the copy's size in bytes.
  QFuture<qint64> takeBackupSnapshot();
  // Puts the snapshot under `target`: renamed there when both lie on one file
  // system, else copied to a temporary file in the target's folder that is
  // renamed into place, so a failure never leaves part of a file under that
  // name. Refuses the live database file, its companions (-wal, -shm,
  // -journal) and the restore's files. The snapshot is gone afterwards, on
  // every path. Returns the path of the file written (links resolved). Runs
  // on a worker thread.
  QFuture<QString> writeBackupFile(const QString& target);
  // Whether writeBackupFile refuses `target` for the database at `dbPath`:
  // it names that file, a companion or one of the restore's and backup's
  // files beside it, once links, "." and ".." are resolved (a link to a
  // file not there yet by where it points).
  static bool isDataStoreFile(const QString& target, const QString& dbPath);
  // Removes the snapshot (a backup given up).
  QFuture<void> discardBackupSnapshot();

  // Replaces the database file by the chosen one: a SQLite file of this
  // program (user_version 1 to 22, every table present after its upgrade;
  // one that needs an upgrade holds the tables every release had) that is
  // not the live file. Every caller of database() waits meanwhile.
  // The former file stays aside as "<database>.bak_temp" until the restored
  // one is open and checked; the mark "<database>.restore_in_progress" says
  // meanwhile that the swap has not committed. On any failure the former file
  // is put back and reopened, and after a crash before the commit the next
  // opening puts it back. The error's message() says why ("El archivo
  // seleccionado no existe: ..." and others). A success is announced by
  // events()->databaseReplaced().
  QFuture<void> restoreBackup(const QString& sourcePath);

  // Announcements of the data store, on the user-interface thread.
  static DatabaseEvents* events();

  // The steps of a restore's swap of files, for tests that stop a process
  // at one of them. The observer runs on the restore's thread after the step.
  enum class RestoreStep {
    SourceStaged,       // the chosen file copied beside the database
    SwapMarked,         // the mark written and flushed; nothing renamed yet
    FormerMovedAside,   // the former file renamed to ".bak_temp"
    RestoredInPlace,    // the chosen file renamed to the database's name
    RestoredOpened,     // upgraded, opened and checked; the mark still there
    Committed,          // the mark removed: the restore is done; ".bak_temp" still there
    SafetyCopyRemoved,  // ".bak_temp" removed (or its failure logged)
  };
  static void setRestoreStepObserver(std::function<void(RestoreStep)> observer);
  // Finishes what a restore cut short left: with the mark of an uncommitted
  // swap, puts back the former file from "<dbPath>.bak_temp" (or, when there
  // was none, removes the restored copy) and removes the mark; without it, a
  // ".bak_temp" is the safety copy of a committed restore and is removed, as
  // are a half-copied chosen file and a backup's snapshot; such a removal
  // that fails is logged and tried again next time, and never stops the
  // opening. Runs before every opening of the file by initDb and database(),
  // and for anything else that opens the file as the program would; never
  // while a connection to the file is open. Throws when the former file
  // cannot be put back.
  static void recoverInterruptedRestore(const QString& dbPath);
  // --- end of settings ---

 private:
  DatabaseHelper() = default;

  // Opens the file at getDatabasePath() with openOptions().
  QFuture<db::Database> _initDatabase();

  // The cached database when it is open and no restore runs.
  std::optional<db::Database> _readyDatabase();

  // For the restore: sets a new gate (callers of database() wait from now on),
  // and clears then opens it when the restore ends (on every path).
  std::shared_ptr<db::RestoreGate> _beginRestore();
  void _endRestore(const std::shared_ptr<db::RestoreGate>& gate);
  void _setCachedDatabase(const db::Database& database);

  // Schema (database_schema.cpp) and migrations (database_migrations.cpp);
  // these run on the database thread inside the opening.
  static void _onCreate(db::Executor& ex, int version);
  static void _seedDefaultMonedas(db::Executor& ex);
  static void _onUpgrade(db::Executor& ex, int oldVersion, int newVersion);
  static void _onOpen(db::Executor& ex);

  // --- private helpers of the query sections ---
  QString _getBackupMetadataFile() const;
  // The restore's checks and file work, on a worker thread behind the restore gate.
  void _runRestore(const QString& sourcePath);
  // --- end of private helpers ---

  mutable QMutex mutex_;
  std::optional<QString> customPath_;
  db::Database cached_;
  std::shared_ptr<db::RestoreGate> gate_;
};

template <typename F>
auto DatabaseHelper::run(F fn) -> QFuture<std::invoke_result_t<F&, db::Executor&>> {
  if (auto ready = _readyDatabase()) return ready->run(std::move(fn));
  // On the database's thread as the opening finishes, in the order asked for
  // (database() says why these steps are not relayed).
  return database()
      .then(QtFuture::Launch::Sync, [fn](db::Database database) { return database.run(fn); })
      .unwrap();
}
