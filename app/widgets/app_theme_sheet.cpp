// The application's style sheet: every screen's look by style class (a
// dynamic property: variant, role, tone, selected, kind, compact) or by the
// object name of a shared piece. Colours are written as @names and filled in
// from the functions of app_theme.h, so that a colour changes in one place.
#include <QHash>
#include <QString>
#include <cctype>

#include "widgets/app_theme.h"

namespace AppTheme {

namespace {

// Qt settles two matching rules by the weight of their selectors, and by their order when the
// weights are equal, so the order of the rules here counts. QPushButton:disabled and
// QPushButton[variant="raised"] weigh the same and the second stands later, so it would win on a
// disabled button: the filled and outlined variants therefore have :disabled rules of their own
// further down. This is a raw string, which ends at the first closing parenthesis directly
// followed by a double quote, so no rule may contain that pair. styleSheet() replaces an @name
// wherever it stands, even inside a comment of the sheet.
const char* const kSheet = R"(
/* ---- Windows and screens */
QWidget#appRoot, QWidget[screen="true"] { background: @background; }
QWidget#splashScreen { background: @primary; }

/* ---- App bar: primary, white 18-point semi-bold title */
QFrame#appBar, QWidget[role="appBar"] { background: @primary; }
QLabel[role="appBarTitle"] { color: white; font-size: 18pt; font-weight: 600; }
QFrame#appBar QToolButton { background: transparent; border: none; border-radius: 20px; }
QFrame#appBar QToolButton:hover { background: rgba(255,255,255,40); }

/* ---- Dialogs: white, radius 12 (painted by ModalDialog), bold 18-point title */
QDialog { background: white; }
ModalDialog { background: transparent; }
QLabel[role="dialogTitle"] { color: @dialogTitle; font-size: 18pt; font-weight: bold; }
QLabel[role="dialogTitle"][tone="primary"] { color: @primary; }
/* The page inside a scroll area's viewport only: a scroll bar sits in a
   container beside it, and a background rule reaching it would draw it
   without its track. */
ModalDialog QScrollArea, ModalDialog QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }

/* ---- Text fields: white, an outline that turns primary, 1.5 wide, when focused */
QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit {
  background: white; border: 1px solid #B0BEC5; border-radius: 6px; padding: 7px 8px;
  selection-background-color: @primary;
}
/* The drop-down: the theme's arrow, without the raised edge it has by default */
QComboBox::drop-down { border: none; width: 26px; }
QComboBox::down-arrow { image: url(:/theme/combo_arrow.png); width: 10px; height: 5px; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QSpinBox:focus,
QDoubleSpinBox:focus, QDateEdit:focus { border: 1.5px solid @primary; }
QLineEdit[invalid="true"] { border: 1px solid @danger; }
/* A filled field: light grey, no outline, focused or not (the concept list's search) */
QLineEdit[variant="filled"], QLineEdit[variant="filled"]:focus { background: @fieldFill; border: 1px solid transparent; }
QLabel[role="fieldError"] { color: @danger; font-size: 9pt; }
QLabel[role="fieldLabel"] { color: #546E7A; font-size: 9pt; }
QLabel[role="counter"] { color: @mutedText; font-size: 9pt; }

/* ---- Buttons */
QPushButton { border-radius: 6px; padding: 8px 16px; background: @neutralFill; color: @text; border: none; }
QPushButton:hover { background: #E0E5E8; }
QPushButton:disabled { background: #E0E0E0; color: #9E9E9E; }
QPushButton[variant="raised"] { background: @primary; color: white; }
QPushButton[variant="raised"]:hover { background: @primaryHover; }
QPushButton[variant="teal"] { background: @teal; color: white; font-weight: bold; }
QPushButton[variant="teal"]:hover { background: #08807F; }
QPushButton[variant="danger"] { background: @danger; color: white; }
QPushButton[variant="danger"]:hover { background: #B71C1C; }
QPushButton[variant="text"] { background: transparent; color: @primary; }
QPushButton[variant="text"]:hover { background: @neutralFill; }
QPushButton[variant="dangerText"] { background: transparent; color: @danger; }
QPushButton[variant="dangerText"]:hover { background: #FFEBEE; }
QPushButton[variant="success"], QPushButton[variant="warning"] {
  color: white; border: none; border-radius: 8px; padding: 8px 16px; font-weight: 600; }
QPushButton[variant="success"] { background: @newButton; }
QPushButton[variant="warning"] { background: @printButton; }
QPushButton[variant="success"]:hover, QPushButton[variant="warning"]:hover { border: 1px solid rgba(0,0,0,60); }
QPushButton[variant="raised"]:disabled, QPushButton[variant="teal"]:disabled,
QPushButton[variant="danger"]:disabled, QPushButton[variant="success"]:disabled,
QPushButton[variant="warning"]:disabled { background: #E0E0E0; color: #9E9E9E; }
QPushButton[variant="outline"] { background: white; color: @primary; border: 1px solid @primary; }
QPushButton[variant="outline"]:hover { background: @neutralFill; }
QPushButton[variant="dangerOutline"] { background: white; color: @danger; border: 1.5px solid @danger;
  font-weight: bold; }
QPushButton[variant="dangerOutline"]:hover { background: #FFEBEE; }
QPushButton[variant="outline"]:disabled, QPushButton[variant="dangerOutline"]:disabled {
  background: white; color: #9E9E9E; border-color: #E0E0E0; }
QPushButton[variant="chip"] { background: white; color: @text; border: 1px solid #CFD8DC; border-radius: 14px;
  padding: 5px 12px; }
QPushButton[variant="chip"]:checked { background: #DCE3E8; border-color: @primary; color: @primary; font-weight: bold; }

/* ---- Data tables: heading row #F1F5F9, 13-point semi-bold #475569 over 12-point data */
QTableView { background: white; font-size: 12pt; gridline-color: @slate200; border: none;
  selection-background-color: #E3E8EC; selection-color: @text; }
QTableView::item { border-bottom: 1px solid #EEEEEE; padding-left: 8px; }
QHeaderView { background: @tableHeading; color: @tableHeadingText; font-size: 13pt; font-weight: 600; border: none; }
QHeaderView::section { background: @tableHeading; color: @tableHeadingText; border: none;
  border-bottom: 1px solid @slate200; padding: 8px 2px 8px 6px; }

/* ---- Labels */
QLabel[role="screenTitle"] { font-size: 18pt; font-weight: bold; color: @slate800; }
QLabel[role="listTitle"] { font-size: 18pt; font-weight: bold; }
QLabel[role="pageTitle"] { font-size: 16.5pt; font-weight: bold; }
QLabel[role="pageTitle"][compact="true"] { font-size: 12pt; }
QLabel[role="sectionTitle"] { font-size: 13pt; font-weight: bold; color: @slate800; }
QLabel[role="subtitle"] { color: @slate500; }
QLabel[role="mutedText"] { color: @mutedText; }
QLabel[role="emptyText"] { color: @mutedText; font-size: 11pt; }
QLabel[role="errorText"] { color: @danger; }
QLabel[role="tintedIcon"] { background: rgba(84, 106, 123, 30); border-radius: 10px; }
QLabel[role="badge"] { background: #CCFBF1; color: #0F766E; font-weight: bold; font-size: 9pt;
  border-radius: 10px; padding: 3px 10px; }
QLabel#placeholderText { color: @mutedText; font-size: 13pt; }

/* ---- Cards: the face and shadow are CardShadow's (AppTheme::makeCard) */
QListView#cardList, QListView[role="cardList"] { background: transparent; border: none; }

/* ---- Home page: tab row, chips, close buttons */
QWidget#tabRowHolder { background: white; border-bottom: 1px solid @slate200; }
QScrollArea#tabRow, QScrollArea#tabRow > QWidget > QWidget { background: transparent; }
QLabel[role="tabTitle"] { color: @text; background: transparent; }
QLabel[role="tabTitle"][selected="true"] { color: white; font-weight: bold; }
QToolButton[role="tabClose"] { border: none; border-radius: 10px; background: transparent; }
QToolButton[role="tabClose"]:hover { background: @deleteAction; }
QToolButton#closeAllTabs { border: none; border-radius: 15px; background: transparent; }
QToolButton#closeAllTabs:hover { background: #FFEBEE; }

/* ---- Side menu */
QFrame#appDrawer { background: @primary; }
QScrollArea#drawerScroll, QScrollArea#drawerScroll > QWidget > QWidget { background: transparent; }
/* A scroll area on a dark surface (the menu): a thin light handle on no track, no arrow buttons */
QScrollArea[surface="dark"] QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }
QScrollArea[surface="dark"] QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: 3px;
  min-height: 32px; margin: 1px; }
QScrollArea[surface="dark"] QScrollBar::handle:vertical:hover,
QScrollArea[surface="dark"] QScrollBar::handle:vertical:pressed { background: rgba(255,255,255,130); }
QScrollArea[surface="dark"] QScrollBar::add-line:vertical, QScrollArea[surface="dark"] QScrollBar::sub-line:vertical {
  height: 0; }
QScrollArea[surface="dark"] QScrollBar::add-page:vertical, QScrollArea[surface="dark"] QScrollBar::sub-page:vertical {
  background: transparent; }
QPushButton[role="drawerEntry"] { text-align: left; padding: 10px 16px; border: none; border-radius: 0;
  background: transparent; color: rgba(255,255,255,220); }
QPushButton[role="drawerEntry"]:hover { background: rgba(255,255,255,25); }
QPushButton[role="drawerEntry"][selected="true"] { background: rgba(255,255,255,46); color: white; font-weight: bold; }
QPushButton[role="drawerEntry"][expanded="true"] { color: white; font-weight: bold; }
QPushButton[role="drawerEntry"][nested="true"] { padding-left: 32px; }
QFrame[role="drawerBand"] { background: rgba(0,0,0,40); }
QFrame#drawerFooter { background: rgba(0,0,0,50); }
QFrame#drawerFooter QLabel { color: white; background: transparent; }
QFrame#drawerFooter QLabel#drawerAvatar { background: white; border-radius: 20px; }
QFrame#drawerFooter QLabel#drawerUserName { font-weight: bold; }
QFrame#drawerFooter QLabel#drawerUserCode { color: rgba(255,255,255,180); font-size: 9pt; }
QPushButton#signOutButton { background: rgba(255,255,255,30); color: white; border: 1px solid rgba(255,255,255,80);
  border-radius: 6px; padding: 8px; }
QPushButton#signOutButton:hover { background: rgba(255,255,255,50); }

/* ---- Message bar, one colour per kind */
QFrame#messageBar { background: @standardMessage; border-radius: 4px; }
QFrame#messageBar[kind="success"] { background: @success; }
QFrame#messageBar[kind="teal"] { background: @teal; }
QFrame#messageBar[kind="failure"] { background: @danger; }
QFrame#messageBar[kind="warning"] { background: @warning; }
QFrame#messageBar[kind="caution"] { background: @caution; }
QLabel#messageBarText { color: white; font-size: 10pt; background: transparent; }

/* ---- Update dialog */
QLabel#updateVersions { background: #EEEEEE; border-radius: 6px; padding: 8px; font-weight: 600; }

/* ---- Document preview */
QFrame#previewHeader { background: @primary; border-top-left-radius: 12px; border-top-right-radius: 12px; }
QLabel#previewTitle { color: white; font-weight: 600; font-size: 14pt; }
QLabel#previewTitle[compact="true"] { font-size: 11pt; }
QFrame#previewHeader QPushButton { color: white; background: rgba(255,255,255,0.14); border: none;
  border-radius: 6px; padding: 6px 12px; font-weight: 600; }
QFrame#previewHeader QPushButton:hover { background: rgba(255,255,255,0.24); }
QFrame#zoomBar { background: white; border: 1px solid @slate300; border-radius: 18px; }
QPushButton#zoomLabel { border: none; font-weight: 600; min-width: 48px; background: transparent; }
QLabel#previewMessage { background: @danger; color: white; padding: 12px 16px; }

/* ---- Other settings */
QPushButton[variant="languageChip"] { background: @slate100; color: @slate700; font-weight: bold;
  border: 1px solid @slate300; border-radius: 16px; padding: 6px 14px; }
QPushButton[variant="languageChip"][selected="true"] { background: @primary; color: white; border-color: @primary; }
QFrame[role="hairline"] { color: @slate200; }
QLabel[role="infoLabel"] { font-weight: bold; color: @slate700; }
QLabel[role="infoValue"] { color: @slate700; }
QLabel[role="infoMissing"] { color: @slate400; font-style: italic; }
QLabel[role="companyName"] { font-size: 13pt; font-weight: bold; color: @slate900; }
QLabel[role="companyId"] { color: @slate600; }
QFrame#empresaDetails { background: @background; border: 1px solid @slate200; border-radius: 8px; }
QFrame#informationCard { background: #EFF6FF; border: 1px solid #BFDBFE; border-radius: 10px; }
QLabel[role="infoBoxTitle"] { font-weight: bold; color: #1E3A8A; }
QLabel[role="infoBoxText"] { color: #1E40AF; }

/* ---- Texts of forms and panels */
QLabel[role="strongText"] { font-weight: bold; color: @text; }
QLabel[role="moneyStrong"] { font-weight: bold; color: @success; }
QLabel[role="formSection"] { font-size: 11pt; font-weight: bold; color: @drawerShade; }
QLabel[role="helpText"] { color: @mutedText; font-size: 8pt; }
QLabel[role="keyText"] { font-weight: bold; color: @primary; }
QLabel[role="gridHeading"] { color: @tableHeadingText; font-weight: 600; }
QFrame[role="divider"] { color: @divider; }

/* ---- Dashboard */
QScrollArea[role="thinRow"], QScrollArea[role="thinRow"] > QWidget > QWidget { background: transparent; border: none; }
QScrollArea[role="thinRow"] QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }
QScrollArea[role="thinRow"] QScrollBar::handle:horizontal { background: @slate300; border-radius: 3px; min-width: 30px; }
QScrollArea[role="thinRow"] QScrollBar::add-line:horizontal, QScrollArea[role="thinRow"] QScrollBar::sub-line:horizontal {
  width: 0; }
QScrollArea[role="thinRow"] QScrollBar::add-page:horizontal, QScrollArea[role="thinRow"] QScrollBar::sub-page:horizontal {
  background: transparent; }
QLabel#dashboardLoadError { background: #FDEEEE; color: @danger; border: 1px solid #F2B8B8; border-radius: 8px;
  padding: 10px; }
QLabel#dashboardDate { color: @brightTeal; border: 1px solid @brightTeal; border-radius: 8px; padding: 2px 8px;
  font-size: 8.5pt; background: rgba(45,212,191,25); }
QLabel#dashboardProduct { color: rgba(255,255,255,200); font-size: 11pt; }
QLabel#dashboardSubtitle { color: rgba(255,255,255,170); font-size: 9pt; }
QPushButton#dashboardRefresh { background: rgba(255,255,255,30); color: white; border: 1px solid rgba(255,255,255,60);
  border-radius: 8px; padding: 7px 12px; font-weight: bold; }
QPushButton#dashboardRefresh:hover { background: rgba(255,255,255,55); }
QLabel#quickLabelText { font-weight: bold; color: @primary; letter-spacing: 1px; }
QFrame#setAsideStrip { background: #FEF2E6; border-bottom: 1px solid #FBCB99;
  border-top-left-radius: 10px; border-top-right-radius: 10px; }
QLabel#setAsideText { color: @text; font-weight: bold; }
QLabel#setAsideDetails { color: @text; }
QLabel[role="sectionTabLabel"] { color: @mutedText; }
QLabel[role="sectionTabLabel"][selected="true"] { color: @teal; font-weight: bold; }
QLabel[role="totalBanner"] { border-radius: 8px; padding: 8px 12px; font-weight: bold; }
QLabel[role="totalBanner"][tone="overdue"] { background: #FCEDED; color: @danger; border: 1px solid #F2BDBD; }
QLabel[role="totalBanner"][tone="upcoming"] { background: #FEF7E7; color: #7A4D00; border: 1px solid #FCDDA0; }
QTableView[tone="overdue"] QHeaderView::section { background: @tint(danger,0.12); }
QTableView[tone="upcoming"] QHeaderView::section { background: @tint(amber,0.12); }
QTableView[tone="summary"] QHeaderView::section { background: @tint(teal,0.12); }
QLabel[role="emptyTitle"] { font-weight: bold; font-size: 12pt; color: @mutedText; }
QLabel[role="emptyTitle"][tone="success"] { color: @success; }
QLabel[role="summaryTile"] { border-radius: 8px; padding: 8px 12px; background: #F3FAFA; border: 1px solid #B6DFE0; }
QLabel[role="summaryTile"][tone="invoices"] { background: #F0F6F8; border: 1px solid #B3CFD5; }
QPushButton[variant="text"][tone="teal"] { color: @teal; font-weight: bold; }
QPushButton[variant="chip"][tone="amber"] { background: #FEF9EC; border: 1px solid #FBD89D; }
QPushButton[variant="chip"][tone="amber"]:checked { background: @amber; color: #3B2F00; border-color: @amber; font-weight: bold; }

/* ---- Operation form */
QLineEdit[locked="true"] { background: #EEEEEE; }
QLabel[role="strongLarge"] { font-weight: bold; font-size: 11pt; }
QLabel[role="secondaryText"] { color: #616161; }
QLabel[role="amountLarge"] { font-weight: bold; font-size: 11pt; color: @badgeText; }
QLabel[role="stateTitle"] { font-weight: bold; font-size: 11pt; color: #546E7A; }
QLabel[role="optionHelp"] { color: @mutedText; font-size: 8pt; margin-left: 24px; }
QFrame[role="figureBox"] { background: white; border: 1px solid @divider; border-radius: 10px; }
QLabel[role="figureValue"] { font-weight: bold; font-size: 10.5pt; }
QLabel[role="figureValue"][tone="count"] { color: @printAction; }
QLabel[role="figureValue"][tone="amount"] { color: @figureAmount; }
QLabel[role="figureValue"][tone="paid"] { color: @success; }
QLabel[role="figureValue"][tone="pending"] { color: @figurePending; }
QFrame#operacionCard { background: @cardHover; border-radius: 10px; }
QLabel#planWarning { background: #FFF3E0; color: #E65100; border-radius: 8px; padding: 10px; }
QPushButton#payConfirm { background: @success; color: white; border: none; border-radius: 8px; padding: 8px 16px;
  font-weight: 600; }
QLabel#revertDetails { background: #F5F5F5; border-radius: 8px; padding: 10px; color: @lineText; }
QPushButton#revertConfirm { background: @figurePending; color: white; border: none; border-radius: 8px;
  padding: 8px 16px; font-weight: 600; }
QFrame#cuotaPaidBox { background: #F5F5F5; border-radius: 8px; }
QFrame#cuotaPaidBox[paid="true"] { background: #E8F5E9; }
QPushButton[variant="segment"] { background: white; color: @text; border: 1px solid #CFD8DC; border-radius: 8px; padding: 8px; }
QPushButton[variant="segment"]:checked { background: @primary; color: white; }
QFrame#addPropertyBox { background: @cardHover; border-radius: 10px; }
QLabel#mustAddProp { background: #FFF8E1; color: #8D6E00; border: 1px solid #FFE082; border-radius: 8px; padding: 12px; }
QFrame#detallesTable { border: 1px solid @divider; border-radius: 8px; }
QFrame#totalBar { background: #E8F5E9; border-radius: 8px; }

/* ---- Data tables whose heading row is in the brand colour, white and bold */
QTableView[tone="brand"] QHeaderView::section { background: @primary; color: white; font-weight: bold; }

/* ---- Invoices and the client account */
QFrame#totalsCard { background: @primary; border-radius: 12px; }
QFrame#totalsBar, QFrame#cuentaBar { background: @primary; border-radius: 10px; }
QFrame#totalsCard QLabel, QFrame#totalsBar QLabel, QFrame#cuentaBar QLabel { color: white; background: transparent; }
QLabel[role="totalsCaption"] { font-weight: bold; letter-spacing: 1px; }
QLabel[role="totalsSmallCaption"] { font-size: 8pt; font-weight: bold; }
QFrame[role="onPrimaryRule"] { color: rgba(255,255,255,90); }
QLabel#itemsBand { background: @neutralFill; color: @primary; font-weight: bold; padding: 8px 12px; border-radius: 8px; }
QPushButton#addDetailButton { background: @success; color: white; border: none; border-radius: 22px; font-weight: 600;
  padding: 0 12px; }
QLabel#emptyItems { border: 1px dashed #CFD8DC; border-radius: 8px; padding: 18px; color: @mutedText; }
QFrame[role="detailCard"] { background: @background; border: 1px solid @slate200; border-radius: 8px; }
QPushButton[variant="tab"] { background: @neutralFill; color: @primary; border-radius: 8px; padding: 8px; }
QPushButton[variant="tab"][selected="true"] { background: @primary; color: white; font-weight: bold; }
QLabel[role="barTitle"] { font-size: 13.5pt; font-weight: bold; }
QLabel[role="summaryCaption"] { color: @slate500; font-weight: bold; }
QListView[role="suggestions"] { background: white; border: 1px solid #CFD8DC; border-radius: 6px; }
QListWidget#conceptSearchList::item { border-bottom: 1px solid #EEEEEE; padding: 6px; }

/* ---- Properties */
QLabel[role="choiceEmpty"] { color: @danger; padding: 8px 0; }
QLabel[role="countBadge"] { background: @primary; color: white; border-radius: 9px; padding: 1px 8px; font-weight: bold;
  font-size: 8pt; min-height: 16px; }
QLabel[role="countBadge"][empty="true"] { background: #9E9E9E; }
QLabel[role="cardTitle"] { font-weight: bold; font-size: 11pt; color: @dialogTitle; }
QFrame#overviewBar { background: @primary; border-top-left-radius: 12px; border-top-right-radius: 12px; }
QFrame#overviewBar QLabel { color: white; }
QDialog#photoViewer QLabel { color: white; background: transparent; }
QLabel[role="viewerFootnote"] { color: #E0E0E0; }
QToolButton[role="photoAction"] { background: transparent; border: none; padding: 2px; }
QToolButton[role="photoAction"]:hover { background: rgba(255,255,255,40); border-radius: 14px; }
QToolButton[role="photoDelete"] { background: rgba(255,255,255,230); border: none; border-radius: 15px; padding: 2px; }
QToolButton[role="photoDelete"]:hover { background: white; }
QToolButton[role="photoDelete"]:disabled { background: rgba(255,255,255,120); }
QLabel[role="photoCount"] { background: @chipFill; color: @primary; border-radius: 12px; padding: 4px 12px; font-weight: 600; }
QListWidget#ownerList { background: transparent; }
QListWidget#ownerList::item { background: white; border: 1px solid @divider; border-radius: 8px; padding: 8px; }
QListWidget#ownerList::item:hover { background: @cardHover; }

/* ---- Backup and about */
QScrollArea[role="transparentScroll"],
QScrollArea[role="transparentScroll"] > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }
QFrame#aboutHeroCard { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #FFFFFF, stop:1 @tint(teal,0.10));
  border: 1px solid @slate200; border-radius: 16px; }
QFrame#aboutHeroCard[dark="true"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 @slate800, stop:1 @slate900);
  border: 1px solid @slate700; }
QFrame[role="moduleTile"] { background: white; border: 1px solid @slate200; border-radius: 12px; }
QFrame[role="moduleTile"][dark="true"] { background: @slate800; border: 1px solid @slate700; }

QToolTip { color: white; background: #616161; border: none; padding: 4px; }
)";

}  // namespace

QColor named(const QString& name) {
  // The keys are the words written after "@" in the sheet, so renaming one means renaming its uses
  // there too. The order of the entries has no effect: styleSheet() reads a whole word before it
  // looks it up, so "text" cannot match the start of a longer name. Building the table calls
  // figureColour(), which therefore must not call named() in turn, or the table would be entered
  // again while it is still being built.
  static const QHash<QString, QColor> colours = {
      {"tableHeadingText", tableHeadingText()},
      {"figureAmount", figureColour("amount")},
      {"figurePending", figureColour("pending")},
      {"printAction", printAction()},
      {"badgeText", badgeText()},
      {"lineText", lineText()},
      {"tableHeading", tableHeading()},
      {"standardMessage", standardMessage()},
      {"primaryHover", primaryHover()},
      {"printButton", printButton()},
      {"deleteAction", deleteAction()},
      {"dialogTitle", dialogTitle()},
      {"background", background()},
      {"newButton", newButton()},
      {"mutedText", mutedText()},
      {"cardHover", cardHover()},
      {"chipFill", chipFill()},
      {"neutralFill", neutralFill()},
      {"fieldFill", fieldFill()},
      {"divider", divider()},
      {"primary", primary()},
      {"success", success()},
      {"warning", warning()},
      {"caution", caution()},
      {"danger", danger()},
      {"amber", amber()},
      {"brightTeal", brightTeal()},
      {"drawerShade", drawerShade()},
      {"slate100", slate100()},
      {"slate200", slate200()},
      {"slate300", slate300()},
      {"slate400", slate400()},
      {"slate500", slate500()},
      {"slate600", slate600()},
      {"slate700", slate700()},
      {"slate800", slate800()},
      {"slate900", slate900()},
      {"teal", teal()},
      {"text", text()},
  };
  // The match is exact, upper and lower case included. A missing key gives a default QColor, which
  // is invalid; styleSheet() and headingTint() both test for that.
  return colours.value(name);
}

// Two of these colours reach the sheet through named(), as @figureAmount and @figurePending. The
// other two do not: the sheet writes @printAction for "count" and @success for "paid". Giving
// either of those tones another colour here needs the same change in its figureValue rule, or the
// text and whatever is painted with this function will differ.
QColor figureColour(const QString& tone) {
  // "pending" also fills the revertConfirm button, through @figurePending, so a change to it shows
  // there as well. "amount" and "pending" are written out as numbers, while "count" and "paid"
  // follow the theme's own functions.
  static const QHash<QString, QColor> figures = {{"count", printAction()},
                                                 {"amount", QColor(0x39, 0x49, 0xAB)},
                                                 {"paid", success()},
                                                 {"pending", QColor(0xEF, 0x6C, 0x00)}};
  // An unknown tone gives an invalid colour, not a fallback, so the caller has to check.
  return figures.value(tone);
}

// Gives code the heading colours that the sheet gives through its selectors. The light tones go
// from tone to accent name to colour to tint: "overdue" leads to "danger", #D32F2F, and at
// strength 0.12 over white to #FAE6E6. "brand" is answered first because its rule uses the primary
// colour at full strength, with no tint.
QColor headingTint(const QString& tone) {
  // Keep in step with the QTableView[tone=...] rules of the sheet.
  if (tone == QLatin1String("brand")) return primary();
  // The values are keys of named(), the same words the sheet writes inside @tint(...), so a
  // changed theme colour reaches both places at once. A new light tone needs an entry here and a
  // QTableView[tone=...] rule in the sheet.
  static const QHash<QString, QString> accents = {
      {"overdue", "danger"}, {"upcoming", "amber"}, {"summary", "teal"}};
  // For an unknown tone, value() returns an empty name, which named() does not have either, so the
  // accent comes out invalid.
  const QColor accent = named(accents.value(tone));
  // The test has to come before tint(), which builds its result from the red, green and blue parts
  // and would return a valid colour even for an invalid accent. The strength 0.12 is written a
  // second time in the sheet's three tone rules and has to be changed in both places.
  return accent.isValid() ? tint(accent, 0.12) : QColor();
}

// Builds the finished sheet in one pass from left to right: plain text is copied, a marker is
// replaced by its colour, and the search goes on behind it. Replaced text is not read again, so a
// colour cannot bring in another marker. The result is not kept, so a further call does the whole
// work again. For example, "color: @primary;" becomes "color: #546a7b;".
QString styleSheet() {
  // @tint(name,strength): a theme colour laid over white; @name: the colour.
  // Read by hand rather than by a regular expression, which took as long to
  // compile and run as the rest of the theme at start-up.
  const QLatin1StringView css(kSheet);  // ASCII
  // Reading at or past the end gives '\0', so the code below can look at the character after a
  // word without first checking that there is one. '\0' is not a word character and equals neither
  // '(' nor ',', so a marker that ends the sheet simply stops there.
  const auto ch = [&](qsizetype i) { return i < css.size() ? css.at(i).toLatin1() : '\0'; };
  // Digits belong to a word because names such as slate100 need them. The cast is required:
  // std::isalnum is undefined for a negative value, which a plain char can hold. A semicolon,
  // space, comma or parenthesis ends a name; a letter, digit or underscore written directly after
  // one would be read as part of it.
  const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  // Returns the position just behind the word that starts at `from`, or `from` itself when no word
  // starts there. The size check is what ends the loop for a word that runs up to the end of the
  // sheet.
  const auto wordEnd = [&](qsizetype from) {
    while (from < css.size() && isWordChar(ch(from))) ++from;
    return from;
  };
  QString out;
  // An estimate that saves repeated growing, not a limit. A colour takes seven characters, so
  // "@text" grows by two while "@tableHeadingText" shrinks by ten.
  out.reserve(css.size());
  // Everything before `last` has already been written to `out`, as it stood or replaced. Each way
  // through the loop must keep this true, or text would be lost or written twice.
  qsizetype last = 0;
  // The next search begins at `last`, which by then lies at least one character past the "@" just
  // handled. So the loop moves forward even for a lone "@" with no name, and it ends when
  // indexOf() finds no more and returns -1.
  for (qsizetype at = css.indexOf('@'); at >= 0; at = css.indexOf('@', last)) {
    // Copies the plain text between the previous marker and this one. Two markers side by side
    // give a length of 0, which adds nothing.
    out += css.sliced(last, at - last);
    // The word starts one past the "@". With the "@" of "@primary;" at position 0, the word ends
    // at 8, where the semicolon stands, and the name is the 7 characters from position 1.
    const qsizetype nameEnd = wordEnd(at + 1);
    const QLatin1StringView name = css.sliced(at + 1, nameEnd - at - 1);
    // Set before the marker is understood, so that the branches below which find no colour still
    // leave `last` behind the name. Only a complete @tint(...) moves it further.
    last = nameEnd;
    // Starts out invalid and stays so unless a branch below finds a colour, so it also serves as
    // the sign that the marker was not understood.
    QColor colour;
    // The parenthesis must follow "tint" directly. With a space between them, "tint" is looked up
    // as an ordinary colour name, which the table does not have.
    if (name == QLatin1StringView("tint") && ch(nameEnd) == '(') {
      // (name,strength)
      const qsizetype argEnd = wordEnd(nameEnd + 1);
      // The first closing parenthesis behind the name is taken as the end, so the strength must be
      // a plain number with no parentheses in it.
      const qsizetype close = css.indexOf(')', argEnd);
      // Both parts are needed: a comma directly behind the colour name, with no space before it,
      // and a closing parenthesis, for which indexOf() gives -1 when there is none. If either is
      // missing, the colour stays invalid and only "@tint" counts as the marker, so the text from
      // the parenthesis on is copied as plain text.
      if (ch(argEnd) == ',' && close > argEnd) {
        colour = tint(named(QString(css.sliced(nameEnd + 1, argEnd - nameEnd - 1))),
                      QString(css.sliced(argEnd + 1, close - argEnd - 1)).toDouble());
        // Moves past the closing parenthesis, which belongs to the marker; in the example above
        // `last` becomes 18. Without this the arguments would be copied into the sheet behind the
        // colour.
        last = close + 1;
      }
    } else if (!name.isEmpty()) {
      // An "@" with no word after it skips this branch and is handled below like an unknown name.
      colour = named(QString(name));
    }
    if (!colour.isValid()) {
      // Not a colour of the theme: left as written.
      Q_ASSERT_X(false, "AppTheme::styleSheet", qPrintable(QString(css.sliced(at, last - at))));
      // In a build without assertions the program goes on, and the marker is copied with its "@",
      // so that the rest of the sheet is still produced in full.
      out += css.sliced(at, last - at);
      // Skips the colour below; the loop's own step then searches on from `last`.
      continue;
    }
    // name() writes #rrggbb and drops any transparency. A see-through colour therefore cannot come
    // from an @name, and the sheet writes such colours out as rgba(...).
    out += colour.name();
  }
  // Adds what follows the last marker. `last` is never beyond the end, so the slice is valid, and
  // empty if the sheet ends with a marker. A sheet with no marker at all is copied whole here, as
  // `last` is then still 0.
  out += css.sliced(last);
  return out;
}

}  // namespace AppTheme
