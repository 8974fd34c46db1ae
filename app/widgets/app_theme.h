// The application's one light theme: its colours, sizes, fonts and the
// palette and style sheet that every screen inherits. No screen writes a
// colour, font size or weight, radius or shadow of its own: it takes them
// from here, through a style class of the style sheet (a dynamic property set
// before the widget is shown), a function below, or makeCard().
//
// Usage:
//   AppTheme::apply();                         // once, by the root (and by tests that want the look)
//   button->setProperty("variant", "raised");  // a style class of the style sheet
//   label->setProperty("role", "mutedText");
//   AppTheme::makeCard(frame);                 // white face, radius 10, the shared elevation-5 shadow
//   painter->setPen(AppTheme::mutedText());    // painted content
//
// Style classes the style sheet knows (see app_theme_sheet.cpp for all):
//   QPushButton[variant=...]  "raised" (primary fill, white text), "teal", "danger", "text", "dangerText",
//                             "success" (the lists' green "new"), "warning" (the lists' orange print),
//                             "chip" (a checkable choice chip), "outline" (white, primary border),
//                             "dangerOutline" (white, red border)
//   QLineEdit[variant="filled"]  light grey without an outline
//   QLabel[role=...]          "dialogTitle" (bold 18 pt #3B5262; with tone="primary" in the primary colour),
//                             "appBarTitle", "screenTitle", "sectionTitle", "mutedText", "hintText",
//                             "emptyText", "fieldLabel", "fieldError", "badge", "counter", "tintedIcon"
//   QWidget[role="appBar"]    primary background
//   QScrollArea[surface="dark"]  a scroll bar for a dark surface (the side menu): thin, light, no arrows
//   QFrame[card="true"]       set by makeCard(); descendants can be styled under it
// Data tables (QTableView / QHeaderView) take the heading row and cell fonts
// from the sheet without a class.
//
// Call from the user-interface thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRectF>
#include <QVariant>

class QAbstractItemView;
class QPainter;
class QWidget;

namespace AppTheme {

// ---- Colours that carry meaning across the screens.
inline QColor primary() { return QColor(0x54, 0x6A, 0x7B); }        // slate blue #546A7B
inline QColor primaryHover() { return QColor(0x4A, 0x5E, 0x6D); }
inline QColor secondary() { return QColor(0x9E, 0xAE, 0xB9); }      // #9EAEB9
inline QColor background() { return QColor(0xF8, 0xFA, 0xFC); }     // window background
inline QColor tableHeading() { return QColor(0xF1, 0xF5, 0xF9); }   // heading row of data tables
inline QColor tableHeadingText() { return QColor(0x47, 0x55, 0x69); }
inline QColor dialogTitle() { return QColor(0x3B, 0x52, 0x62); }
inline QColor surface() { return QColor(Qt::white); }  // cards, dialogs, text fields
inline QColor fieldFill() { return QColor(0xF5, 0xF5, 0xF5); }  // a filled text field, light grey

// ---- Brand and state colours.
inline QColor teal() { return QColor(0x0A, 0x93, 0x96); }           // brand teal #0A9396
inline QColor brightTeal() { return QColor(0x2D, 0xD4, 0xBF); }
inline QColor success() { return QColor(0x2E, 0x7D, 0x32); }        // green
inline QColor danger() { return QColor(0xD3, 0x2F, 0x2F); }         // red
inline QColor warning() { return QColor(0xF5, 0x7C, 0x00); }        // orange
inline QColor caution() { return QColor(0xEF, 0x6C, 0x00); }        // dark orange
inline QColor drawerShade() { return QColor(0x37, 0x47, 0x4F); }
inline QColor text() { return QColor(0x21, 0x21, 0x21); }
inline QColor mutedText() { return QColor(0x75, 0x75, 0x75); }
inline QColor onPrimary() { return QColor(Qt::white); }  // text and icons on the primary colour
inline QColor onPrimaryMuted() { return QColor(255, 255, 255, 190); }
inline QColor standardMessage() { return QColor(0x32, 0x32, 0x32); }  // the message bar's standard look
// Accents of figures, tags and badges (the dashboard's cards and tables).
inline QColor amber() { return QColor(0xF5, 0x9E, 0x0B); }          // upcoming, warnings of a day
inline QColor darkTeal() { return QColor(0x00, 0x5F, 0x73); }
inline QColor info() { return QColor(0x1D, 0x4E, 0xD8); }           // blue tags
inline QColor rental() { return QColor(0x7E, 0x22, 0xCE); }         // purple tags of rentals
inline QColor neutralBorder() { return QColor(0xE2, 0xE8, 0xF0); }
inline QColor headerBand() { return QColor(0x0F, 0x17, 0x2A); }  // dark band at the top of a screen
// `colour` laid over white at `strength` (0: white, 1: the colour): the
// light fills of tags, badges and tinted heading rows.
inline QColor tint(const QColor& colour, qreal strength) {
  return QColor::fromRgbF(1 - (1 - colour.redF()) * strength, 1 - (1 - colour.greenF()) * strength,
                          1 - (1 - colour.blueF()) * strength);
}

// Accents of the about screen's module tiles and tags.
inline QColor indigo() { return QColor(0x3F, 0x51, 0xB5); }
inline QColor deepPurple() { return QColor(0x67, 0x3A, 0xB7); }
inline QColor blue() { return QColor(0x21, 0x96, 0xF3); }
inline QColor darkAmber() { return QColor(0xFF, 0x8F, 0x00); }
inline QColor blueGrey() { return QColor(0x60, 0x7D, 0x8B); }

// ---- The list screens' actions and painted rows.
inline QColor newButton() { return QColor(0x43, 0xA0, 0x47); }      // green "new"
inline QColor printButton() { return QColor(0xFB, 0x8C, 0x00); }    // orange print
inline QColor editAction() { return QColor(0x1E, 0x88, 0xE5); }     // blue pencil
inline QColor printAction() { return QColor(0x54, 0x6E, 0x7A); }    // slate printer
inline QColor deleteAction() { return QColor(0xE5, 0x39, 0x35); }   // red bin
inline QColor accountAction() { return QColor(0x00, 0x89, 0x7B); }  // teal wallet
inline QColor neutralAction() { return QColor(0x75, 0x75, 0x75); }  // grey "more"
inline QColor cardHover() { return QColor(0xF5, 0xF7, 0xF9); }
inline QColor rowHover() { return QColor(0xEC, 0xEF, 0xF1); }   // a row of a list under the pointer
inline QColor neutralFill() { return QColor(0xEC, 0xEF, 0xF1); }  // plain buttons, bands and neutral tags
// Tags of an operation: text on a light fill of the same hue.
inline QColor neutralTagText() { return QColor(0x45, 0x5A, 0x64); }
inline QColor saleTagText() { return QColor(0x15, 0x65, 0xC0); }
inline QColor saleTagFill() { return QColor(0xE3, 0xF2, 0xFD); }
inline QColor rentalTagText() { return QColor(0x6A, 0x1B, 0x9A); }
inline QColor rentalTagFill() { return QColor(0xF3, 0xE5, 0xF5); }
inline QColor planTagText() { return QColor(0xE6, 0x51, 0x00); }
inline QColor planTagFill() { return QColor(0xFF, 0xF3, 0xE0); }
inline QColor chipFill() { return QColor(0xE3, 0xE8, 0xEC); }   // the cards' key chip
inline QColor badgeFill() { return QColor(0xE3, 0xF2, 0xFD); }  // light blue
inline QColor badgeText() { return QColor(0x0D, 0x47, 0xA1); }  // dark blue
inline QColor divider() { return QColor(0xE0, 0xE0, 0xE0); }
inline QColor lineIcon() { return QColor(0x9E, 0x9E, 0x9E); }
inline QColor lineText() { return QColor(0x42, 0x42, 0x42); }
inline QColor tabChip() { return QColor(0xE9, 0xEE, 0xF2); }  // an unselected tab chip

// ---- Slate shades of the settings screens and the preview.
inline QColor slate100() { return QColor(0xF1, 0xF5, 0xF9); }
inline QColor slate200() { return QColor(0xE2, 0xE8, 0xF0); }
inline QColor slate300() { return QColor(0xCB, 0xD5, 0xE1); }
inline QColor slate400() { return QColor(0x94, 0xA3, 0xB8); }
inline QColor slate500() { return QColor(0x64, 0x74, 0x8B); }
inline QColor slate600() { return QColor(0x47, 0x55, 0x69); }
inline QColor slate700() { return QColor(0x33, 0x41, 0x55); }
inline QColor slate800() { return QColor(0x1E, 0x29, 0x3B); }
inline QColor slate900() { return QColor(0x0F, 0x17, 0x2A); }
inline QColor viewerBackground() { return QColor(0x14, 0x14, 0x14); }  // the photograph viewer's face
inline QColor coverStar() { return QColor(0xFF, 0xA0, 0x00); }         // the cover photograph's star
inline QColor sheetShadow() { return QColor(15, 23, 42, 14); }    // under a previewed page
inline QColor infoBoxIcon() { return QColor(0x1D, 0x4E, 0xD8); }  // the blue information box

// ---- Sizes the theme names.
constexpr int kCardRadius = 10;
constexpr int kCardElevation = 5;
constexpr int kDialogRadius = 12;
constexpr qreal kAppBarTitlePt = 18;
constexpr qreal kDialogTitlePt = 18;
constexpr qreal kTableHeadingPt = 13;
constexpr qreal kTableDataPt = 12;
constexpr qreal kBodyPt = 10;  // the application font

// Sets a style class (a dynamic property the style sheet selects on) and
// applies it at once, also to a widget that has already been polished.
void setStyleClass(QWidget* widget, const char* property, const QVariant& value);

// A colour of the theme by its name in the style sheet ("primary", "danger",
// "amber", "teal", ...); invalid for a name it does not know.
QColor named(const QString& name);
// The heading row of a data table whose QTableView carries the style class
// tone=<tone>: "overdue" light red, "upcoming" light amber, "summary" light
// teal (the dashboard's tables), "brand" the primary colour (with white bold
// texts: the invoice list, the owner and feature links); invalid for another
// tone. Every other
// table's heading row is tableHeading().
QColor headingTint(const QString& tone);
// Gives a data table the heading row of `tone` (see headingTint()). The
// heading takes its look when the table is made, before a caller can set a
// style class: this sets the class and restyles the heading rows.
void setHeadingTone(QAbstractItemView* table, const char* tone);
// The colour of a figure of the instalments dialog by its tone: "count",
// "amount", "paid" or "pending"; the style sheet colours its text the same.
QColor figureColour(const QString& tone);

// ---- Texts and boxes in the theme's colours, set in code where a screen's
// own text sizes and shades (within the palette) vary with what it shows.
struct Text {
  Text(qreal pointSize_ = 0, QFont::Weight weight_ = QFont::Normal, QColor colour_ = QColor(),
       bool italic_ = false)
      : pointSize(pointSize_), weight(weight_), colour(colour_), italic(italic_) {}
  qreal pointSize;  // 0: the application's size
  QFont::Weight weight;
  QColor colour;  // invalid: the palette's text colour
  bool italic;
};
// Sets a label's (or any widget's) font and text colour.
void setText(QWidget* widget, const Text& text);

struct Box {
  Box(QColor fill_ = QColor(), QColor border_ = QColor(), qreal radius_ = 8)
      : fill(fill_), border(border_), radius(radius_) {}
  QColor fill;    // invalid: none
  QColor border;  // invalid: none
  qreal radius;
};
// Paints a rounded box under the widget's own painting (no style sheet);
// padding is the widget's contents margins.
void setBox(QWidget* widget, const Box& box);

// ---- Fonts of painted content, in the application's face.
// `pixelSize` text at a weight (the painted cards and chips).
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

// ---- Cards.
// Makes a widget one of the theme's cards: a white face with corners of
// radius 10 and the shared elevation-5 shadow (a CardShadow effect). The
// shadow reaches cardShadowRoom() beyond the widget: its parent leaves that
// much room around it (or use ShadowCard, which brings the room along).
void makeCard(QWidget* widget);
QMargins cardShadowRoom();
// Paints a card's shadow and face: the item views that paint their cards use
// the same shadow as the card widgets.
void paintCard(QPainter* painter, const QRectF& face, const QColor& fill = surface());

// The app bar's slight shadow (mobile-class windows only); none when `on` is false.
void setBarShadow(QWidget* bar, bool on);

// ---- Application-wide.
// The application font, palette and style sheet, set on the QApplication.
void apply();

// The style sheet alone (for a widget tree that lives outside the application's).
QString styleSheet();

}  // namespace AppTheme
