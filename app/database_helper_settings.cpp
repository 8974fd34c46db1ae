// Application settings, the company profile and the record of the last
// backup ("backup_metadata.json" beside the database file).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include "database_helper.h"
#include "database_helper_patterns.h"

using db::Conflict;
using db::Executor;

namespace {

// IF NOT EXISTS lets both settings methods run this after any database error, even when the table
// is already there. The primary key is what makes a Replace insert overwrite a setting instead of
// adding a second row.
const QString kCreateSettings =
    QStringLiteral("CREATE TABLE IF NOT EXISTS app_settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)");

// A JSON string literal: quotes, backslashes and control characters escaped,
// everything else (non-ASCII included) as it is.
QString jsonString(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('"');
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '"':
        out += QStringLiteral("\\\"");
        break;
      case '\\':
        out += QStringLiteral("\\\\");
        break;
      case '\b':
        out += QStringLiteral("\\b");
        break;
      case '\f':
        out += QStringLiteral("\\f");
        break;
      case '\n':
        out += QStringLiteral("\\n");
        break;
      case '\r':
        out += QStringLiteral("\\r");
        break;
      case '\t':
        out += QStringLiteral("\\t");
        break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

// The date is converted to local time and written without an offset, so a reader has to take it as
// local time.
QString backupMetadataJson(const QDateTime& date, const QString& fileName, const QString& path,
                           qint64 sizeBytes) {
  // Keys in this order, compact; Qt's JSON writer would sort them.
  const QString when = date.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  // One arg() call with all four strings substitutes them in a single pass, so a "%4" inside a
  // path stays as it is. Chained calls would replace it by the size.
  return QStringLiteral(
             "{\"lastBackupDate\":%1,\"lastBackupPath\":%2,\"lastBackupFileName\":%3,"
             "\"lastBackupSizeBytes\":%4}")
      .arg(jsonString(when), jsonString(path), jsonString(fileName), QString::number(sizeBytes));
}

}  // namespace

// --- settings ---

QFuture<void> DatabaseHelper::saveAppSetting(const QString& key, const QString& value) {
  return run([key, value](Executor& ex) {
    const QVariantMap row{{"key", key}, {"value", value}};
    try {
      ex.insert("app_settings", row, Conflict::Replace);
    } catch (const db::DatabaseError&) {
      // The table may be missing in a file of an older release: make it, then write once more.
      ex.execute(kCreateSettings);
      // Any database error leads here, not only a missing table. If this second write fails too,
      // its exception leaves the lambda.
      ex.insert("app_settings", row, Conflict::Replace);
    }
  });
}

// An absent key, a null value and a failed read all give nullopt, so a caller cannot tell them
// apart.
QFuture<std::optional<QString>> DatabaseHelper::getAppSetting(const QString& key) {
  return run([key](Executor& ex) -> std::optional<QString> {
    try {
      const db::Rows rows = ex.query("app_settings", db::Query().where("key = ?", {key}).limit(1));
      if (rows.isEmpty() || rows.first().value("value").isNull()) return std::nullopt;
      return fields::textForm(rows.first().value("value"));
    } catch (const db::DatabaseError&) {
      try {
        // The query is not repeated: a table made just now holds no rows. A failure here changes
        // nothing in the answer.
        ex.execute(kCreateSettings);
      } catch (const db::DatabaseError&) {
      }
      return std::nullopt;
    }
  });
}

// --- company profile ---

QFuture<std::optional<Empresa>> DatabaseHelper::getEmpresa() {
  return run([](Executor& ex) {
    db::Rows rows = ex.query("empresa", db::Query().where("id = ?", {1}).limit(1));
    // Without a row of id 1, whichever row comes first serves: a table holding only id 7 yields
    // that one.
    if (rows.isEmpty()) rows = ex.query("empresa", db::Query().limit(1));
    return dbpatterns::firstOf<Empresa>(rows);
  });
}

QFuture<qint64> DatabaseHelper::saveEmpresa(const Empresa& empresa) {
  QVariantMap values = empresa.toMap();
  // Replaces whatever id the map carries, so each save targets the row that getEmpresa looks for
  // first.
  values.insert("id", 1);
  return dbpatterns::insertRow(*this, "empresa", values, Conflict::Replace);
}

// --- record of the last backup ---

QString DatabaseHelper::_getBackupMetadataFile() const {
  return QFileInfo(getDatabasePath()).dir().filePath(QStringLiteral("backup_metadata.json"));
}

QFuture<void> DatabaseHelper::saveLastBackupInfo(const QDateTime& date, const QString& fileName,
                                                 const QString& path, qint64 sizeBytes) {
  // Path and content are worked out before the task starts, so the worker uses only its own copies
  // and never this object.
  const QString file = _getBackupMetadataFile();
  const QByteArray content = backupMetadataJson(date, fileName, path, sizeBytes).toUtf8();
  return QtConcurrent::run([file, content] {
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
      // The result needs no check here: QSaveFile remembers a write error, and commit() then
      // refuses to replace the file.
      out.write(content);
      out.commit();  // a failure leaves the former record; nothing is reported
    }
  });
}

// Empty input, malformed JSON and a top-level array give nullopt. Keys are not checked: "{}" gives
// an empty map, so callers must allow for absent entries.
std::optional<QVariantMap> DatabaseHelper::parseBackupRecord(const QByteArray& content) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  return doc.object().toVariantMap();
}

QFuture<std::optional<QVariantMap>> DatabaseHelper::getLastBackupInfo() {
  const QString file = _getBackupMetadataFile();
  return QtConcurrent::run([file]() -> std::optional<QVariantMap> {
    QFile in(file);
    // No backup recorded yet and an unreadable file look the same to the caller.
    if (!in.exists() || !in.open(QIODevice::ReadOnly)) return std::nullopt;
    return parseBackupRecord(in.readAll());
  });
}
