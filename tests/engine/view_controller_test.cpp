/*
 * Drives a ViewController with the fixture application as its project. The constructor loads the
 * library, but the entry routine runs later from the event loop, so tests wait with waitUntil
 * before they rely on the root widget. That widget keeps its state in dynamic properties, which
 * lets the tests read its arguments, paints and font changes without knowing its class. The engine
 * taken from the controller serves for frame callbacks, registrars, top-level messages and font
 * reloads.
 */
#include "engine/platform.h"
#include "engine/view_controller.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>

namespace {

engine::Project fixture(const QStringList& arguments = {}) {
  engine::Project project;
  project.assetsFolder = QDir(ZP_FIXTURES_DIR).filePath("app");
  project.entryArguments = arguments;
  return project;
}

// Found by the object name the fixture's constructor sets; null until the entry routine has run.
QWidget* root(const engine::ViewController& controller) {
  return controller.view()->findChild<QWidget*>("fixtureRoot");
}

}  // namespace

TEST(ViewController, RunsTheEntryRoutineWithTheEntryArgumentsFromTheEventLoop) {
  // The arguments must arrive as a list: "b c" stays one entry despite its space, and the empty
  // last one is not lost.
  engine::ViewController controller(640, 480, fixture({"a", "b c", ""}));
  ASSERT_TRUE(controller.hasEngine()) << controller.loadError().toStdString();
  ASSERT_NE(controller.engine(), nullptr);
  EXPECT_EQ(controller.view()->size(), QSize(640, 480));
  // Must be read before the loop turns; waitUntil below is what lets the entry routine run.
  EXPECT_FALSE(controller.entryRan());
  ASSERT_TRUE(zptest::waitUntil([&] { return controller.entryRan(); }));
  ASSERT_NE(root(controller), nullptr);
  EXPECT_EQ(root(controller)->property("entryArguments").toStringList(), (QStringList{"a", "b c", ""}));
}

TEST(ViewController, AMissingLibraryLeavesNoEngine) {
  engine::Project project;
  project.assetsFolder = zptest::makeTempDir("nothing");
  engine::ViewController controller(10, 10, project);
  EXPECT_FALSE(controller.hasEngine());
  EXPECT_EQ(controller.engine(), nullptr);
  EXPECT_TRUE(controller.loadError().contains("libapp.so"));
}

TEST(ViewController, TheProjectFolderIsTakenRelativeToTheProgram) {
  // The test program's folder has no data/libapp.so of its own.
  engine::Project project;
  // Must resolve against the program's folder, not the working directory. The load is meant to
  // fail, because the error text starts with the resolved path.
  project.assetsFolder = "data";
  engine::ViewController controller(10, 10, project);
  EXPECT_TRUE(controller.loadError().startsWith(QDir(QCoreApplication::applicationDirPath()).filePath("data")))
      << controller.loadError().toStdString();
}

TEST(ViewController, ForcedRedrawDrawsAHiddenViewAndRunsTheNextFrameCallbackOnce) {
  engine::ViewController controller(320, 200, fixture());
  int calls = 0;
  // Stays -1 if the callback comes before there is a root widget, so the check for more than 0
  // rejects that case as well as an unpainted root.
  int paintsAtCallback = -1;
  controller.engine()->setNextFrameCallback([&] {
    ++calls;
    paintsAtCallback = root(controller) ? root(controller)->property("paintCount").toInt() : -1;
  });
  // Asked for before the entry routine has run; the callback must still come only after the root
  // it builds has been painted.
  controller.forceRedraw();
  ASSERT_TRUE(zptest::waitUntil([&] { return calls > 0; }));
  EXPECT_GT(paintsAtCallback, 0) << "the frame shows what the entry routine built";
  EXPECT_FALSE(controller.view()->isVisible());
  // A second frame, proven by a higher paintCount, must leave calls at 1: the callback is spent
  // after one use.
  controller.forceRedraw();
  ASSERT_TRUE(zptest::waitUntil([&] { return root(controller)->property("paintCount").toInt() > paintsAtCallback; }));
  EXPECT_EQ(calls, 1);
}

TEST(ViewController, SetRootWidgetReplacesTheFormerRoot) {
  engine::ViewController controller(100, 100, fixture());
  // Without this wait the entry routine would run later and set the fixture's root over the
  // labels.
  ASSERT_TRUE(zptest::waitUntil([&] { return controller.entryRan(); }));
  QPointer<QWidget> fixtureRoot = root(controller);
  QPointer<QLabel> first = new QLabel("first");
  controller.setRootWidget(first);
  auto* second = new QLabel("second");
  controller.setRootWidget(second);
  // Each QPointer turns null once its widget is deleted. Waiting allows for a deletion that
  // happens only when the loop turns.
  ASSERT_TRUE(zptest::waitUntil([&] { return first.isNull() && fixtureRoot.isNull(); }));
  EXPECT_EQ(second->parentWidget(), controller.view());
  EXPECT_EQ(controller.view()->layout()->count(), 1);
}

TEST(Engine, RegistrarsAreOnePerNameAndTheirChannelsEndWithTheEngine) {
  auto& messenger = engine::Messenger::instance();
  {
    // The inner scope ends the controller and its engine while the messenger lives on, so the
    // checks after it see what is left of the channel.
    engine::ViewController controller(10, 10, fixture());
    engine::Engine* e = controller.engine();
    engine::PluginRegistrar* a = e->registrarForPlugin("A");
    EXPECT_EQ(e->registrarForPlugin("A"), a);
    EXPECT_EQ(a->view(), controller.view());
    e->registrarForPlugin("B");
    EXPECT_EQ(e->pluginNames(), (QStringList{"A", "B"}));
    a->setMethodHandler("test/a", [](const engine::MethodCall&, engine::ReplyPtr r) { r->success(1); });
    EXPECT_TRUE(messenger.hasHandler("test/a"));
  }
  EXPECT_FALSE(messenger.hasHandler("test/a"));
  QFuture<QVariant> f = messenger.invoke("test/a", "m");
  EXPECT_THROW(zptest::await(f), engine::ChannelError) << "answered not implemented, never left hanging";
}

TEST(Engine, TopLevelMessagesGoToTheFirstDelegateThatAnswers) {
  engine::ViewController controller(10, 10, fixture());
  QStringList order;
  const int first = controller.engine()->addTopLevelDelegate([&](const engine::TopLevelMessage& m) {
    order << "first";
    return m.id == 1 ? std::optional<qintptr>(11) : std::nullopt;
  });
  controller.engine()->addTopLevelDelegate([&](const engine::TopLevelMessage& m) {
    order << "second";
    return m.id == 2 ? std::optional<qintptr>(22) : std::nullopt;
  });
  EXPECT_EQ(controller.handleTopLevelWindowProc(1, 0, 0), 11);
  EXPECT_EQ(controller.handleTopLevelWindowProc(2, 0, 0), 22);
  EXPECT_EQ(controller.handleTopLevelWindowProc(3, 0, 0), std::nullopt);
  // Message 1 stops at the first delegate, while 2 and 3 pass through both, which gives one, two
  // and two entries.
  EXPECT_EQ(order, (QStringList{"first", "first", "second", "first", "second"}));
  controller.engine()->removeTopLevelDelegate(first);
  // The remaining delegate answers only id 2, so message 1 now goes unanswered.
  EXPECT_EQ(controller.handleTopLevelWindowProc(1, 0, 0), std::nullopt);
}

TEST(Engine, FontReloadReachesEveryWidgetOfTheView) {
  engine::ViewController controller(10, 10, fixture());
  ASSERT_TRUE(zptest::waitUntil([&] { return controller.entryRan(); }));
  bool databaseReread = false;
  QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, controller.view(), [&] { databaseReread = true; });
  controller.engine()->reloadSystemFonts();
  // Read without turning the loop: the font change must reach the root within the call itself, and
  // just once.
  EXPECT_EQ(root(controller)->property("fontChangeCount").toInt(), 1);
  EXPECT_TRUE(databaseReread) << "Qt still knows only the fonts of before";
}

TEST(EnginePlatform, DpiOfTheScreen) {
  // The offscreen screen draws at a scale of 1.
  EXPECT_EQ(engine::dpiForMonitor(nullptr), 96);
  EXPECT_EQ(engine::dpiForMonitor(QGuiApplication::primaryScreen()), 96);
}
