/*
 * Shows the company profile in a scrollable form and writes it back through DatabaseHelper without
 * blocking the interface. The constructor fills the fields from the given profile or from blanks,
 * and takes its size limits from the window. Saving validates the name, locks the buttons, builds
 * a fresh record from the fields and starts the write. Its outcome arrives later in one of two
 * callbacks, which unlock the dialog if it still exists; success also closes it. The saving flag,
 * the button states and the spinner timer change together in _setSaving().
 */
#include "configuraciones/empresa_form_dialog.h"

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "widgets/app_theme.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/reference_form.h"
#include "widgets/responsive_layout.h"
#include "utils/ui_future.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Texts looked up by _tr(), first by language and then by key. A key added for one language needs
// its entry in the other two as well.
const AppLocalizations::KeyedTexts kTexts = {
    {"es",
     {{"title", "Datos de la Empresa"},
      {"taxId", "ID Fiscal / NIF / RFC / RUC"},
      {"city", "Ciudad"},
      {"country", "País"},
      {"email", "Correo Electrónico"},
      {"cancel", "Cancelar"}}},
    {"en",
     {{"title", "Company Details"},
      {"taxId", "Tax ID / EIN / VAT"},
      {"city", "City"},
      {"country", "Country"},
      {"email", "Email Address"},
      {"cancel", "Cancel"}}},
    {"pt",
     {{"title", "Dados da Empresa"},
      {"taxId", "ID Fiscal / CNPJ / NIF"},
      {"city", "Cidade"},
      {"country", "País"},
      {"email", "E-mail"},
      {"cancel", "Cancelar"}}},
};

const QString kDefaultCountry = QStringLiteral("Paraguay");

// The field is created without a parent; it gets one when the constructor puts it into a
// ResponsiveFormRow.
FormTextField* makeField(const QString& name, const QString& label, const QString& hint, const QString& icon,
                         const QString& text) {
  auto* f = new FormTextField(name);
  f->setLabel(label);
  f->setHint(hint);
  f->setPrefixIcon(icon);
  f->setText(text);
  return f;
}

// A small white arc, turned by `angle`, shown in place of the save icon.
QIcon spinnerIcon(int angle) {
  // The pixmap has 36 by 36 real pixels but is painted in 18 by 18 units, which keeps the arc
  // sharp on high-density screens. The 14-unit square starts at 2, so the 2-unit pen stays inside
  // the edges.
  QPixmap pixmap(QSize(18, 18) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The minus sign makes a
  // growing angle turn clockwise: 30 gives a start of -480, and the span of 4320 draws three
  // quarters of the circle.
  painter.drawArc(QRectF(2, 2, 14, 14), -angle * 16, 270 * 16);
  return QIcon(pixmap);
}

}  // namespace

// Without a profile a default Empresa supplies the starting texts, so the same code serves a first
// entry and a later edit. Sizes and translated labels are worked out once, here, from the parent.
EmpresaFormDialog::EmpresaFormDialog(QWidget* parent, std::optional<Empresa> empresa)
    : ModalDialog(parent, ModalDialog::StaysOnOutsideClick), empresa_(std::move(empresa)) {
  setObjectName("empresaFormDialog");
  const Empresa e = empresa_.value_or(Empresa());
  contentLayout()->addWidget(_buildTitleLine());

  _nombreController = makeField("empresaNombreField", QStringLiteral("Nombre o Razón Social *"),
                                QStringLiteral("Ej. Vodizevudore ZeloPrax S.A."), "apartment", e.nombre);
  // An empty string means the value is accepted; other text is the error message. Blanks alone
  // count as no name, which matches the trimming done in _save().
  _nombreController->setValidator([](const QString& typed) {
    return typed.trimmed().isEmpty() ? QStringLiteral("Ingresa el nombre o razón social") : QString();
  });
  _rucController = makeField("empresaRucField", _tr("taxId"), QStringLiteral("Ej. 80012345-6"), "badge", e.ruc);
  _direccionController = makeField("empresaDireccionField", QStringLiteral("Dirección Comercial"),
                                   QStringLiteral("Ej. Avda. Mariscal López 1234"), "location_on", e.direccion);
  _telefonoController = makeField("empresaTelefonoField", QStringLiteral("Teléfono / Celular"),
                                  QStringLiteral("Ej. +595 21 123456 / 0981 123456"), "phone", e.telefono);
  _ciudadController = makeField("empresaCiudadField", _tr("city"), QStringLiteral("Ej. Asunción"), "location_city",
                                e.ciudad);
  // The fallback also applies to an existing profile whose country is empty. Clearing the field
  // and saving stores an empty country, and a form opened on that profile proposes the default
  // again.
  _paisController = makeField("empresaPaisField", _tr("country"), QStringLiteral("Ej. Paraguay"), "public",
                              e.pais.isEmpty() ? kDefaultCountry : e.pais);
  _emailController = makeField("empresaEmailField", _tr("email"), QStringLiteral("contacto@inmobiliaria.com.py"),
                               "email", e.email);
  _emailController->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  _actividadController = makeField("empresaActividadField", QStringLiteral("Actividad Comercial / Rubro"),
                                   QStringLiteral("Bienes Raíces y Administración"), "business_center", e.actividad);

  auto* form = new QWidget;
  form->setObjectName("empresaForm");
  auto* formLayout = new QVBoxLayout(form);
  formLayout->setContentsMargins(0, 0, 0, 0);
  formLayout->setSpacing(12);
  formLayout->addWidget(new ResponsiveFormRow({_nombreController, _rucController}));
  formLayout->addWidget(new ResponsiveFormRow({_direccionController, _telefonoController}));
  formLayout->addWidget(new ResponsiveFormRow({_ciudadController, _paisController}));
  formLayout->addWidget(new ResponsiveFormRow({_emailController, _actividadController}));

  auto* scroll = new QScrollArea;
  scroll->setObjectName("empresaFormScroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(form);
  // 620 wide on a desktop-size window, else as wide as the window allows.
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  // Below desktop size, 96 is kept free beside the fields, but the width never falls under 280: a
  // 700 wide window gives 604, and a 300 wide one gives 280 instead of 204.
  const int width = rc.isDesktop() ? 620 : qMax(280, rc.screenWidth() - 96);
  scroll->setFixedWidth(width);
  // As high as the fields need (their rows stack on narrow windows), less
  // on a low window: the fields scroll then.
  scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  // The 260 leaves room for the rest of the dialog around the fields. A 900 high window allows
  // 640; a 400 high one would leave 140, so the floor of 200 applies.
  scroll->setMaximumHeight(qMax(200, rc.screenHeight() - 260));
  // Both layers must stop painting their own background for the dialog's to show through. The call
  // on the form has to follow setWidget(), which turns its background filling on.
  scroll->viewport()->setAutoFillBackground(false);
  form->setAutoFillBackground(false);
  contentLayout()->addWidget(scroll);

  saveButton_ = reflist::addFormButtons(this, [this] { _save(); });
  saveButton_->setText(QStringLiteral("Guardar Datos"));
  saveButton_->setIcon(Icons::icon("check", Qt::white));
  // The helper returns just the save button, so the cancel button is found by its object name. The
  // lookup relies on reflist::addFormButtons() giving it exactly this name, and has to come after
  // that call; the pointer is used at once and again in _setSaving().
  cancelButton_ = findChild<QPushButton*>(QStringLiteral("cancelButton"));
  cancelButton_->setText(_tr("cancel"));

  spinner_ = new QTimer(this);
  spinner_->setInterval(80);
  // Steps of 30 degrees every 80 ms make a full turn in 12 ticks, just under a second. The
  // remainder keeps the angle between 0 and 330.
  connect(spinner_, &QTimer::timeout, this, [this] {
    spinnerAngle_ = (spinnerAngle_ + 30) % 360;
    saveButton_->setIcon(spinnerIcon(spinnerAngle_));
  });

}

QWidget* EmpresaFormDialog::_buildTitleLine() {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 8);
  row->setSpacing(12);

  auto* icon = new QLabel;
  icon->setFixedSize(44, 44);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(Icons::pixmap("business", AppTheme::primary(), 26));
  icon->setProperty("role", "tintedIcon");
  row->addWidget(icon);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(_tr("title"));
  title->setObjectName("empresaTitle");
  title->setProperty("role", "dialogTitle");
  auto* subtitle = new QLabel(QStringLiteral("Para encabezados de facturas, recibos y reportes"));
  subtitle->setObjectName("empresaSubtitle");
  subtitle->setWordWrap(true);  // on a narrow window, on two lines
  subtitle->setProperty("role", "mutedText");
  texts->addWidget(title);
  texts->addWidget(subtitle);
  row->addLayout(texts, 1);

  auto* close = new QToolButton;
  close->setObjectName("empresaCloseButton");
  close->setIcon(Icons::icon("close", AppTheme::mutedText()));
  close->setAutoRaise(true);
  close->setIconSize(QSize(22, 22));
  // Connected straight to reject(), and _setSaving() leaves this button enabled. The dialog can
  // therefore go away during a write, which is why _save() holds it through a QPointer.
  connect(close, &QToolButton::clicked, this, &EmpresaFormDialog::reject);
  row->addWidget(close, 0, Qt::AlignTop);
  return line;
}

QString EmpresaFormDialog::_tr(const QString& key) const {
  return AppLocalizations::of(parentWidget()).lookup(kTexts, key);
}

// Each call with true needs a later call with false, or the buttons stay disabled and the timer
// keeps running. The first spinner frame is set by hand because the timer fires only after its
// first interval. The timer is stopped before the check icon returns, so that no later tick
// replaces it.
void EmpresaFormDialog::_setSaving(bool saving) {
  saving_ = saving;
  setBusy(saving);
  cancelButton_->setEnabled(!saving);
  saveButton_->setEnabled(!saving);
  saveButton_->setText(saving ? QStringLiteral("Guardando...") : QStringLiteral("Guardar Datos"));
  if (saving) {
    saveButton_->setIcon(spinnerIcon(spinnerAngle_));
    spinner_->start();
  } else {
    spinner_->stop();
    saveButton_->setIcon(Icons::icon("check", Qt::white));
  }
}

// A second call during a write does nothing, and neither does one with an invalid name, where the
// form stays open for correction. The flag is set before the write starts, and both callbacks
// clear it.
void EmpresaFormDialog::_save() {
  if (saving_ || !_nombreController->validate()) return;
  _setSaving(true);

  // The record starts blank and not as a copy of empresa_, so a column added to Empresa is saved
  // with its default value unless it is filled in here.
  Empresa record;
  record.id = 1;
  record.nombre = _nombreController->text().trimmed();
  record.ruc = _rucController->text().trimmed();
  record.direccion = _direccionController->text().trimmed();
  record.telefono = _telefonoController->text().trimmed();
  record.ciudad = _ciudadController->text().trimmed();
  record.pais = _paisController->text().trimmed();
  record.email = _emailController->text().trimmed();
  record.actividad = _actividadController->text().trimmed();
  record.sitioWeb = QString();

  // The outcome is shown over the screen that opened the dialog, so that a
  // save still reports itself after the close cross; the dialog closes only
  // while it is still there.
  QWidget* host = parentWidget() ? parentWidget() : this;
  QPointer<EmpresaFormDialog> self(this);
  ui::on(host, DatabaseHelper::instance().saveEmpresa(record))
      .then([host, self](qint64) {
        MessageBar::show(host, QStringLiteral("Datos de la empresa guardados correctamente"), MessageBar::Teal);
        // The message comes before this check because it needs just the host. From here on the
        // dialog itself is used, and the pointer is null once it has been destroyed.
        if (!self) return;
        self->_setSaving(false);
        self->accept();
      })
      .onFailed([host, self](const std::exception& error) {
        if (!self) return;
        MessageBar::show(host, QStringLiteral("Error al guardar datos: ") + QString::fromUtf8(error.what()),
                         MessageBar::Failure);
        // The dialog stays open with the typed texts untouched and its buttons enabled again, so
        // the user can retry the save.
        self->_setSaving(false);
      });
}
