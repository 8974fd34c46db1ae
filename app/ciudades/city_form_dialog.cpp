#include "ciudades/city_form_dialog.h"

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "widgets/form_text_field.h"
#include "widgets/reference_list/reference_form.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A field with a counter "n/limit" under its right end; typing stops at the limit.
FormTextField* limitedField(QWidget* parent, QVBoxLayout* into, const QString& name, int limit) {
  auto* field = new FormTextField(name, parent);
  field->edit()->setMaxLength(limit);
  auto* counter = new QLabel(parent);
  counter->setObjectName(name + "Counter");
  counter->setAlignment(Qt::AlignRight);
  counter->setProperty("role", "counter");
  auto update = [counter, limit](const QString& t) { counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(limit)); };
  QObject::connect(field, &FormTextField::textChanged, counter, update);
  update(QString());
  into->addWidget(field);
  into->addWidget(counter);
  return field;
}

FormTextField::Validator required(const QString& emptyMessage, int limit, const QString& tooLong) {
  return [=](const QString& t) {
    if (t.isEmpty()) return emptyMessage;
    if (t.size() > limit) return tooLong;
    return QString();
  };
}

}  // namespace

CityFormDialog::CityFormDialog(QWidget* parent, const City* city)
    : ModalDialog(parent, ClosesOnOutsideClick), city_(city ? std::optional<City>(*city) : std::nullopt) {
  setObjectName(QStringLiteral("cityFormDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(city_ ? l.pick("Modificar Ciudad", "Edit City", "Alterar Cidade")
                 : l.pick("Nueva Ciudad", "New City", "Nova Cidade"));
  setMinimumWidth(380);

  auto* fields = new QVBoxLayout;
  fields->setSpacing(4);
  _codigoController = limitedField(this, fields, QStringLiteral("codigoField"), 3);
  _codigoController->setLabel(l.pick("Código", "Code", "Código"));
  _codigoController->setHint(QStringLiteral("3 caracteres alfanuméricos"));
  _codigoController->setPrefixIcon(QStringLiteral("code"));
  _codigoController->setValidator(required(QStringLiteral("Por favor ingresa el código"), 3,
                                           QStringLiteral("El código no puede tener más de 3 caracteres")));
  _descripcionController = limitedField(this, fields, QStringLiteral("descripcionField"), 50);
  _descripcionController->setLabel(l.pick("Descripción", "Description", "Descrição"));
  _descripcionController->setHint(QStringLiteral("Nombre de la ciudad"));
  _descripcionController->setPrefixIcon(QStringLiteral("location_city"));
  _descripcionController->setValidator(
      required(QStringLiteral("Por favor ingresa la descripción"), 50,
               QStringLiteral("La descripción no puede tener más de 50 caracteres")));
  contentLayout()->addLayout(fields);
  if (city_) {
    _codigoController->setText(city_->codigociu);
    _codigoController->edit()->setReadOnly(true);
    _descripcionController->setText(city_->descripcionciu);
  }

  save_ = reflist::addFormButtons(this, [this] { _saveCity(); });
}

void CityFormDialog::_saveCity() {
  if (!FormTextField::validateAll({_codigoController, _descripcionController})) return;
  const City city{_codigoController->text(), _descripcionController->text()};
  const bool editing = city_.has_value();
  DatabaseHelper& dbh = DatabaseHelper::instance();
  reflist::finishSave(this, save_,
                      editing ? dbh.updateCity(city).then([](int n) { return n > 0; })
                              : dbh.insertCity(city).then([](qint64) { return true; }),
                      editing ? QStringLiteral("Ciudad modificada correctamente")
                              : QStringLiteral("Ciudad agregada correctamente"),
                      QStringLiteral("Error al guardar ciudad: la ciudad ya no existe."),
                      [](const QString& error) { return QStringLiteral("Error al guardar ciudad: ") + error; });
}
