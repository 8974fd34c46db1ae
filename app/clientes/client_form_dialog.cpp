/*
 * Builds the form for adding or editing a client, checks it and saves it. Whether client_ holds a
 * value decides the mode: it selects the title, the starting texts, insert or update, and the
 * messages. The constructor creates the fields, places them in a scroll area and then starts
 * loading the cities. When the content's layout changes, eventFilter has _fitContent adjust the
 * height. Saving goes through _saveClient, which hands the database call and its messages to
 * finishSave.
 */
#include "clientes/client_form_dialog.h"

#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "ciudades/city_choice_field.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/form_text_field.h"
#include "widgets/reference_list/reference_form.h"
#include "widgets/responsive_layout.h"

namespace {

// A validator returns the message to show, or an empty string when the text is accepted. Blanks
// alone count as empty, which matches the trimming done on saving.
FormTextField::Validator requiredTrimmed(const QString& message) {
  return [message](const QString& t) { return t.trimmed().isEmpty() ? message : QString(); };
}

}  // namespace

// A null client means a new one. The client given is copied, so the caller's object need not
// outlive this call.
ClientFormDialog::ClientFormDialog(QWidget* parent, const Client* client, OutsideClick outsideClick)
    : ModalDialog(parent, outsideClick), client_(client ? std::optional<Client>(*client) : std::nullopt) {
  setObjectName(QStringLiteral("clientFormDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(client_ ? l.pick("Modificar Cliente", "Edit Client", "Alterar Cliente")
                   : l.pick("Nuevo Cliente", "New Client", "Novo Cliente"));

  // Gives each text field the same set-up, with a required check built in. The hints and messages
  // go through fromUtf8 because they contain accented letters; names and icons are plain ASCII.
  auto field = [this](const char* name, const QString& label, const char* hint, const char* icon,
                      const char* message) {
    auto* f = new FormTextField(QString::fromLatin1(name), this);
    f->setLabel(label);
    f->setHint(QString::fromUtf8(hint));
    f->setPrefixIcon(QString::fromLatin1(icon));
    f->setValidator(requiredTrimmed(QString::fromUtf8(message)));
    return f;
  };
  _nombreapController =
      field("nombreapField", l.pick("Nombre y Apellido", "Full Name", "Nome Completo"),
            "Nombre y apellido del cliente", "person", "Por favor ingresa el nombre y apellido");
  _nrodocumentoController =
      field("nrodocumentoField", l.pick("Nro Documento", "Document No.", "Nro Documento"),
            "Número de documento", "badge", "Por favor ingresa el número de documento");
  _direccionController = field("direccionField", l.pick("Dirección", "Address", "Endereço"),
                               "Dirección del cliente", "location_on", "Por favor ingresa la dirección");
  _telefonoController = field("telefonoField", l.pick("Teléfono", "Phone", "Telefone"), "Número de teléfono",
                              "phone", "Por favor ingresa el número de teléfono");
  _telefonoController->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  _emailController = field("emailField", l.pick("Email", "Email", "E-mail"), "Email del cliente", "email",
                           "Por favor ingresa el email");
  _emailController->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  // Tests for empty first, so a blank field asks for an email instead of calling it invalid. The
  // format is judged on the trimmed text, which is also what gets saved.
  _emailController->setValidator([](const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("Por favor ingresa el email");
    if (!reflist::looksLikeEmail(t)) return QStringLiteral("Por favor ingresa un email válido");
    return QString();
  });
  city_ = new CityChoiceField(this, client_ ? client_->ciudad : QString());
  if (client_) {
    _nombreapController->setText(client_->nombreap);
    _nrodocumentoController->setText(client_->nrodocumento);
    _direccionController->setText(client_->direccion);
    _telefonoController->setText(client_->telefono);
    _emailController->setText(client_->email);
  }

  auto* body = new QWidget(this);  // in the dialog from the start: the rows see the window's class
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  rows->addWidget(new ResponsiveFormRow({_nombreapController, _nrodocumentoController}, body));
  rows->addWidget(new ResponsiveFormRow({_direccionController, city_}, body));
  rows->addWidget(new ResponsiveFormRow({_telefonoController, _emailController}, body));
  rows->addStretch(1);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(body);
  contentLayout()->addWidget(scroll_, 1);
  body->installEventFilter(this);  // the city field changes its height once its cities are there

  // The button returned is kept because finishSave needs it when the form is saved.
  save_ = reflist::addFormButtons(this, [this] { _saveClient(); });

  // 700 wide on desktop-class windows, else as wide as the window allows
  // (12 from its sides on mobile-class windows, 40 otherwise).
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  const int side = rc.isMobile() ? 12 : 40;
  // On a mobile-class window 360 wide this gives 360 - 24 = 336. At 300 wide the result would be
  // 276, so the floor of 280 applies.
  const int width = rc.isDesktop() ? 700 : std::max(280, rc.screenWidth() - 2 * side);
  setFixedWidth(width);

  // Started once the field is in the form and the event filter is installed, so the height change
  // that follows the load is noticed.
  _loadCities();
}

void ClientFormDialog::showEvent(QShowEvent* event) {
  // Fitted before the base class handles the event, so the dialog does not first appear with the
  // scroll area's default height.
  _fitContent();
  ModalDialog::showEvent(event);
}

bool ClientFormDialog::eventFilter(QObject* watched, QEvent* event) {
  // A layout request means that the body's size hint may have changed. The fit waits for the next
  // turn of the event loop, after the request has been dealt with, and is dropped if the dialog is
  // destroyed meanwhile.
  if (scroll_ && watched == scroll_->widget() && event->type() == QEvent::LayoutRequest)
    QTimer::singleShot(0, this, &ClientFormDialog::_fitContent);
  return ModalDialog::eventFilter(watched, event);
}

void ClientFormDialog::_fitContent() {
  // The content as tall as it needs, scrolling when the window is lower.
  const int room = std::max(200, ResponsiveContext::of(this).screenHeight() - 220);
  // In a window 900 high the room is 680: content of 450 gets 450, content of 800 gets 680 and
  // scrolls. In one 400 high the room would be 180 and is raised to 200.
  scroll_->setMinimumHeight(std::min(scroll_->widget()->sizeHint().height(), room));
}

QFuture<void> ClientFormDialog::_loadCities() { return city_->load(); }

void ClientFormDialog::_saveClient() {
  const bool fieldsOk =
      FormTextField::validateAll({_nombreapController, _nrodocumentoController, _direccionController,
                                  _telefonoController, _emailController});
  // Run before the combined test and not inside it, so that a mistake in a text field does not
  // keep the city from being checked and marked in the same attempt.
  const bool cityOk = city_->validate();
  if (!fieldsOk || !cityOk) return;
  Client c;
  // Just an edited client carries an id, which tells updateClient the record to change; a new one
  // goes to insertClient without.
  if (client_) c.id = client_->id;
  c.nombreap = _nombreapController->text().trimmed();
  c.nrodocumento = _nrodocumentoController->text().trimmed();
  c.direccion = _direccionController->text().trimmed();
  // Having no city chosen is stored as an empty string.
  c.ciudad = city_->chosen().value_or(QString());
  c.telefono = _telefonoController->text().trimmed();
  c.email = _emailController->text().trimmed();

  const bool editing = client_.has_value();
  DatabaseHelper& dbh = DatabaseHelper::instance();
  // Both calls are reduced to a yes or no. An update that changed 0 rows yields false, which goes
  // with the message that the client no longer exists; an insert that returns counts as success
  // whatever its id. The last function turns a database error into text, with a wording of its own
  // for a repeated email.
  reflist::finishSave(this, save_,
                      editing ? ui::offThread(dbh.updateClient(c)).then([](int n) { return n > 0; })
                              : ui::offThread(dbh.insertClient(c)).then([](qint64) { return true; }),
                      editing ? QStringLiteral("Cliente modificado correctamente")
                              : QStringLiteral("Cliente agregado correctamente"),
                      QStringLiteral("Error al guardar cliente: el cliente ya no existe."),
                      [](const QString& error) {
                        // The e-mail is the table's one UNIQUE column besides the key.
                        return error.contains(QLatin1String("UNIQUE constraint failed"))
                                   ? QStringLiteral("El email ingresado ya existe para otro cliente.")
                                   : QStringLiteral("Error al guardar cliente: ") + error;
                      });
}
