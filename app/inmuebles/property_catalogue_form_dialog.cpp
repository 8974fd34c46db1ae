#include "inmuebles/property_catalogue_form_dialog.h"

#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/form_text_field.h"
#include "widgets/reference_list/reference_form.h"

PropertyCatalogueFormDialog::PropertyCatalogueFormDialog(QWidget* parent, const PropertyCatalogue& catalogue,
                                                         std::optional<CatalogueEntry> entry)
    : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick),
      catalogue_(catalogue),
      entry_(std::move(entry)) {
  setObjectName(catalogue_.name + "FormDialog");
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle((isEditing() ? catalogue_.formTitleEdit : catalogue_.formTitleNew).in(l.localeName()));

  _descripcionController = new FormTextField(catalogue_.name + "DescripcionField");
  _descripcionController->setLabel(l.pick("Descripción", "Description", "Descrição"));
  _descripcionController->setLimit(
      catalogue_.maxLength,
      QStringLiteral("La descripción no puede tener más de %1 caracteres").arg(catalogue_.maxLength));
  _descripcionController->showCounter();
  _descripcionController->setText(entry_ ? entry_->description : QString());
  _descripcionController->setValidator([](const QString& text) {
    return text.isEmpty() ? QStringLiteral("Por favor ingrese una descripción") : QString();
  });
  _descripcionController->setMinimumWidth(380);
  contentLayout()->addWidget(_descripcionController);

  saveButton_ = reflist::addFormButtons(this, [this] { _save(); });
}

void PropertyCatalogueFormDialog::_save() {
  if (!_descripcionController->validate()) return;

  CatalogueEntry record{entry_ ? entry_->code : std::nullopt, _descripcionController->text()};
  const bool editing = isEditing();
  reflist::finishSave(
      this, saveButton_,
      editing ? ui::offThread(catalogue_.update(record)).then([](int changed) { return changed > 0; })
              : ui::offThread(catalogue_.insert(record)).then([](qint64) { return true; }),
      editing ? catalogue_.modified : catalogue_.added,
      QStringLiteral("Error al guardar: la entrada ya no existe."),
      [](const QString& error) { return QStringLiteral("Error al guardar: ") + error; });
}
