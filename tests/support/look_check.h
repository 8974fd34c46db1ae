// The look check: reads a settled window, and the dialogs shown over it, for
// the faults a person sees at a glance, from what the widgets really paint.
//
//   zptest::look::settle(window);
//   EXPECT_EQ(zptest::look::faults(window), QStringList());
//   zptest::look::shoot(window, "property_list-es-420");
//
// The faults:
// - DialogsInside: a shown dialog wider than its window.
// - TextsWhole: a text painted past the edge of its widget, of its cell or of
//   the clip it was painted in, or a widget cut off by a parent that does not
//   scroll (a text cut with "…" fits, and passes); a button whose "&" would
//   be taken for a shortcut mark instead of shown.
// - ColumnsInView: at a window of 1280 or more, a table whose columns reach
//   past the part of it that shows (its own viewport, or a scroll area around
//   it); at any width, a list of cards wider than the list, or a table
//   wider than its viewport without a scroll bar to reach the rest.
// - CellsApart: two elements painted in one cell of a table or list that
//   overlap without one lying inside the other (a chip over a button).
// - ScrollBarTracks: a shown scroll bar painted without its track (a thin
//   bar of 8 pixels or less with a filled handle is the theme's thin row).
//
// Call from the user-interface thread only.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zptest::look {

enum Check : unsigned {
  DialogsInside = 1u << 0,
  TextsWhole = 1u << 1,
  ColumnsInView = 1u << 2,
  CellsApart = 1u << 3,
  ScrollBarTracks = 1u << 4,
  AllChecks = (1u << 5) - 1,
};

// What breaks the rules in the window and in the dialogs shown over it, one
// line each ("<where>: <what>"); empty when everything is whole.
QStringList faults(QWidget* window, unsigned checks = AllChecks);

// Runs posted events and layouts until no shown widget moves or resizes any
// more (a screen re-laid out after a resize takes a few passes).
void settle(QWidget* window);

// When ZP_SHOTS or ZP_SCREENSHOT_DIR names a folder: the window as
// "<name>.png", or, while dialogs show over it, each of them over the window
// as "<name>-dialog.png" (a second one "-dialog2", …).
void shoot(QWidget* window, const QString& name);

// Where a widget sits, for messages: its class or object name up to the window.
QString pathOf(const QWidget* widget);

}  // namespace zptest::look
