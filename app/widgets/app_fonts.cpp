#include "widgets/app_fonts.h"

#include <QDebug>
#include <QFontDatabase>

namespace AppFonts {

namespace {

struct Families {
  QString roboto = QStringLiteral("Roboto");
  QString icons = QStringLiteral("Material Icons");
};

const Families& families() {
  static const Families f = [] {
    Families out;
    const char* faces[] = {"Roboto-Light.ttf", "Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf",
                           "Roboto-Black.ttf"};
    for (const char* face : faces) {
      const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(face));
      if (id < 0) {
        qWarning() << "Error cargando la fuente" << face;
        continue;
      }
      const QStringList names = QFontDatabase::applicationFontFamilies(id);
      if (!names.isEmpty()) out.roboto = names.first();
    }
    const int iconId = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    if (iconId >= 0 && !QFontDatabase::applicationFontFamilies(iconId).isEmpty())
      out.icons = QFontDatabase::applicationFontFamilies(iconId).first();
    else
      qWarning() << "Error cargando la fuente de iconos";
    return out;
  }();
  return f;
}

}  // namespace

void ensureLoaded() { families(); }

QString robotoFamily() { return families().roboto; }

QString iconFamily() { return families().icons; }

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
