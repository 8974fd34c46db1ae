#include "widgets/app_theme.h"

#include "widgets/app_fonts.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace AppTheme {

QString styleSheet() {
  // Colours are filled in from the constants above, so that a change there is
  // the only change needed.
  QString css = QStringLiteral(R"(
QWidget#appRoot, QWidget[screen="true"] { background: @background; }
QWidget[role="appBar"] { background: @primary; }
QLabel[role="appBarTitle"] { color: white; font-size: 18pt; font-weight: 600; }
QLabel[role="dialogTitle"] { color: @dialogTitle; font-size: 18pt; font-weight: bold; }
QDialog { background: white; }
QFrame[card="true"] { background: white; border-radius: 10px; }
QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit {
  background: white; border: 1px solid #B0BEC5; border-radius: 6px; padding: 7px 8px;
  selection-background-color: @primary;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QSpinBox:focus,
QDoubleSpinBox:focus, QDateEdit:focus { border: 1.5px solid @primary; }
QLineEdit[invalid="true"] { border: 1px solid @danger; }
QLabel[role="fieldError"] { color: @danger; font-size: 9pt; }
QLabel[role="fieldLabel"] { color: #546E7A; font-size: 9pt; }
QPushButton { border-radius: 6px; padding: 8px 16px; background: #ECEFF1; color: @text; border: none; }
QPushButton:hover { background: #E0E5E8; }
QPushButton:disabled { background: #E0E0E0; color: #9E9E9E; }
QPushButton[variant="raised"] { background: @primary; color: white; }
QPushButton[variant="raised"]:hover { background: #4A5E6D; }
QPushButton[variant="teal"] { background: @teal; color: white; font-weight: bold; }
QPushButton[variant="teal"]:hover { background: #08807F; }
QPushButton[variant="danger"] { background: @danger; color: white; }
QPushButton[variant="danger"]:hover { background: #B71C1C; }
QPushButton[variant="text"] { background: transparent; color: @primary; }
QPushButton[variant="text"]:hover { background: #ECEFF1; }
QPushButton[variant="dangerText"] { background: transparent; color: @danger; }
QPushButton[variant="dangerText"]:hover { background: #FFEBEE; }
QPushButton[variant="raised"]:disabled, QPushButton[variant="teal"]:disabled,
QPushButton[variant="danger"]:disabled { background: #E0E0E0; color: #9E9E9E; }
QHeaderView::section { background: @tableHeading; color: @tableHeadingText; font-size: 13pt; font-weight: 600;
  border: none; border-bottom: 1px solid #E2E8F0; padding: 8px; }
QTableView { background: white; font-size: 12pt; gridline-color: #E2E8F0; border: none;
  selection-background-color: #E3E8EC; selection-color: @text; }
QToolTip { color: white; background: #616161; border: none; padding: 4px; }
)");
  const std::pair<const char*, QColor> colours[] = {
      {"@background", background()},     {"@primary", primary()}, {"@dialogTitle", dialogTitle()},
      {"@danger", danger()},             {"@teal", teal()},       {"@text", text()},
      {"@tableHeadingText", tableHeadingText()}, {"@tableHeading", tableHeading()},
  };
  for (const auto& [key, colour] : colours) css.replace(QLatin1String(key), colour.name());
  return css;
}

void apply() {
  AppFonts::ensureLoaded();
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setFont(AppFonts::roboto(10));

  QPalette pal;
  pal.setColor(QPalette::Window, background());
  pal.setColor(QPalette::WindowText, text());
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::AlternateBase, tableHeading());
  pal.setColor(QPalette::Text, text());
  pal.setColor(QPalette::Button, QColor(0xEC, 0xEF, 0xF1));
  pal.setColor(QPalette::ButtonText, text());
  pal.setColor(QPalette::Highlight, primary());
  pal.setColor(QPalette::HighlightedText, Qt::white);
  pal.setColor(QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
  pal.setColor(QPalette::ToolTipText, Qt::white);
  pal.setColor(QPalette::PlaceholderText, QColor(0x90, 0xA4, 0xAE));
  pal.setColor(QPalette::Link, primary());
  pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9E, 0x9E, 0x9E));
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9E, 0x9E, 0x9E));
  QApplication::setPalette(pal);
  qApp->setStyleSheet(styleSheet());
}

}  // namespace AppTheme
