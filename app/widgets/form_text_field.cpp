#include "widgets/form_text_field.h"

#include "widgets/app_theme.h"
#include "widgets/icons.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

FormTextField::~FormTextField() {
  // An icon of the field may still be drawing on a worker.
  Icons::finishDrawing();
}

QIcon FormTextField::fieldIcon(const QString& name) const {
  // Drawn meanwhile at the size the field will ask for.
  const int side = edit_->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, edit_);
  Icons::drawAhead(name, AppTheme::mutedText(), qRound(side * edit_->devicePixelRatioF()));
  return Icons::icon(name, AppTheme::mutedText());
}

FormTextField::FormTextField(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName + "Box");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  label_ = new QLabel(this);
  label_->setObjectName(objectName + "Label");
  label_->setProperty("role", "fieldLabel");
  label_->setTextFormat(Qt::PlainText);
  label_->hide();
  edit_ = new QLineEdit(this);
  edit_->setObjectName(objectName);
  error_ = new QLabel(this);
  error_->setObjectName(objectName + "Error");
  error_->setProperty("role", "fieldError");
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->hide();
  layout->addWidget(label_);
  layout->addWidget(edit_);
  layout->addWidget(error_);
  connect(edit_, &QLineEdit::textChanged, this, &FormTextField::textChanged);
  connect(edit_, &QLineEdit::returnPressed, this, &FormTextField::returnPressed);
}

void FormTextField::setLabel(const QString& label) {
  label_->setText(label);
  label_->setVisible(!label.isEmpty());
}

void FormTextField::setPrefixIcon(const QString& iconName) {
  edit_->addAction(fieldIcon(iconName), QLineEdit::LeadingPosition);
}

void FormTextField::setPassword(bool withToggle) {
  edit_->setEchoMode(QLineEdit::Password);
  if (withToggle && !eye_) {
    eye_ = edit_->addAction(fieldIcon("visibility"), QLineEdit::TrailingPosition);
    eye_->setObjectName(edit_->objectName() + "Eye");
    connect(eye_, &QAction::triggered, this, [this] { setObscured(!isObscured()); });
  }
}

void FormTextField::setObscured(bool obscured) {
  edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
  // An open eye while the text is hidden, a crossed-out one while it shows.
  if (eye_) eye_->setIcon(Icons::icon(obscured ? "visibility" : "visibility_off", AppTheme::mutedText()));
  emit obscuredChanged(obscured);
}

bool FormTextField::validate() {
  const QString message = validator_ ? validator_(edit_->text()) : QString();
  setError(message);
  return message.isEmpty();
}

bool FormTextField::validateAll(std::initializer_list<FormTextField*> fields) {
  bool ok = true;
  for (FormTextField* f : fields)
    if (f && !f->validate()) ok = false;
  return ok;
}

void FormTextField::setError(const QString& message) {
  error_->setText(message);
  error_->setVisible(!message.isEmpty());
  edit_->setProperty("invalid", !message.isEmpty());
  edit_->style()->unpolish(edit_);
  edit_->style()->polish(edit_);
}

QString FormTextField::error() const { return error_->isHidden() ? QString() : error_->text(); }
