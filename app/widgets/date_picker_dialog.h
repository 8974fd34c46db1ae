// The date picker of the forms and filters: a calendar from 1 January 2000 to
// 1 January 2101, "Cancelar" and "Aceptar".
//
// Usage:
//   DatePickerDialog::pick(this, field's date or today, [this](const QDate& d) { useDate(d); });
//   DatePickerDialog::attach(fechaEdit, [this] { return date_; }, [this](const QDate& d) { setDate(d); });
//
// `onPicked` runs once with the chosen date on "Aceptar" (or a double click
// on a day); cancelling, a click outside or Escape run nothing. It does not
// run when `parent` has gone first. Object names: "datePickerDialog",
// "datePickerCalendar", "datePickerCancel", "datePickerAccept".
// User-interface thread only.
#pragma once

#include <QDate>
#include <functional>

#include "widgets/modal_dialog.h"

class QCalendarWidget;
class QLineEdit;

class DatePickerDialog : public ModalDialog {
  Q_OBJECT
 public:
  static const QDate kFirst;  // 1 January 2000
  static const QDate kLast;   // 1 January 2101

  static DatePickerDialog* pick(QWidget* parent, const QDate& initial,
                                std::function<void(const QDate&)> onPicked);
  // Makes `edit` a read-only date field: a click on it opens the picker at
  // `initial()` and hands a chosen date to `onPicked`.
  static void attach(QLineEdit* edit, std::function<QDate()> initial,
                     std::function<void(const QDate&)> onPicked);

  DatePickerDialog(QWidget* parent, const QDate& initial);
  QCalendarWidget* calendar() const { return calendar_; }
  QDate chosen() const;

 private:
  QCalendarWidget* calendar_;
};
