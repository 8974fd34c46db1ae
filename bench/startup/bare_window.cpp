// A bare Qt window of the program's size: it reports its first frame on
// standard error and quits. The baseline of the start-up figure.
// The report comes once the frame is painted and handed to the display, on
// the event loop's next turn after the paint, as pelvar's login reports its
// own.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (reported_) return;
    reported_ = true;
    QTimer::singleShot(0, qApp, [] {
      std::fprintf(stderr, "first frame\n");
      std::fflush(stderr);
      QCoreApplication::quit();
    });
  }

 private:
  bool reported_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window w;
  w.setWindowTitle("bare");
  w.setGeometry(10, 10, 1280, 720);
  w.show();
  return app.exec();
}
