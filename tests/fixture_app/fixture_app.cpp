// A stand-in application: its root widget keeps what the engine gave it and
// counts its paints and font reloads. With ZP_FIXTURE_ARGS_FILE set, the
// entry arguments are also written there as a JSON array.
#include "engine/app_entry.h"

#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QWidget>

namespace {

class FixtureRoot : public QWidget {
 public:
  explicit FixtureRoot(const QStringList& arguments) {
    setObjectName("fixtureRoot");
    setProperty("entryArguments", arguments);
    setProperty("paintCount", 0);
    setProperty("fontChangeCount", 0);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(0x54, 0x6A, 0x7B));
    setProperty("paintCount", property("paintCount").toInt() + 1);
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ApplicationFontChange)
      setProperty("fontChangeCount", property("fontChangeCount").toInt() + 1);
    return QWidget::event(event);
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT void zeloprax_app_main(engine::AppHost* host) {
  const QStringList arguments = host->entryArguments();
  if (const QString path = qEnvironmentVariable("ZP_FIXTURE_ARGS_FILE"); !path.isEmpty()) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact));
  }
  host->setRootWidget(new FixtureRoot(arguments));
}
