// A child process saves every registered write (crash_write.h) in a loop
// against one real database file and is killed with SIGKILL at a random
// moment, again and again. After each kill the file is opened as the program
// opens it next (a hot journal rolled back, a file swap undone) and must pass
// PRAGMA integrity_check; every unit the child had seen reported saved must be
// there whole, and no unit may be there in part.
//
// ZP_CRASH_KILLS (default 200) and ZP_CRASH_SECONDS (default 420) bound the
// run; ZP_CRASH_SEED repeats a run's random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <map>
#include <memory>
#include <vector>

#include "crash_write.h"
#include "support/test_support.h"

namespace crashtest {
namespace {

struct Entry {
  QString name;
  Write (*make)();
};

std::vector<Entry>& registry() {
  static std::vector<Entry> entries;
  return entries;
}

const char* const kChildTest = "CrashChild.DISABLED_SavesUntilKilled";

}  // namespace

bool registerWrite(const char* name, Write (*make)()) {
  registry().push_back({QString::fromLatin1(name), make});
  return true;
}

namespace {
QString g_folder;  // the parent's; the child is told by ZP_CRASH_DIR
}  // namespace

QString folder() { return g_folder.isEmpty() ? qEnvironmentVariable("ZP_CRASH_DIR") : g_folder; }

namespace {

// The registered writes, made once, sorted by name (registration order
// follows the link order).
const std::map<QString, Write>& writes() {
  static const std::map<QString, Write> made = [] {
    std::map<QString, Write> out;
    for (const Entry& e : registry()) out.emplace(e.name, e.make());
    return out;
  }();
  return made;
}

// --- the child ---

void logLine(int fd, const QByteArray& line) {
  const QByteArray text = line + '\n';
  // One write per line: a kill never leaves half a line behind.
  if (::write(fd, text.constData(), size_t(text.size())) != text.size()) _exit(5);
}

}  // namespace

// Run only as the crash test's child (the parent names it explicitly).
TEST(CrashChild, DISABLED_SavesUntilKilled) {
  const QString dir = folder();
  ASSERT_FALSE(dir.isEmpty()) << "started without ZP_CRASH_DIR";
  const qint64 firstUnit = qEnvironmentVariable("ZP_CRASH_FIRST_UNIT").toLongLong();
  const int life = qEnvironmentVariableIntValue("ZP_CRASH_LIFE");
  const int fd = ::open(QFile::encodeName(QDir(dir).filePath(QString("log-%1.txt").arg(life))).constData(),
                        O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(fd, 0);

  try {
    DatabaseHelper::instance().initDb(QDir(dir).filePath("zeruze.db")).waitForFinished();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "opening the database failed: " << e.what();
    return;
  }
  fputs("ready\n", stdout);
  fflush(stdout);

  std::vector<std::pair<QString, const Write*>> rotation;
  for (const auto& [name, write] : writes()) rotation.emplace_back(name, &write);
  ASSERT_FALSE(rotation.empty());
  // Each life starts at another write, so that every write is cut short in turn.
  size_t next = size_t(life) % rotation.size();
  QElapsedTimer alive;
  alive.start();
  // The parent kills long before this; the bound only ends an orphan.
  for (qint64 unit = firstUnit; alive.elapsed() < 120000; ++unit, ++next) {
    const auto& [name, write] = rotation[next % rotation.size()];
    const QByteArray tag = name.toUtf8() + ' ' + QByteArray::number(unit);
    logLine(fd, "S " + tag);
    try {
      write->save(unit);
    } catch (const std::exception& e) {
      ADD_FAILURE() << name.toStdString() << " failed to save unit " << unit << ": " << e.what();
      return;
    }
    logLine(fd, "D " + tag);
  }
  ::close(fd);
}

namespace {

// --- the parent ---

struct Unit {
  QString write;
  qint64 number = 0;
  bool done = false;
};

// The units a child's log names, in order; a unit logged done is done.
std::vector<Unit> readLog(const QString& path) {
  QFile file(path);
  std::vector<Unit> units;
  if (!file.open(QIODevice::ReadOnly)) return units;
  std::map<std::pair<QString, qint64>, size_t> index;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QList<QByteArray> parts = raw.split(' ');
    if (parts.size() != 3) continue;
    const auto key = std::make_pair(QString::fromUtf8(parts[1]), parts[2].toLongLong());
    if (parts[0] == "S") {
      index[key] = units.size();
      units.push_back({key.first, key.second, false});
    } else if (parts[0] == "D" && index.count(key)) {
      units[index[key]].done = true;
    }
  }
  return units;
}

const char* stateName(UnitState s) {
  switch (s) {
    case UnitState::Absent:
      return "absent";
    case UnitState::Whole:
      return "whole";
    case UnitState::Partial:
      return "in part";
  }
  return "?";
}

// The database file opened as the program opens it (the former file of a
// restore cut short put back; read-write, so that a hot journal left by the
// kill is rolled back).
class CheckedFile {
 public:
  explicit CheckedFile(const QString& path) {
    try {
      DatabaseHelper::recoverInterruptedRestore(path);  // a restore cut short in its swap
    } catch (const db::DatabaseError& e) {
      error_ = e.message();
      return;
    }
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
      error_ = QString::fromUtf8(sqlite3_errmsg(handle_));
    else
      ex_ = std::make_unique<db::Executor>(handle_);
  }
  ~CheckedFile() {
    ex_.reset();
    sqlite3_close_v2(handle_);
  }
  QString error() const { return error_; }
  db::Executor& ex() { return *ex_; }

 private:
  sqlite3* handle_ = nullptr;
  std::unique_ptr<db::Executor> ex_;
  QString error_;
};

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = zptest::makeTempDir("crash");
    g_folder = dir_;
    QDir(dir_).mkpath("tmp");
    const quint32 seed = qEnvironmentVariableIsSet("ZP_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("ZP_CRASH_SEED"))
                             : QRandomGenerator::global()->generate();
    random_.seed(seed);
    std::cout << "crash test seed " << seed << " (ZP_CRASH_SEED repeats it)" << std::endl;
  }
  void TearDown() override { g_folder.clear(); }

  // One life of the child: started, killed at a random moment, reaped.
  // False (with a failure added) when the child ended by itself.
  bool runAndKill(int life) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZP_CRASH_DIR", dir_);
    env.insert("ZP_CRASH_LIFE", QString::number(life));
    env.insert("ZP_CRASH_FIRST_UNIT", QString::number(qint64(life + 1) * 1000000));
    env.insert("TMPDIR", QDir(dir_).filePath("tmp"));  // a killed child leaves its temporary home there
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({"--gtest_also_run_disabled_tests", QString("--gtest_filter=") + kChildTest});
    child.start();
    if (!child.waitForStarted(60000)) {
      ADD_FAILURE() << "the child did not start: " << child.errorString().toStdString();
      return false;
    }
    // Mostly once the database is open and saves run; now and then while it opens.
    if (random_.bounded(8) != 0) {
      QByteArray out;
      while (!out.contains("ready\n") && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
      }
    }
    // Most lives are short; one in eight lasts long enough for the slow writes
    // (a restore, a new file's creation) to be reported saved, and cut later.
    QThread::usleep(random_.bounded(8) == 0 ? random_.bounded(2500000u) : random_.bounded(150000u));
    const bool endedByItself = child.state() != QProcess::Running;
    child.kill();
    child.waitForFinished(60000);
    if (endedByItself || child.exitStatus() == QProcess::NormalExit) {
      ADD_FAILURE() << "the child ended by itself (exit code " << child.exitCode() << "):\n"
                    << child.readAllStandardOutput().toStdString()
                    << child.readAllStandardError().toStdString();
      return false;
    }
    return true;
  }

  // Checks the file after a kill: its integrity, the units of this life, and
  // a sample of the units saved by former lives (all of them when `all`).
  bool checkFile(int life, bool all) {
    const std::vector<Unit> fresh = readLog(QDir(dir_).filePath(QString("log-%1.txt").arg(life)));
    const QString path = QDir(dir_).filePath("zeruze.db");
    // Killed before the first opening made the file: nothing to look at yet.
    if (!QFileInfo::exists(path) && fresh.empty() && saved_.empty()) return true;
    // The program's own opening first: what it does with a file left by a
    // killed process (a journal rolled back, a file swap undone) happens here.
    try {
      zptest::await(DatabaseHelper::instance().initDb(path));
      zptest::await(DatabaseHelper::instance().closeDatabase());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "after kill " << life + 1 << " the program cannot open the file: " << e.what();
      return false;
    }
    CheckedFile file(path);
    if (!file.error().isEmpty()) {
      ADD_FAILURE() << "after kill " << life + 1 << " the file does not open: " << file.error().toStdString();
      return false;
    }
    const db::Rows integrity = file.ex().rawQuery("PRAGMA integrity_check");
    const QString verdict = integrity.isEmpty() ? QString() : integrity.first().first().toString();
    if (verdict != "ok") {
      ADD_FAILURE() << "after kill " << life + 1 << " integrity_check says: " << verdict.toStdString();
      return false;
    }
    int bad = 0;
    auto judge = [&](const Unit& unit, const char* when) {
      const UnitState state = writes().at(unit.write).check(file.ex(), unit.number);
      if (state == UnitState::Partial || (unit.done && state != UnitState::Whole)) {
        if (++bad <= 10)
          ADD_FAILURE() << "after kill " << life + 1 << ", " << when << " unit " << unit.number << " of "
                        << unit.write.toStdString() << (unit.done ? " (reported saved)" : " (being saved)")
                        << " is " << stateName(state);
      }
    };
    for (const Unit& unit : fresh) judge(unit, "this life's");
    if (all) {
      for (const Unit& unit : saved_) judge(unit, "a former");
    } else {
      for (int i = 0; i < 16 && !saved_.empty(); ++i)
        judge(saved_[random_.bounded(quint32(saved_.size()))], "a former");
    }
    for (const Unit& unit : fresh) {
      if (unit.done) saved_.push_back(unit);
      ++started_[unit.write];
      if (unit.done) ++done_[unit.write];
    }
    return bad == 0;
  }

  QString dir_;
  QRandomGenerator random_;
  std::vector<Unit> saved_;
  std::map<QString, int> started_, done_;
};

TEST_F(CrashTest, NoSavedUnitIsLostAndNoneIsLeftInPart) {
  ASSERT_FALSE(writes().empty());
  const int kills =
      qEnvironmentVariableIsSet("ZP_CRASH_KILLS") ? qEnvironmentVariableIntValue("ZP_CRASH_KILLS") : 200;
  const qint64 limitMs =
      1000 * (qEnvironmentVariableIsSet("ZP_CRASH_SECONDS") ? qEnvironmentVariableIntValue("ZP_CRASH_SECONDS")
                                                            : 420);
  QElapsedTimer clock;
  clock.start();
  int life = 0;
  while (life < kills) {
    ASSERT_TRUE(runAndKill(life));
    const bool last = life + 1 == kills || clock.elapsed() >= limitMs;
    ASSERT_TRUE(checkFile(life, last));
    ++life;
    if (last) break;
  }
  std::cout << "crash test: " << life << " kills in " << clock.elapsed() / 1000 << " s, nothing lost"
            << std::endl;
  for (const auto& [name, count] : started_)
    std::cout << "  " << name.toStdString() << ": " << done_[name] << " units saved, " << count - done_[name]
              << " cut short" << std::endl;
  // A run cut short by its time bound still says something, but not much.
  EXPECT_GE(life, std::min(kills, 20)) << "too few kills in the time allowed";
  for (const auto& [name, write] : writes())
    EXPECT_GT(done_[name], 0) << name.toStdString() << " never completed";
}

}  // namespace
}  // namespace crashtest
