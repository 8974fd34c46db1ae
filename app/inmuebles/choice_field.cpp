/*
 * Shows one of three things under a label: a loading line, a drop-down, or a text for an empty
 * list. Two flags, loading_ and empty_, decide which, and redraw() applies them. The field starts
 * out loading, and setEntries is what ends that state; the error label is handled apart, by
 * validate().
 */
#include "inmuebles/choice_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ChoiceField::ChoiceField(const QString& name, const QString& label, const QString& loadingText,
                         const QString& emptyText, QWidget* parent)
    : QWidget(parent) {
  setObjectName(name + QStringLiteral("Box"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = new QLabel(label, this);
  label_->setProperty("role", "fieldLabel");
  column->addWidget(label_);

  loadingLine_ = new QWidget(this);
  loadingLine_->setObjectName(name + QStringLiteral("Loading"));
  auto* ll = new QHBoxLayout(loadingLine_);
  ll->setContentsMargins(4, 8, 4, 8);
  auto* spinner = new QProgressBar(loadingLine_);
  // An equal minimum and maximum turns the bar into a busy indicator without a percentage.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setFixedSize(40, 6);
  auto* loadingLabel = new QLabel(loadingText, loadingLine_);
  loadingLabel->setProperty("role", "mutedText");
  ll->addWidget(spinner);
  ll->addWidget(loadingLabel, 1);
  column->addWidget(loadingLine_);

  combo_ = new QComboBox(this);
  combo_->setObjectName(name + QStringLiteral("Combo"));
  // Together with the minimum length below, this keeps long entries from widening the form.
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo_->setMinimumContentsLength(12);
  combo_->setMinimumHeight(40);
  // QComboBox emits activated only for a choice made by the user, so setting the index from code
  // does not emit chosen.
  connect(combo_, &QComboBox::activated, this, &ChoiceField::chosen);
  column->addWidget(combo_);

  empty_label_ = new QLabel(emptyText, this);
  empty_label_->setObjectName(name + QStringLiteral("Empty"));
  empty_label_->setWordWrap(true);
  empty_label_->setProperty("role", "choiceEmpty");
  column->addWidget(empty_label_);

  error_ = new QLabel(this);
  error_->setObjectName(name + QStringLiteral("Error"));
  error_->setProperty("role", "fieldError");
  error_->hide();
  column->addWidget(error_);
  redraw();
}

void ChoiceField::setEntries(const QStringList& texts, int chosen) {
  loading_ = false;
  empty_ = texts.isEmpty();
  // Filling the list passes through in-between selections, and listeners on combo() should not see
  // them.
  const QSignalBlocker block(combo_);
  combo_->clear();
  combo_->addItems(texts);
  // Comes after addItems, which selects the first entry of an empty combo by itself; -1 clears
  // that again.
  combo_->setCurrentIndex(chosen);
  redraw();
}

int ChoiceField::currentIndex() const { return showsList() ? combo_->currentIndex() : -1; }

void ChoiceField::setCurrentIndex(int index) {
  const QSignalBlocker block(combo_);
  combo_->setCurrentIndex(index);
}

bool ChoiceField::validate(const QString& message) {
  // While loading or with an empty list there is nothing to choose, so the check passes;
  // currentIndex() is -1 then.
  const bool ok = !showsList() || combo_->currentIndex() >= 0;
  error_->setText(ok ? QString() : message);
  // The message stays until the next validate(); a new choice or new entries do not clear it.
  error_->setVisible(!ok);
  return ok;
}

void ChoiceField::redraw() {
  loadingLine_->setVisible(loading_);
  combo_->setVisible(showsList());
  empty_label_->setVisible(!loading_ && empty_);
}
