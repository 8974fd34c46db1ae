// A text field with its label above, an optional icon, and its validation
// message under it. Validation runs when the form saves, not while typing.
//
// Usage:
//   auto* name = new FormTextField("nombreField", this);   // the QLineEdit's object name
//   name->setLabel("Nombre");
//   name->setHint("Ingresa el nombre");
//   name->setPrefixIcon("person");
//   name->setValidator([](const QString& t) {
//     return t.trimmed().isEmpty() ? QString("Por favor ingresa el nombre") : QString();
//   });
//   ...
//   if (!FormTextField::validateAll({name, email})) return;   // shows every message at once
//
// A limit on the length (setLimit) stops typing and pasting at that many
// characters, but never cuts a text that setText() puts in: a stored text
// longer than the limit shows whole and can only be shortened, and validate()
// refuses it with the limit's message.
//
// Object names: the line edit takes the given name; the wrapper is
// name + "Box"; the message label name + "Error" (hidden while there is none);
// the counter name + "Counter".
// Call from the user-interface thread only.
#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QLabel;
class LengthLimit;

class FormTextField : public QWidget {
  Q_OBJECT

 public:
  using Validator = std::function<QString(const QString& text)>;  // the message, empty when valid

  explicit FormTextField(const QString& objectName, QWidget* parent = nullptr);
  ~FormTextField() override;

  QLineEdit* edit() const { return edit_; }
  QString text() const { return edit_->text(); }
  // Puts a text in whole, also one longer than the limit.
  void setText(const QString& text);

  void setLabel(const QString& label);
  void setHint(const QString& hint) { edit_->setPlaceholderText(hint); }
  void setPrefixIcon(const QString& iconName);
  // Masks the text; `withToggle` adds an eye button (object name name + "Eye").
  void setPassword(bool withToggle);
  bool isObscured() const { return edit_->echoMode() == QLineEdit::Password; }
  void setObscured(bool obscured);

  void setValidator(Validator validator) { validator_ = std::move(validator); }
  // At most `limit` characters typed; validate() shows `tooLong` for a longer
  // text when the field's own validator finds nothing (no message: a longer
  // text put in by setText() passes). The line edit's QValidator is the limit's.
  void setLimit(int limit, const QString& tooLong = QString());
  int limit() const { return limit_; }
  // A counter "typed/limit" under the field's right end.
  void showCounter();
  // Runs the validator and shows or clears its message; true when valid.
  bool validate();
  // Validates every field (so that all messages show), true when all pass.
  static bool validateAll(std::initializer_list<FormTextField*> fields);

  void setError(const QString& message);
  QString error() const;

 signals:
  void textChanged(const QString& text);
  void returnPressed();
  void obscuredChanged(bool obscured);

 private:
  // The icon of an action of the field, drawn ahead at the size it shows.
  QIcon fieldIcon(const QString& name) const;

  QLineEdit* edit_;
  QLabel* label_;
  QLabel* error_;
  QAction* eye_ = nullptr;
  Validator validator_;
  LengthLimit* lengthLimit_ = nullptr;
  int limit_ = 0;  // none
  QString tooLong_;
  QLabel* counter_ = nullptr;
};
