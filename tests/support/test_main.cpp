// Entry of every test program: HOME and the XDG folders moved into a
// temporary directory, then an offscreen QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace zptest {
void setTestRoot(const QString& root);
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);

  QTemporaryDir root(QDir::tempPath() + "/zptest-XXXXXX");
  if (!root.isValid()) return 2;
  const QString home = root.path();
  const auto setDir = [&](const char* name, const QString& sub) {
    const QString path = QDir(home).filePath(sub);
    QDir().mkpath(path);
    qputenv(name, path.toUtf8());
  };
  qputenv("HOME", home.toUtf8());
  setDir("XDG_DATA_HOME", ".local/share");
  setDir("XDG_CONFIG_HOME", ".config");
  setDir("XDG_CACHE_HOME", ".cache");
  setDir("XDG_STATE_HOME", ".local/state");
  setDir("XDG_RUNTIME_DIR", "runtime");
  QFile::setPermissions(QDir(home).filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir().mkpath(QDir(home).filePath("Documents"));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The update check asks a port on this machine where nobody listens (the
  // programs a test starts inherit it): no test looks up an outside server.
  if (qEnvironmentVariableIsEmpty("ZELOPRAX_VERSION_SERVER")) qputenv("ZELOPRAX_VERSION_SERVER", "http://127.0.0.1:9");
  zptest::setTestRoot(home);

  QApplication app(argc, argv);
  app.setOrganizationName("zeloprax-tests");
  app.setApplicationName("zeloprax");
  return RUN_ALL_TESTS();
}
