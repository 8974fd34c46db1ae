// The platform's dialogs (the file chooser, the print dialog) on a real X
// server: while one is open the window below takes no click, and the window
// system's close of the program's window still ends the program, the dialog
// answering its caller as its cancel would.
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "engine/channels.h"
#include "engine/plugin_registrar.h"
#include "file_chooser_plugin.h"
#include "my_app.h"
#include "plugins/plugin_fixture.h"
#include "printing_plugin.h"
#include "widgets/modal_dialog.h"
#include "x11_session.h"

namespace ch = engine::channels;

namespace {

xcb_connection_t* xConnection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

// Run only by the next case, under the X server it starts.
TEST(PlatformDialogCloseChild, DISABLED_TheWindowClosesOverEveryPlatformDialog) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  struct Case {
    const char* name;
    const char* method;
    QVariantMap args;
    const char* dialog;
    QVariant answer;   // what the cancelled dialog answers
    bool overADialog;  // opened from a dialog of the application's (the document preview)
  } cases[] = {
      {"open a file",
       ch::kOpen,
       {{ch::kTitle, "Restaurar"}, {ch::kExtensions, QStringList{"db"}}},
       "fileChooserOpenDialog",
       QStringList{},
       false},
      {"save a file",
       ch::kSave,
       {{ch::kSuggestedName, "copia.db"}, {ch::kBytes, QByteArray("x")}},
       "fileChooserSaveDialog",
       QString(),
       true},
      {"share a document",
       ch::kShare,
       {{ch::kBytes, plugintest::makePdf(1)}, {ch::kFilename, "Recibo.pdf"}},
       "printingShareDialog",
       false,
       true},
      {"print a document",
       ch::kPrint,
       {{ch::kBytes, plugintest::makePdf(1)}, {ch::kName, "Recibo"}},
       "printingPrintDialog",
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* screen = new QWidget;
    auto* button = new QPushButton("Guardar", screen);
    button->setGeometry(20, 20, 120, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    auto root = std::make_unique<MyApp>(screen);
    root->resize(1000, 700);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    engine::PluginRegistrar registrar("test", root.get());
    FileChooserPluginRegisterWithRegistrar(&registrar);
    PrintingPluginRegisterWithRegistrar(&registrar);

    QPointer<ModalDialog> below;
    if (c.overADialog) {
      below = new ModalDialog(screen, ModalDialog::StaysOnOutsideClick);
      below->setTitle("Vista previa");
      below->resize(400, 300);
      below->open();
    }
    const char* channel = QByteArray(c.dialog).startsWith("printing") ? ch::kPrinting : ch::kFileChooser;
    QFuture<QVariant> answer = plugintest::call(channel, c.method, c.args);
    QPointer<QDialog> chooser = plugintest::waitForDialog<QDialog>(c.dialog);
    ASSERT_TRUE(chooser);

    // The window below takes no click while the chooser is open.
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(chooser->isVisible());

    e2e::requestClose(xConnection(), uint32_t(root->winId()));
    EXPECT_TRUE(zptest::waitUntil([&] { return !root->isVisible(); }, 10000)) << "the window stays open";
    // No window is left that would keep the program running.
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
    ASSERT_TRUE(zptest::waitUntil([&] { return answer.isFinished(); }, 10000)) << "the caller has no answer";
    const engine::MethodResult failure = plugintest::failure(answer);
    EXPECT_EQ(failure.kind, engine::MethodResult::Kind::Success) << failure.code.toStdString();
    if (failure.kind == engine::MethodResult::Kind::Success) {
      EXPECT_EQ(answer.result(), c.answer);
    }
  }
  QCoreApplication::processEvents();
}

TEST(PlatformDialogClose, TheProgramClosesWhateverPlatformDialogIsOpen) {
  std::string output;
  EXPECT_EQ(e2e::runCasesUnderX("PlatformDialogCloseChild.*", &output), 0) << output;
}
