// The type faces built into the application: Roboto (light 300, regular,
// medium 500, bold, black 900) and the Material icon font.
//
// Usage:
//   QFont f = AppFonts::roboto(14, QFont::Light);
//   QFont icons = AppFonts::iconFont(24);   // see widgets/icons.h for drawing icons
//
// The faces are registered on first use, or on a worker from loadAhead() on.
// Call from the user-interface thread; robotoFamily() and roboto() may also be
// called from a worker once the faces are registered or registering.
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

// Registers the Roboto faces on a worker thread, so that the program's first
// steps that use no text run meanwhile. Until ensureLoaded() returns, no
// text may be laid out or drawn with a Roboto face on the user-interface
// thread: the toolkit would settle on a stand-in face there for good. Call
// once, first thing, before any text is shown.
void loadAhead();
// Whether loadAhead() was called.
bool loadingAhead();

}  // namespace AppFonts
