#include "inmuebles/property_catalogue_form_dialog.h"

#include "configuraciones/form_buttons.h"
#include "configuraciones/save_outcome.h"
#include "l10n/app_localizations.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PropertyCatalogueFormDialog::PropertyCatalogueFormDialog(QWidget* parent, const PropertyCatalogue& catalogue,
                                                         std::optional<CatalogueEntry> entry)
    : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick), catalogue_(catalogue), entry_(std::move(entry)) {
  setObjectName(catalogue_.name + "FormDialog");
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle((isEditing() ? catalogue_.formTitleEdit : catalogue_.formTitleNew).in(l.localeName()));

  _descripcionController = new FormTextField(catalogue_.name + "DescripcionField");
  _descripcionController->setLabel(l.pick("Descripción", "Description", "Descrição"));
  _descripcionController->edit()->setMaxLength(catalogue_.maxLength);
  _descripcionController->setText(entry_ ? entry_->description : QString());
  _descripcionController->setValidator([](const QString& text) {
    return text.isEmpty() ? QStringLiteral("Por favor ingrese una descripción") : QString();
  });
  _descripcionController->setMinimumWidth(380);
  contentLayout()->addWidget(_descripcionController);

  counter_ = new QLabel;
  counter_->setObjectName(catalogue_.name + "DescripcionCounter");
  counter_->setAlignment(Qt::AlignRight);
  counter_->setStyleSheet("color: #757575; font-size: 9pt;");
  contentLayout()->addWidget(counter_);
  connect(_descripcionController, &FormTextField::textChanged, this, &PropertyCatalogueFormDialog::_updateCounter);
  _updateCounter();

  saveButton_ = FormButtons::add(this, catalogue_.name, l.pick("Cancelar", "Cancel", "Cancelar"),
                                 l.pick("Guardar", "Save", "Salvar"))
                    .save;
  connect(saveButton_, &QPushButton::clicked, this, &PropertyCatalogueFormDialog::_save);
}

void PropertyCatalogueFormDialog::_updateCounter() {
  counter_->setText(QStringLiteral("%1/%2").arg(_descripcionController->text().size()).arg(catalogue_.maxLength));
}

void PropertyCatalogueFormDialog::_save() {
  if (!_descripcionController->validate()) return;

  CatalogueEntry record{entry_ ? entry_->code : std::nullopt, _descripcionController->text()};
  saveButton_->setEnabled(false);
  const bool editing = isEditing();
  save_outcome::watch(
      this, editing ? save_outcome::updated(catalogue_.update(record)) : save_outcome::inserted(catalogue_.insert(record)),
      [this, editing] {
        MessageBar::show(this, editing ? catalogue_.modified : catalogue_.added);
        accept();
      },
      [this](const QString& error) {
        saveButton_->setEnabled(true);
        MessageBar::show(this, QStringLiteral("Error al guardar: ") + error, MessageBar::Failure);
      });
}
