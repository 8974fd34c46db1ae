// Entry of every test program: an offscreen QApplication; before each case,
// HOME and the XDG folders moved into a new temporary directory and the
// state the application keeps between uses set back as in a new process;
// at the end, every pending database operation and continuation finished
// before the application object goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "support/test_support.h"
#include "utils/pending_work.h"

namespace zptest {
void setOuterRoot(const QString& root);
}

namespace {

class FreshStateForEachCase : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { zptest::resetSharedState(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);

  QTemporaryDir root(QDir::tempPath() + "/zptest-XXXXXX");
  if (!root.isValid()) return 2;
  zptest::setOuterRoot(root.path());
  zptest::useFreshHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The update check asks a port on this machine where nobody listens (the
  // programs a test starts inherit it): no test looks up an outside server.
  if (qEnvironmentVariableIsEmpty("ZELOPRAX_VERSION_SERVER"))
    qputenv("ZELOPRAX_VERSION_SERVER", "http://127.0.0.1:9");

  int result = 0;
  {
    QApplication app(argc, argv);
    app.setOrganizationName("zeloprax-tests");
    app.setApplicationName("zeloprax");
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachCase);
    result = RUN_ALL_TESTS();
    ui::finishPendingWork();
  }
  return result;
}
