// The names of a backup: the one suggested for it, from the clock, and the
// one typed in the save dialog. Whatever the moment, the suggestion is one
// plain file name of the folder it is saved in; whatever the typed name, a
// backup is never written over the live database or a file of the data store
// beside it, however the name reaches it (links, ".", "..", a link to a file
// not there yet), and is not refused over any other file.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "database_helper.h"
#include "fuzz_target.h"
#include "herramientas/backup_view.h"

namespace {

// Where a write to `path` lands, by the C library: the file itself when it
// exists, else where a link points, else its folder's real path and its name.
std::optional<QByteArray> landsAt(const QByteArray& path, int depth = 0) {
  char buffer[PATH_MAX];
  if (::realpath(path.constData(), buffer)) return QByteArray(buffer);
  char target[PATH_MAX];
  const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
  if (n > 0 && depth < 16) {
    const QByteArray to(target, n);
    const qsizetype slash = path.lastIndexOf('/');
    return landsAt(to.startsWith('/') || slash < 0 ? to : path.left(slash + 1) + to, depth + 1);
  }
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0 || !::realpath(path.left(slash + 1).constData(), buffer)) return std::nullopt;
  const QByteArray name = path.mid(slash + 1);
  if (name.isEmpty() || name == "." || name == "..") return std::nullopt;
  return QByteArray(buffer) + '/' + name;
}

// A folder "data" with the live file and the data store's files beside it
// (all but the restore's copy, so that a link to it points at a file not
// there yet) and another file; a folder "other", where names are typed, with
// links into "data".
struct Folders {
  QTemporaryDir root;
  QString live;
  QList<QByteArray> storeAt;  // where the data store's files lie or would lie
  QByteArray otherAt;

  Folders() {
    const QDir dir(root.path());
    dir.mkpath("data");
    dir.mkpath("other");
    live = dir.filePath("data/zeruze.db");
    for (const char* suffix :
         {"", "-wal", "-shm", "-journal", ".bak_temp", ".backup_snapshot", ".restore_new"}) {
      const QString file = live + QLatin1String(suffix);
      if (!file.endsWith(".restore_new")) touch(file);
      storeAt << landsAt(QFile::encodeName(file)).value();
    }
    touch(dir.filePath("data/other.db"));
    otherAt = landsAt(QFile::encodeName(dir.filePath("data/other.db"))).value();
    link("../data", "other/up");
    link("../data/zeruze.db", "other/live.db");
    link("../data/zeruze.db.restore_new", "other/staged.db");  // not there yet
    link("up/zeruze.db-wal", "other/wal");                     // a link through a link
    link("loop", "other/loop");
    link("../data/other.db", "other/mine.db");
  }
  static void touch(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
  }
  void link(const char* to, const char* at) const {
    if (::symlink(to, QFile::encodeName(QDir(root.path()).filePath(at)).constData()) != 0) abort();
  }
};

}  // namespace

ZP_FUZZ_TARGET(backup_file_name) {
  static Folders folders;

  zpfuzz::Reader reader(data, size);
  const qint64 ms = reader.take<qint64>();
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
  const QString suggested = BackupView::suggestedFileName(when);
  ZP_FUZZ_CHECK(!suggested.contains('/') && !suggested.contains(QChar(0)) &&
                    suggested.startsWith("miback_") && suggested.endsWith(".db"),
                suggested);
  if (when.isValid() && when.date().year() >= 1 && when.date().year() <= 9999) {
    static const QRegularExpression kShape(QStringLiteral("^miback_\\d{8}_\\d{6}\\.db$"));
    ZP_FUZZ_CHECK(kShape.match(suggested).hasMatch(), suggested);
  }

  const QString typed = zpfuzz::text(data, size);
  const QString target = QDir(folders.root.path()).filePath("other") + '/' + typed;
  const bool refused = DatabaseHelper::isDataStoreFile(target, folders.live);
  if (typed.contains(QChar(0))) return;  // no such name reaches the file system
  const std::optional<QByteArray> at = landsAt(QFile::encodeName(target));
  if (!at) return;
  if (folders.storeAt.contains(*at)) ZP_FUZZ_CHECK(refused, typed + " -> " + QString::fromUtf8(*at));
  if (*at == folders.otherAt) ZP_FUZZ_CHECK(!refused, typed + " -> " + QString::fromUtf8(*at));
}
