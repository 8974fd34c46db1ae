#include "widgets/form_text_field.h"

#include "widgets/app_theme.h"
#include "widgets/icons.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

// The limit of a field's length. QLineEdit's maxLength would cut a longer
// text as it is put in; this lets the text grow up to the limit only, while a
// text over it may only shrink. `room` is what the text before a change was
// allowed: the limit, or that text's own length when it was longer.
class LengthLimit : public QValidator {
 public:
  LengthLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit), room_(limit) {}

  // The text the field holds now (after a change, or about to be put in whole).
  void holds(const QString& text) { room_ = std::max(limit_, int(text.size())); }

  State validate(QString& input, int& pos) const override {
    const int excess = int(input.size()) - room_;
    if (excess <= 0) return Acceptable;
    // What was typed or pasted ends at the cursor: its tail goes, as with maxLength.
    if (excess > pos) return Invalid;
    input.remove(pos - excess, excess);
    pos -= excess;
    return Acceptable;
  }

 private:
  int limit_;
  int room_;
};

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

void FormTextField::setText(const QString& text) {
  if (lengthLimit_) lengthLimit_->holds(text);
  edit_->setText(text);
}

void FormTextField::setLimit(int limit, const QString& tooLong) {
  limit_ = limit;
  tooLong_ = tooLong;
  if (!lengthLimit_) {
    lengthLimit_ = new LengthLimit(limit, this);
    lengthLimit_->holds(edit_->text());
    edit_->setValidator(lengthLimit_);
    connect(edit_, &QLineEdit::textChanged, lengthLimit_, &LengthLimit::holds);
  }
}

void FormTextField::showCounter() {
  if (counter_) return;
  counter_ = new QLabel(this);
  counter_->setObjectName(edit_->objectName() + "Counter");
  counter_->setAlignment(Qt::AlignRight);
  counter_->setProperty("role", "counter");
  layout()->addWidget(counter_);
  const auto update = [this](const QString& t) {
    counter_->setText(QStringLiteral("%1/%2").arg(t.size()).arg(limit_));
  };
  connect(edit_, &QLineEdit::textChanged, counter_, update);
  update(edit_->text());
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
  const QString text = edit_->text();
  QString message = validator_ ? validator_(text) : QString();
  if (message.isEmpty() && limit_ > 0 && text.size() > limit_) message = tooLong_;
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
