#include "inmuebles/owner_form_dialog.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/form_text_field.h"
#include "widgets/reference_list/reference_form.h"

OwnerFormDialog::OwnerFormDialog(QWidget* parent, const Owner* owner)
    : ModalDialog(parent, ClosesOnOutsideClick), owner_(owner ? std::optional<Owner>(*owner) : std::nullopt) {
  setObjectName(QStringLiteral("ownerFormDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(owner_ ? l.pick("Modificar Propietario", "Edit Owner", "Alterar Proprietário")
                  : l.pick("Nuevo Propietario", "New Owner", "Novo Proprietário"));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // Required means: at least one character (a field of blanks is filled).
  auto field = [&](const char* name, const QString& label, const char* hint, const char* icon,
                   const char* message, const QString& value) {
    auto* f = new FormTextField(QString::fromLatin1(name), body);
    f->setLabel(label);
    f->setHint(QString::fromUtf8(hint));
    f->setPrefixIcon(QString::fromLatin1(icon));
    const QString empty = QString::fromUtf8(message);
    f->setValidator([empty](const QString& t) { return t.isEmpty() ? empty : QString(); });
    f->setText(value);
    column->addWidget(f);
    return f;
  };
  const Owner o = owner_.value_or(Owner{});
  _nombreapellidoProController =
      field("nombreapellidoProField", l.pick("Nombre y Apellido", "Full Name", "Nome Completo"),
            "Nombre completo del propietario", "person", "Por favor ingresa el nombre y apellido",
            o.nombreapellidoPro);
  _nrodocumentoProController =
      field("nrodocumentoProField", l.pick("Nro Documento", "Document No.", "Nro Documento"),
            "Documento de identidad o ID Fiscal", "badge", "Por favor ingresa el número de documento",
            o.nrodocumentoPro);
  _direccionProController =
      field("direccionProField", l.pick("Dirección", "Address", "Endereço"), "Dirección del propietario",
            "location_on", "Por favor ingresa la dirección", o.direccionPro);
  _ciudadProController = field("ciudadProField", l.pick("Ciudad", "City", "Cidade"), "Ciudad de residencia",
                               "location_city", "Por favor ingresa la ciudad", o.ciudadPro);
  _telefonoProController =
      field("telefonoProField", l.pick("Teléfono", "Phone", "Telefone"), "Número de teléfono", "phone",
            "Por favor ingresa el teléfono", o.telefonoPro);
  _telefonoProController->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  _emailProController = field("emailProField", l.pick("Email", "Email", "E-mail"), "Correo electrónico",
                              "email", "Por favor ingresa el email", o.emailPro);
  _emailProController->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  _emailProController->setValidator([](const QString& t) {
    if (t.isEmpty()) return QStringLiteral("Por favor ingresa el email");
    if (!reflist::looksLikeEmail(t)) return QStringLiteral("Por favor ingresa un email válido");
    return QString();
  });
  column->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(body);
  body->setMinimumWidth(body->sizeHint().width());
  scroll->setMinimumHeight(std::min(body->sizeHint().height(), 520));
  contentLayout()->addWidget(scroll, 1);

  save_ = reflist::addFormButtons(this, [this] { _saveOwner(); });
}

void OwnerFormDialog::_saveOwner() {
  if (!FormTextField::validateAll({_nombreapellidoProController, _nrodocumentoProController,
                                   _direccionProController, _ciudadProController, _telefonoProController,
                                   _emailProController}))
    return;
  Owner o;
  if (owner_) o.id = owner_->id;
  o.nombreapellidoPro = _nombreapellidoProController->text();
  o.nrodocumentoPro = _nrodocumentoProController->text();
  o.direccionPro = _direccionProController->text();
  o.ciudadPro = _ciudadProController->text();
  o.telefonoPro = _telefonoProController->text();
  o.emailPro = _emailProController->text();

  const bool editing = owner_.has_value();
  DatabaseHelper& dbh = DatabaseHelper::instance();
  const QString failure = QStringLiteral("Error al guardar propietario.");
  reflist::finishSave(this, save_,
                      editing ? ui::offThread(dbh.updateOwner(o)).then([](int n) { return n > 0; })
                              : ui::offThread(dbh.insertOwner(o)).then([](qint64) { return true; }),
                      editing ? QStringLiteral("Propietario modificado correctamente")
                              : QStringLiteral("Propietario agregado correctamente"),
                      failure, [failure](const QString& error) {
                        // The e-mail is the table's one UNIQUE column besides the key.
                        return error.contains(QLatin1String("UNIQUE constraint failed"))
                                   ? QStringLiteral("El email ingresado ya existe para otro propietario.")
                                   : failure;
                      });
}
