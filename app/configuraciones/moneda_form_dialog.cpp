/*
 * Lets the user enter or change one currency and writes it to the database. The constructor fills
 * the fields from moneda_ when there is one, and that same optional decides everywhere else
 * between edit and new: title, button text, code field and kind of write. Saving validates both
 * fields, builds a fresh record, starts the write off the interface thread and leaves the outcome
 * to reflist::finishSave.
 */
#include "configuraciones/moneda_form_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/reference_form.h"

namespace {

const AppLocalizations::KeyedTexts kTexts = {
    {"es", {{"new", "Nueva Moneda"}, {"edit", "Editar Moneda"}}},
    {"en", {{"new", "New Currency"}, {"edit", "Edit Currency"}}},
    {"pt", {{"new", "Nova Moeda"}, {"edit", "Alterar Moeda"}}},
};

}  // namespace

// Empty text is tested first so that it gets its own message rather than the one about length.
// "USD" passes, "US" and "USDT" do not. Letter case is not checked here: "usd" passes and
// _saveMoneda turns it into "USD".
QString MonedaFormDialog::codeMessage(const QString& typed) {
  if (typed.isEmpty()) return QStringLiteral("Por favor ingrese el código de la moneda");
  if (typed.size() != 3) return QStringLiteral("El código debe tener 3 caracteres (ej. USD)");
  return QString();
}

MonedaFormDialog::MonedaFormDialog(QWidget* parent, std::optional<Moneda> moneda)
    : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick), moneda_(std::move(moneda)) {
  setObjectName("monedaFormDialog");
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(_tr(isEditing() ? "edit" : "new"));
  AppTheme::setStyleClass(titleLabel(), "tone", "primary");  // this form's title is in the primary colour

  _codigoController = new FormTextField("monedaCodigoField");
  _codigoController->setLabel(l.pick("Código", "Code", "Código"));
  _codigoController->setPrefixIcon("code");
  _codigoController->setText(moneda_ ? moneda_->codigoMon : QString());
  // The code is the key of the row, so it can be typed only for a new currency.
  _codigoController->edit()->setEnabled(!isEditing());
  _codigoController->setValidator(&MonedaFormDialog::codeMessage);

  _descripcionController = new FormTextField("monedaDescripcionField");
  _descripcionController->setLabel(l.pick("Descripción", "Description", "Descrição"));
  _descripcionController->setPrefixIcon("description");
  _descripcionController->setText(moneda_ ? moneda_->descripcionMon : QString());
  _descripcionController->setValidator([](const QString& typed) {
    return typed.isEmpty() ? QStringLiteral("Por favor ingrese la descripción de la moneda") : QString();
  });
  _descripcionController->setMinimumWidth(380);

  contentLayout()->addWidget(_codigoController);
  contentLayout()->addWidget(_descripcionController);

  saveButton_ = reflist::addFormButtons(this, [this] { _saveMoneda(); });
  // Replaces the text the shared helper gave the button, so this has to come after addFormButtons.
  saveButton_->setText(isEditing() ? QStringLiteral("Actualizar") : QStringLiteral("Guardar"));
  saveButton_->setIcon(Icons::icon("save", Qt::white));
}

QString MonedaFormDialog::_tr(const QString& key) const {
  return AppLocalizations::of(parentWidget()).lookup(kTexts, key);
}

void MonedaFormDialog::_saveMoneda() {
  // Nothing is written unless both validators pass.
  if (!FormTextField::validateAll({_codigoController, _descripcionController})) return;

  Moneda record;
  // An edit rewrites the currency it opened: a code stored otherwise than the
  // form writes it ("usd") must not lead to another row ("USD").
  record.codigoMon = isEditing() ? moneda_->codigoMon : _codigoController->text().trimmed().toUpper();
  record.descripcionMon = _descripcionController->text().trimmed();

  // Both writes are reduced to one bool for finishSave. An update reports its changed rows, so 1
  // becomes true and 0 becomes false, which means the currency is gone; an insert that completes
  // is true whatever its row id. A write that throws skips these steps and arrives as an error.
  DatabaseHelper& db = DatabaseHelper::instance();
  // No message after a save; the failures in the bar's standard look.
  reflist::finishSave(
      this, saveButton_,
      isEditing() ? ui::offThread(db.updateMoneda(record)).then([](int changed) { return changed > 0; })
                  : ui::offThread(db.insertMoneda(record)).then([](qint64) { return true; }),
      [this] { accept(); }, QStringLiteral("Error al guardar moneda: la moneda ya no existe."),
      [](const QString& error) { return QStringLiteral("Error al guardar moneda: ") + error; },
      MessageBar::Standard);
}
