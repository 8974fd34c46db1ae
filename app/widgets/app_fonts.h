// The type faces built into the application: Roboto (light 300, regular,
// medium 500, bold, black 900) and the Material icon font.
//
// Usage:
//   QFont f = AppFonts::roboto(14, QFont::Light);
//   QFont icons = AppFonts::iconFont(24);   // see widgets/icons.h for drawing icons
//
// The faces are registered on first use. Call from the user-interface thread.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace AppFonts {

QString robotoFamily();
QString iconFamily();
// The built-in icon face's file (a resource path).
QString iconFile();
// The bytes of a built-in face (a resource path), without a copy; empty when
// there is no such face.
QByteArray faceData(const QString& resource);

// Roboto at a point size and weight.
QFont roboto(qreal pointSize, QFont::Weight weight = QFont::Normal);
// The icon font at a pixel size.
QFont iconFont(int pixelSize);

// Registers the Roboto faces (the icon face is registered when the icon
// font is first asked for); safe to call more than once.
void ensureLoaded();

}  // namespace AppFonts
