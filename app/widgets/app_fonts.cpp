#include "widgets/app_fonts.h"

#include <QDebug>
#include <QFontDatabase>
#include <QResource>

#include <future>

namespace AppFonts {

QByteArray faceData(const QString& resource) {
  // A face is stored uncompressed: its bytes are used where they are.
  const QResource face(resource);
  if (face.compressionAlgorithm() == QResource::NoCompression)
    return QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size());
  return face.uncompressedData();
}

namespace {

constexpr char kIconFile[] = ":/fonts/MaterialIcons-Regular.ttf";

QString registered(const QString& file, const QString& fallback) {
  const int id = QFontDatabase::addApplicationFontFromData(faceData(file));
  if (id < 0) {
    qWarning() << "Error cargando la fuente" << file;
    return fallback;
  }
  const QStringList names = QFontDatabase::applicationFontFamilies(id);
  return names.isEmpty() ? fallback : names.first();
}

QString registerRoboto() {
  QString out = QStringLiteral("Roboto");
  for (const char* face : {"Roboto-Light.ttf", "Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf",
                           "Roboto-Black.ttf"})
    out = registered(QStringLiteral(":/fonts/") + QLatin1String(face), out);
  return out;
}

// The registration begun on a worker by loadAhead(); set once, on the
// user-interface thread, before anything reads it from another thread.
std::shared_future<QString>& ahead() {
  static std::shared_future<QString> registering;
  return registering;
}

const QString& robotoName() {
  static const QString name = ahead().valid() ? ahead().get() : registerRoboto();
  return name;
}

// The icons are drawn from the face's file (widgets/icons.cpp); the family
// is registered only for a caller that asks for the icon font by name.
const QString& iconName() {
  static const QString name = registered(QLatin1String(kIconFile), QStringLiteral("Material Icons"));
  return name;
}

}  // namespace

void ensureLoaded() { robotoName(); }

void loadAhead() {
  if (!ahead().valid()) ahead() = std::async(std::launch::async, registerRoboto).share();
}

bool loadingAhead() { return ahead().valid(); }

QString robotoFamily() { return robotoName(); }

QString iconFamily() { return iconName(); }

QString iconFile() { return QLatin1String(kIconFile); }

QFont roboto(qreal pointSize, QFont::Weight weight) {
  QFont f(robotoFamily());
  f.setPointSizeF(pointSize);
  f.setWeight(weight);
  return f;
}

QFont iconFont(int pixelSize) {
  QFont f(iconFamily());
  f.setPixelSize(pixelSize);
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

}  // namespace AppFonts
