// Icons by their Material name ("receipt_long", "person_pin_circle", ...),
// drawn from the built-in Material icon font.
//
// Usage:
//   button->setIcon(Icons::icon("delete", AppTheme::danger()));
//   label->setPixmap(Icons::pixmap("dashboard", Qt::white, 20));
//   Icons::has("holiday_village");   // false for a name the font lacks
//
// An unknown name gives an empty icon. Call from the user-interface thread.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;

namespace Icons {

// Reads the table of icon names on a worker thread, so that it is there by
// the first icon; a caller meanwhile waits for it. Call once, early.
void prepare();

bool has(const QString& name);
// The icon's character in the icon font (AppFonts::iconFont); empty when unknown.
QString glyph(const QString& name);
// Draws the icon at `pixelSize`, centred in `rect`, in `color`.
void paint(QPainter* painter, const QRect& rect, const QString& name, const QColor& color, int pixelSize);
// The icon drawn at `size` logical pixels for the screen's device pixel ratio.
QPixmap pixmap(const QString& name, const QColor& color, int size = 24, qreal devicePixelRatio = 2.0);
// A QIcon that draws the same glyph at every requested size; `disabled` is the
// colour of its disabled state (a faded `color` when invalid).
QIcon icon(const QString& name, const QColor& color, const QColor& disabled = QColor());

// Draws the icon in `color`, `pixels` device pixels square, on a worker
// thread: an icon() asked for that pixmap gets it drawn. For an icon that is
// sure to be painted soon at a size known now.
void drawAhead(const QString& name, const QColor& color, int pixels);
// Returns once no worker is drawing an icon; call before the application
// object goes (the workers draw with the toolkit's fonts).
void finishDrawing();

}  // namespace Icons
