/*
 * Shows a calendar in a modal window and passes the accepted day to a callback, either on a direct
 * call or on a click in a line edit. For a line edit, an event filter turns the click into the
 * same call, asking for the starting date at that moment. The callback is connected to finished()
 * before the window opens, and the call returns while the calendar is still showing.
 */
#include "widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"

const QDate DatePickerDialog::kFirst(2000, 1, 1);
const QDate DatePickerDialog::kLast(2101, 1, 1);

DatePickerDialog::DatePickerDialog(QWidget* parent, const QDate& initial)
    : ModalDialog(parent, ClosesOnOutsideClick) {
  setObjectName(QStringLiteral("datePickerDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  calendar_ = new QCalendarWidget(this);
  calendar_->setObjectName(QStringLiteral("datePickerCalendar"));
  calendar_->setDateRange(kFirst, kLast);
  calendar_->setGridVisible(false);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // An invalid date starts at today, and a date outside the range moves to its nearer end: 15
  // March 1995 becomes 1 January 2000.
  QDate start = initial.isValid() ? initial : QDate::currentDate();
  start = std::clamp(start, kFirst, kLast);
  calendar_->setSelectedDate(start);
  contentLayout()->addWidget(calendar_);

  auto* cancel = new QPushButton(l.pick("Cancelar", "Cancel", "Cancelar"), this);
  cancel->setObjectName(QStringLiteral("datePickerCancel"));
  cancel->setProperty("variant", "text");
  auto* accept = new QPushButton(l.pick("Aceptar", "OK", "OK"), this);
  accept->setObjectName(QStringLiteral("datePickerAccept"));
  accept->setProperty("variant", "raised");
  addButtonRow({cancel, accept});
  setPrimaryButton(accept);
  setCancelButton(cancel);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(accept, &QPushButton::clicked, this, &ModalDialog::accept);
  // Activating a day takes the same way out as the accept button, so finished() carries Accepted
  // for both.
  connect(calendar_, &QCalendarWidget::activated, this, &ModalDialog::accept);
}

QDate DatePickerDialog::chosen() const { return calendar_->selectedDate(); }

DatePickerDialog* DatePickerDialog::pick(QWidget* parent, const QDate& initial,
                                         std::function<void(const QDate&)> onPicked) {
  auto* dialog = new DatePickerDialog(parent, initial);
  QPointer<QWidget> owner(parent);
  // The dialog is also the connection's context, so the lambda cannot run after the dialog it
  // reads the date from is gone.
  connect(dialog, &QDialog::finished, dialog, [dialog, owner, onPicked = std::move(onPicked)](int result) {
    if (owner && onPicked && result == QDialog::Accepted) onPicked(dialog->chosen());
  });
  dialog->open();
  return dialog;
}

namespace {

// Opens the picker on a left click of the field it watches.
class DateFieldClick : public QObject {
 public:
  // Being a child of the field, the filter is deleted with it, which keeps the plain edit_ pointer
  // valid for as long as the filter lives.
  DateFieldClick(QLineEdit* edit, std::function<QDate()> initial, std::function<void(const QDate&)> onPicked)
      : QObject(edit), edit_(edit), initial_(std::move(initial)), onPicked_(std::move(onPicked)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The type is tested first because the cast holds for mouse events alone. A filter sees events
    // before the widget does, so a disabled field has to be ruled out here.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && edit_->isEnabled()) {
      // The callback is copied, not moved, since the filter needs it again at the next click.
      // Without an initial function the null date makes the picker start at today.
      DatePickerDialog::pick(edit_, initial_ ? initial_() : QDate(), onPicked_);
      return true;
    }
    return false;
  }

 private:
  QLineEdit* edit_;
  std::function<QDate()> initial_;
  std::function<void(const QDate&)> onPicked_;
};

}  // namespace

void DatePickerDialog::attach(QLineEdit* edit, std::function<QDate()> initial,
                              std::function<void(const QDate&)> onPicked) {
  edit->setReadOnly(true);
  edit->setCursor(Qt::PointingHandCursor);
  edit->installEventFilter(new DateFieldClick(edit, std::move(initial), std::move(onPicked)));
}
