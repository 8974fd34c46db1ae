/*
 * Shows a form for one city and stores it by an insert or an update. Whether city_ holds a value
 * decides the mode everywhere: the title, the prefilled fields, the read-only code and the
 * database call. Saving first validates both fields, then starts the database work and leaves the
 * outcome to reflist::finishSave.
 */
#include "ciudades/city_form_dialog.h"

#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/form_text_field.h"
#include "widgets/reference_list/reference_form.h"

namespace {

// A field of at most `limit` characters with its counter; an empty text is refused.
FormTextField* limitedField(QWidget* parent, QVBoxLayout* into, const QString& name, int limit,
                            const QString& emptyMessage, const QString& tooLong) {
  auto* field = new FormTextField(name, parent);
  field->setLimit(limit, tooLong);
  field->showCounter();
  // The validator refuses just an empty text; the upper limit is handled by setLimit. The message
  // is captured by value because the validator outlives this call.
  field->setValidator([emptyMessage](const QString& t) { return t.isEmpty() ? emptyMessage : QString(); });
  into->addWidget(field);
  return field;
}

}  // namespace

// The city is copied, so the caller's pointer need only be valid during the constructor. Null
// means a new city.
CityFormDialog::CityFormDialog(QWidget* parent, const City* city)
    : ModalDialog(parent, ClosesOnOutsideClick), city_(city ? std::optional<City>(*city) : std::nullopt) {
  setObjectName(QStringLiteral("cityFormDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(city_ ? l.pick("Modificar Ciudad", "Edit City", "Alterar Cidade")
                 : l.pick("Nueva Ciudad", "New City", "Nova Cidade"));
  setMinimumWidth(380);

  auto* fields = new QVBoxLayout;
  fields->setSpacing(4);
  _codigoController = limitedField(this, fields, QStringLiteral("codigoField"), 3,
                                   QStringLiteral("Por favor ingresa el código"),
                                   QStringLiteral("El código no puede tener más de 3 caracteres"));
  _codigoController->setLabel(l.pick("Código", "Code", "Código"));
  _codigoController->setHint(QStringLiteral("3 caracteres alfanuméricos"));
  _codigoController->setPrefixIcon(QStringLiteral("code"));
  _descripcionController = limitedField(this, fields, QStringLiteral("descripcionField"), 50,
                                        QStringLiteral("Por favor ingresa la descripción"),
                                        QStringLiteral("La descripción no puede tener más de 50 caracteres"));
  _descripcionController->setLabel(l.pick("Descripción", "Description", "Descrição"));
  _descripcionController->setHint(QStringLiteral("Nombre de la ciudad"));
  _descripcionController->setPrefixIcon(QStringLiteral("location_city"));
  contentLayout()->addLayout(fields);
  if (city_) {
    _codigoController->setText(city_->codigociu);
    // The code identifies the city in the database, so an edit may change only the description.
    // Read-only stops typing, not setText.
    _codigoController->edit()->setReadOnly(true);
    _descripcionController->setText(city_->descripcionciu);
  }

  // The save button is kept because _saveCity passes it on to finishSave.
  save_ = reflist::addFormButtons(this, [this] { _saveCity(); });
}

void CityFormDialog::_saveCity() {
  // Nothing reaches the database unless both fields pass.
  if (!FormTextField::validateAll({_codigoController, _descripcionController})) return;
  const bool editing = city_.has_value();
  // An edit rewrites the city it opened, whatever its code field holds.
  const City city{editing ? city_->codigociu : _codigoController->text(), _descripcionController->text()};
  DatabaseHelper& dbh = DatabaseHelper::instance();
  // The two calls give different results, so each is turned into a bool. updateCity gives a count:
  // 0 means that no city had this code any more, which becomes false and goes with the "ya no
  // existe" text. An insert that completes counts as stored; its failures arrive as errors and
  // take the last message.
  reflist::finishSave(
      this, save_,
      editing ? ui::offThread(dbh.updateCity(city)).then([](int n) { return n > 0; })
              : ui::offThread(dbh.insertCity(city)).then([](qint64) { return true; }),
      editing ? QStringLiteral("Ciudad modificada correctamente")
              : QStringLiteral("Ciudad agregada correctamente"),
      QStringLiteral("Error al guardar ciudad: la ciudad ya no existe."),
      [](const QString& error) { return QStringLiteral("Error al guardar ciudad: ") + error; });
}
