/*
 * Answers open and save requests from the channel with file dialogs. handle() picks the method by
 * name, and the dialog's finished signal later carries the answer through the captured reply, so
 * several requests can be pending at once. A cancelled dialog counts as success with an empty
 * result; only a failed write is an error.
 */
#include "file_chooser_plugin.h"

#include "dialogs.h"
#include "engine/channels.h"

#include <QFileDialog>

namespace ch = engine::channels;

namespace {

class FileChooserPlugin : public QObject {
 public:
  // The registrar becomes the QObject parent and so deletes the plug-in; nobody else holds a
  // pointer to it.
  explicit FileChooserPlugin(engine::PluginRegistrar* registrar) : QObject(registrar), registrar_(registrar) {
    registrar->setMethodHandler(ch::kFileChooser,
                                [this](const engine::MethodCall& call, engine::ReplyPtr reply) { handle(call, reply); });
  }

 private:
  void handle(const engine::MethodCall& call, const engine::ReplyPtr& reply) {
    const QVariantMap args = plugins::argumentMap(call.arguments);
    if (call.method == ch::kOpen) {
      open(args, reply);
    } else if (call.method == ch::kSave) {
      save(args, reply);
    } else {
      reply->notImplemented();
    }
  }

  void open(const QVariantMap& args, const engine::ReplyPtr& reply) {
    QFileDialog* dialog =
        plugins::makeOpenDialog(registrar_->view(), args.value(ch::kTitle).toString(),
                                args.value(ch::kExtensions).toStringList(), args.value(ch::kMultiple).toBool(),
                                "fileChooserOpenDialog");
    // The dialog deletes itself on close, but that deletion is deferred, so its selection can
    // still be read here. With `this` as context, the handler is dropped once the plug-in is gone.
    QObject::connect(dialog, &QFileDialog::finished, this, [dialog, reply](int result) {
      reply->success(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    plugins::openOverWindow(dialog);
  }

  void save(const QVariantMap& args, const engine::ReplyPtr& reply) {
    QFileDialog* dialog = plugins::makeSaveDialog(
        registrar_->view(), args.value(ch::kTitle).toString(), args.value(ch::kSuggestedName).toString(),
        args.value(ch::kExtensions).toStringList(), "fileChooserSaveDialog");
    // The presence of the key decides, not its content: an empty byte array still creates an empty
    // file, while without the key only the chosen path is returned.
    const bool write = args.contains(ch::kBytes);
    const QByteArray bytes = args.value(ch::kBytes).toByteArray();
    QObject::connect(dialog, &QFileDialog::finished, this, [dialog, reply, write, bytes](int result) {
      // value(0) gives an empty string for an empty selection, which is then answered like a
      // cancel.
      const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
      if (!path.isEmpty() && write) {
        if (const QString error = plugins::writeFile(path, bytes); !error.isEmpty()) {
          reply->error("write-failed", error, path);
          return;
        }
      }
      reply->success(path);
    });
    plugins::openOverWindow(dialog);
  }

  engine::PluginRegistrar* registrar_;
};

}  // namespace

void FileChooserPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  if (registrar) new FileChooserPlugin(registrar);
}
