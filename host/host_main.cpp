/*
 * Prepares the console and the project, opens the window and runs the message loop; Teardown()
 * follows on success and failure alike.
 */
#include "host_main.h"

#include "engine/platform.h"
#include "engine_host_window.h"

#include <QStringDecoder>

#include <iostream>

namespace host {

QString ToUtf8(const QByteArray& argument) {
  if (argument.isEmpty()) return {};
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Decoding happens on this conversion to QString, so hasError() is meaningful only afterwards.
  // Being stateless, the decoder counts a sequence cut off at the end as an error.
  QString text = decoder.decode(argument);
  if (decoder.hasError()) return {};
  return text;
}

QStringList CollectArguments(const os::OsLayer& os) {
  const auto commandLine = os.commandLine();
  if (!commandLine) return {};
  QStringList arguments;
  // An invalid argument stays as an empty text, so later ones keep their positions: "a", invalid,
  // "b" gives "a", "", "b".
  for (qsizetype i = 1; i < commandLine->size(); ++i) arguments << ToUtf8(commandLine->at(i));
  return arguments;
}

void OpenDebugConsole(os::OsLayer& os) {
  if (!os.allocateConsole()) return;
  if (!os.reopenOnConsole(1)) os.duplicateDescriptor(1, 1);
  if (!os.reopenOnConsole(2)) os.duplicateDescriptor(1, 2);
  std::ios::sync_with_stdio(true);
  engine::resyncOutputStreams();
}

int RunHost(os::OsLayer& os) {
  if (!os.attachParentConsole() && os.debuggerPresent()) OpenDebugConsole(os);

  engine::Project project;
  project.assetsFolder = kProjectFolder;
  project.entryArguments = CollectArguments(os);

  EngineHostWindow window(os, project);
  if (!window.OpenWindow(kWindowTitle, kWindowOrigin, kWindowSize)) {
    window.Teardown();
    return 1;
  }
  window.SetExitOnClose(true);
  os.runMessageLoop();
  window.Teardown();
  return 0;
}

}  // namespace host
