// A child process saves every registered write (crash_write.h) in a loop
// against one real database file and is killed with SIGKILL, again and again.
// After each kill the file is opened as the program opens it next (a hot
// journal rolled back, a file swap undone) and must pass PRAGMA
// integrity_check; every unit the child had seen reported saved must be there
// whole, and no unit may be there in part.
//
// The kill moments follow the child's own progress, not the clock: the child
// reports each unit's start and end (with its own time stamps) as it goes, and
// the parent picks a write, waits until the child has started it, and kills
// within the time that write last took; one life in eight is cut while the
// file opens, within the time the opening last took, and one in six only after
// the write is reported saved. So every write is cut short, and reported saved,
// on a fast machine and on a slow one alike.
//
// ZP_CRASH_KILLS (default 200) and ZP_CRASH_SECONDS (default 420) bound the
// run; ZP_CRASH_SEED repeats a run's choices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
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

qint64 monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One line to the log file, then to the parent: one write each, so a kill
// never leaves half a line behind, and whatever the parent has read is in the
// file.
void report(int fd, const QByteArray& line) {
  const QByteArray text = line + ' ' + QByteArray::number(monotonicMs()) + '\n';
  if (::write(fd, text.constData(), size_t(text.size())) != text.size()) _exit(5);
  if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size()) _exit(5);
}

}  // namespace

// Run only as the crash test's child (the parent names it explicitly).
TEST(CrashChild, DISABLED_SavesUntilKilled) {
  const QString dir = folder();
  ASSERT_FALSE(dir.isEmpty()) << "started without ZP_CRASH_DIR";
  const qint64 firstUnit = qEnvironmentVariable("ZP_CRASH_FIRST_UNIT").toLongLong();
  const int life = qEnvironmentVariableIntValue("ZP_CRASH_LIFE");
  const QString first = qEnvironmentVariable("ZP_CRASH_FIRST_WRITE");
  const int fd = ::open(QFile::encodeName(QDir(dir).filePath(QString("log-%1.txt").arg(life))).constData(),
                        O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(fd, 0);

  try {
    DatabaseHelper::instance().initDb(QDir(dir).filePath("zeruze.db")).waitForFinished();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "opening the database failed: " << e.what();
    return;
  }
  report(fd, "ready");

  std::vector<std::pair<QString, const Write*>> rotation;
  for (const auto& [name, write] : writes()) rotation.emplace_back(name, &write);
  ASSERT_FALSE(rotation.empty());
  // The parent names the write to start at: the one it means to cut short.
  size_t next = 0;
  while (next < rotation.size() && rotation[next].first != first) ++next;
  ASSERT_LT(next, rotation.size()) << "no write named " << first.toStdString();
  QElapsedTimer alive;
  alive.start();
  // The parent kills long before this and the child dies with it; the bound
  // only ends a child run by hand.
  for (qint64 unit = firstUnit; alive.elapsed() < 600000; ++unit, ++next) {
    const auto& [name, write] = rotation[next % rotation.size()];
    const QByteArray tag = name.toUtf8() + ' ' + QByteArray::number(unit);
    report(fd, "S " + tag);
    try {
      write->save(unit);
    } catch (const std::exception& e) {
      ADD_FAILURE() << name.toStdString() << " failed to save unit " << unit << ": " << e.what();
      return;
    }
    report(fd, "D " + tag);
  }
  ::close(fd);
}

namespace {

// --- the parent ---

struct Unit {
  QString write;
  qint64 number = 0;
  bool done = false;
  qint64 tookMs = -1;  // from its start to its end, by the child's clock; -1 if cut short
};

// One line the child reported: "ready", or "S|D <write> <unit>", each with
// the child's time stamp last.
struct Line {
  QByteArray kind;
  QString write;
  qint64 unit = 0;
  qint64 atMs = 0;
};

std::optional<Line> parseLine(const QByteArray& raw) {
  const QList<QByteArray> parts = raw.trimmed().split(' ');
  if (parts.size() == 2 && parts[0] == "ready") return Line{parts[0], {}, 0, parts[1].toLongLong()};
  if (parts.size() != 4 || (parts[0] != "S" && parts[0] != "D")) return std::nullopt;
  return Line{parts[0], QString::fromUtf8(parts[1]), parts[2].toLongLong(), parts[3].toLongLong()};
}

// The units a child's log names, in order; a unit logged done is done.
std::vector<Unit> readLog(const QString& path) {
  QFile file(path);
  std::vector<Unit> units;
  if (!file.open(QIODevice::ReadOnly)) return units;
  std::map<std::pair<QString, qint64>, std::pair<size_t, qint64>> started;  // index, start time
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const std::optional<Line> line = parseLine(raw);
    if (!line || line->kind == "ready") continue;
    const auto key = std::make_pair(line->write, line->unit);
    if (line->kind == "S") {
      started[key] = {units.size(), line->atMs};
      units.push_back({line->write, line->unit, false, -1});
    } else if (started.count(key)) {
      Unit& unit = units[started[key].first];
      unit.done = true;
      unit.tookMs = line->atMs - started[key].second;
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

  // How a life ends: while the file opens, or in (or just after) the k-th
  // run of one write.
  struct Plan {
    bool whileOpening = false;
    QString write;  // the child starts at it
    int startsToSee = 1;
    bool afterSaved = false;  // killed once the write is reported saved, not within it
  };

  Plan choosePlan() {
    Plan plan;
    if (openingMs_ >= 0 && random_.bounded(8) == 0) {
      plan.whileOpening = true;
      plan.write = writes().begin()->first;
      return plan;
    }
    // Every write in turn, in a random order each round.
    if (targets_.empty()) {
      for (const auto& [name, write] : writes()) targets_.push_back(name);
      std::shuffle(targets_.begin(), targets_.end(), random_);
    }
    plan.write = targets_.back();
    targets_.pop_back();
    plan.startsToSee = random_.bounded(4) == 0 ? 2 : 1;
    // A write not yet seen saved is waited for, so each one is saved and timed.
    plan.afterSaved = !tookMs_.count(plan.write) || random_.bounded(6) == 0;
    return plan;
  }

  // The next line the child reports; none once it has ended, or when it has
  // reported nothing for two minutes (a save that hangs).
  static std::optional<Line> nextLine(QProcess& child) {
    QDeadlineTimer quiet(120000);
    while (true) {
      if (child.canReadLine()) {
        if (std::optional<Line> line = parseLine(child.readLine())) return line;
        continue;
      }
      if (child.state() != QProcess::Running || quiet.hasExpired()) return std::nullopt;
      child.waitForReadyRead(1000);
    }
  }

  // Sleeps a random time up to 1.5 times `ms`.
  void sleepWithin(qint64 ms) { QThread::usleep(random_.bounded(quint32(std::max<qint64>(ms, 1) * 1500))); }

  // One life of the child: started, killed at a moment chosen from what it
  // has reported, reaped. False (with a failure added) when the child ended
  // by itself or stopped reporting.
  bool runAndKill(int life) {
    const Plan plan = choosePlan();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZP_CRASH_DIR", dir_);
    env.insert("ZP_CRASH_LIFE", QString::number(life));
    env.insert("ZP_CRASH_FIRST_UNIT", QString::number(qint64(life + 1) * 1000000));
    env.insert("ZP_CRASH_FIRST_WRITE", plan.write);
    env.insert("TMPDIR", QDir(dir_).filePath("tmp"));  // a killed child leaves its temporary home there
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({"--gtest_also_run_disabled_tests", QString("--gtest_filter=") + kChildTest});
    const QString errors = QDir(dir_).filePath(QString("err-%1.txt").arg(life));
    child.setStandardErrorFile(errors);
    // The child never outlives this test.
    child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    child.start();
    if (!child.waitForStarted(60000)) {
      ADD_FAILURE() << "the child did not start: " << child.errorString().toStdString();
      return false;
    }
    QElapsedTimer sinceStart;
    sinceStart.start();
    bool reporting = true;
    if (plan.whileOpening) {
      sleepWithin(openingMs_);
    } else {
      int starts = 0;
      std::optional<Line> line;
      while ((line = nextLine(child))) {
        if (line->kind == "ready") {
          openingMs_ = sinceStart.elapsed();
          continue;
        }
        if (line->write != plan.write) continue;
        if (line->kind == "S") ++starts;
        if (starts == plan.startsToSee && line->kind == (plan.afterSaved ? "D" : "S")) break;
      }
      reporting = line.has_value();
      if (reporting && !plan.afterSaved) sleepWithin(tookMs_.at(plan.write));
    }
    const bool endedByItself = child.state() != QProcess::Running;
    child.kill();
    child.waitForFinished(-1);
    if (endedByItself || child.exitStatus() == QProcess::NormalExit || !reporting) {
      QFile err(errors);
      err.open(QIODevice::ReadOnly);
      ADD_FAILURE() << "life " << life + 1 << ": the child "
                    << (endedByItself || child.exitStatus() == QProcess::NormalExit
                            ? "ended by itself (exit code " + std::to_string(child.exitCode()) + ")"
                            : std::string("reported nothing for two minutes"))
                    << " while " << plan.write.toStdString() << " was awaited:\n"
                    << child.readAllStandardOutput().toStdString() << err.readAll().right(4000).toStdString();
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
      zptest::await(DatabaseHelper::instance().initDb(path), 300000);
      zptest::await(DatabaseHelper::instance().closeDatabase(), 300000);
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
      if (unit.done) tookMs_[unit.write] = unit.tookMs;  // the latest, as the machine's pace goes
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
  std::map<QString, qint64> tookMs_;  // each write's latest time from start to saved
  qint64 openingMs_ = -1;             // the latest time from the child's start to its database open
  std::vector<QString> targets_;      // the writes still to be cut in this round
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
