/*
 * Builds the modal form for the projection term and reports the user's pick. The constructor lays
 * out every control and marks the one that matches the current term: a chip, or the custom field
 * when no chip fits. Chips pass their number straight to choose, while the field and its button go
 * through applyCustom, which parses the text first. Both paths end in choose, the one place that
 * emits chosen; cancelling goes to reject and emits nothing.
 */
#include "dashboard/projection_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "l10n/app_localizations.h"
#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"

namespace dashboard {

namespace {

// The selection is kept both as the checked state and as the property "selected". Neither is
// updated later, since a click on a chip ends in choose, which accepts the dialog.
QPushButton* chip(const QString& text, bool selected, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  b->setProperty("variant", "chip");
  b->setProperty("tone", "amber");
  b->setCheckable(true);
  b->setChecked(selected);
  b->setProperty("selected", selected);
  return b;
}

}  // namespace

// Blanks around the number are dropped, so " 45 " gives 45, while "", "4.5", "0", "-1" and a
// number too large for int give none. Refusing negatives also keeps a typed -1 from being taken
// for kAll.
std::optional<int> ProjectionDialog::parseCustomTerm(const QString& text) {
  bool ok = false;
  const int days = text.trimmed().toInt(&ok);
  if (!ok || days <= 0) return std::nullopt;
  return days;
}

ProjectionDialog::ProjectionDialog(std::optional<int> current, QWidget* parent)
    : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick) {
  setObjectName("projectionDialog");
  setFixedWidth(380);
  const AppLocalizations& l = AppLocalizations::of(parent);

  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap("date_range", AppTheme::amber(), 26));
  head->addWidget(icon);
  auto* title = new QLabel(QStringLiteral("Proyecci\u00F3n de Cuotas por Vencer"), this);
  title->setObjectName("projectionTitle");
  title->setWordWrap(true);
  title->setProperty("role", "sectionTitle");
  head->addWidget(title, 1);
  contentLayout()->addLayout(head);

  auto* prompt =
      new QLabel(l.pick("Selecciona el horizonte de d\u00EDas para proyectar los pr\u00F3ximos cobros:",
                        "Select the day horizon to project upcoming collections:",
                        "Selecione o horizonte de dias para projetar as pr\u00F3ximas cobran\u00E7as:"),
                 this);
  prompt->setObjectName("projectionPrompt");
  prompt->setWordWrap(true);
  prompt->setProperty("role", "mutedText");
  contentLayout()->addWidget(prompt);

  auto* chips = new QWidget(this);
  auto* flow = new FlowLayout(chips, 8, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  auto* all = chip(l.pick("Todas", "All", "Todas"), !current, "projectionAll", chips);
  connect(all, &QPushButton::clicked, this, [this] { choose(kAll); });
  flow->addWidget(all);
  bool preset = false;
  for (int days : kPresets) {
    const bool selected = current && *current == days;
    // Stays true once a preset has matched: a current term of 30 marks its chip and leaves the
    // custom field empty, while 45 matches none and is written into the field below.
    preset = preset || selected;
    auto* b = chip(QStringLiteral("Pr\u00F3ximos %1 d\u00EDas").arg(days), selected,
                   QStringLiteral("projection%1").arg(days), chips);
    // days is captured by value, as the loop variable is gone when the click arrives.
    connect(b, &QPushButton::clicked, this, [this, days] { choose(days); });
    flow->addWidget(b);
  }
  contentLayout()->addWidget(chips);

  auto* label = new QLabel(l.pick("Otro plazo (d\u00EDas)", "Other term (days)", "Outro prazo (dias)"), this);
  label->setProperty("role", "fieldLabel");
  contentLayout()->addWidget(label);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  custom_ = new QLineEdit(this);
  custom_->setObjectName("projectionCustom");
  custom_->setPlaceholderText(QStringLiteral("Ej. 45"));
  // Only a hint for on-screen keyboards: other text can still be typed or pasted, so applyCustom
  // parses it.
  custom_->setInputMethodHints(Qt::ImhDigitsOnly);
  custom_->addAction(Icons::icon("edit_calendar", AppTheme::mutedText()), QLineEdit::LeadingPosition);
  if (current && !preset) custom_->setText(QString::number(*current));
  connect(custom_, &QLineEdit::returnPressed, this, &ProjectionDialog::applyCustom);
  row->addWidget(custom_, 1);
  auto* apply = new QPushButton(l.pick("Aplicar", "Apply", "Aplicar"), this);
  apply->setObjectName("projectionApply");
  apply->setProperty("variant", "teal");
  apply->setCursor(Qt::PointingHandCursor);
  connect(apply, &QPushButton::clicked, this, &ProjectionDialog::applyCustom);
  row->addWidget(apply);
  contentLayout()->addLayout(row);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* cancel = new QPushButton(l.pick("Cancelar", "Cancel", "Cancelar"), this);
  cancel->setObjectName("projectionCancel");
  cancel->setProperty("variant", "text");
  cancel->setCursor(Qt::PointingHandCursor);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  actions->addWidget(cancel);
  contentLayout()->addLayout(actions);
  // As high as the wrapped chips and the prompt need at this width.
  setMinimumHeight(layout()->totalHeightForWidth(380));
}

// The signal goes out before accept, so directly connected slots run while the dialog is still
// open.
void ProjectionDialog::choose(int days) {
  emit chosen(days);
  accept();
}

// Without a valid term nothing happens: the dialog stays open with the text as typed.
void ProjectionDialog::applyCustom() {
  if (const auto days = parseCustomTerm(custom_->text())) choose(*days);
}

}  // namespace dashboard
