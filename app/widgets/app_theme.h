// The application's one light theme: its colours, and the palette and style
// sheet that every screen inherits.
//
// Usage:
//   AppTheme::apply();                         // once, by the root (and by tests that want the look)
//   label->setStyleSheet(QString("color: %1").arg(AppTheme::primary().name()));
//   button->setProperty("variant", "raised");  // style classes below
//
// Style classes the style sheet knows (set as a dynamic property before the
// widget is shown):
//   QPushButton[variant="raised"]   primary fill, white text
//   QPushButton[variant="teal"]     teal fill, white bold text
//   QPushButton[variant="danger"]   red fill, white text
//   QPushButton[variant="text"]     flat, primary text
//   QPushButton[variant="dangerText"] flat, red text
//   QFrame[card="true"]             white card, radius 10
//   QLabel[role="dialogTitle"]      bold 18 pt, #3B5262
//   QLabel[role="appBarTitle"]      white 18 pt semi-bold
//   QWidget[role="appBar"]          primary background
//
// Call from the user-interface thread only.
#pragma once

#include <QColor>

namespace AppTheme {

inline QColor primary() { return QColor(0x54, 0x6A, 0x7B); }        // slate blue #546A7B
inline QColor secondary() { return QColor(0x9E, 0xAE, 0xB9); }      // #9EAEB9
inline QColor background() { return QColor(0xF8, 0xFA, 0xFC); }     // window background
inline QColor tableHeading() { return QColor(0xF1, 0xF5, 0xF9); }   // heading row of data tables
inline QColor tableHeadingText() { return QColor(0x47, 0x55, 0x69); }
inline QColor dialogTitle() { return QColor(0x3B, 0x52, 0x62); }
inline QColor teal() { return QColor(0x0A, 0x93, 0x96); }           // brand teal #0A9396
inline QColor brightTeal() { return QColor(0x2D, 0xD4, 0xBF); }
inline QColor success() { return QColor(0x2E, 0x7D, 0x32); }        // green
inline QColor danger() { return QColor(0xD3, 0x2F, 0x2F); }         // red
inline QColor warning() { return QColor(0xF5, 0x7C, 0x00); }        // orange
inline QColor drawerShade() { return QColor(0x37, 0x47, 0x4F); }
inline QColor text() { return QColor(0x21, 0x21, 0x21); }
inline QColor mutedText() { return QColor(0x75, 0x75, 0x75); }
// Accents of figures, tags and badges (the dashboard's cards and tables).
inline QColor amber() { return QColor(0xF5, 0x9E, 0x0B); }          // upcoming, warnings of a day
inline QColor darkTeal() { return QColor(0x00, 0x5F, 0x73); }
inline QColor info() { return QColor(0x1D, 0x4E, 0xD8); }           // blue tags
inline QColor rental() { return QColor(0x7E, 0x22, 0xCE); }         // purple tags of rentals
inline QColor neutralBorder() { return QColor(0xE2, 0xE8, 0xF0); }
inline QColor headerBand() { return QColor(0x0F, 0x17, 0x2A); }     // dark band at the top of a screen
// `colour` laid over white at `strength` (0: white, 1: the colour): the
// light fills of tags, badges and tinted heading rows.
inline QColor tint(const QColor& colour, qreal strength) {
  return QColor::fromRgbF(1 - (1 - colour.redF()) * strength, 1 - (1 - colour.greenF()) * strength,
                          1 - (1 - colour.blueF()) * strength);
}

// The application font, palette and style sheet, set on the QApplication.
void apply();

// The style sheet alone (for a widget tree that lives outside the application's).
QString styleSheet();

}  // namespace AppTheme
