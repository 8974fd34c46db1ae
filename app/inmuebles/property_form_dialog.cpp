/*
 * Builds the two-tab property form, fills its drop-downs and writes the record to the database.
 * Whether property_ holds a value decides everything that differs between editing and creating:
 * title, prefilled texts, record key, and update or insert. The lists arrive through a chain of
 * futures, and types_, statuses_ and currencyCodes_ stay index for index with their drop-downs, so
 * that a save can turn a chosen position back into the stored text. saving_ gates the buttons,
 * done() and a second save, while saved_ and inFlight_ tell the destructor what becomes of the
 * photograph copies.
 */
#include "inmuebles/property_form_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ciudades/city_choice_field.h"
#include "database_helper.h"
#include "inmuebles/choice_field.h"
#include "inmuebles/property_form_rules.h"
#include "inmuebles/property_photo_gallery.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/responsive_layout.h"

namespace rules = property_form;

namespace {

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The member pointer lets one helper read the type, the status or the currency code. No value
// means a new record; in edit mode the result can still be an empty text, which rules::pick treats
// like no value.
std::optional<QString> storedIn(const std::optional<Property>& p, QString Property::*field) {
  if (!p) return std::nullopt;
  return (*p).*field;
}

// The entries of a list after the pick: the stored text first when it is its own entry.
QStringList entriesWith(const QStringList& texts, const rules::Pick& pick, const QString& stored) {
  // pick.index already counts the entry added here. With the texts {"Casa", "Lote"} and a stored
  // "Quinta", the result is {"Quinta", "Casa", "Lote"} and index 0 is "Quinta".
  QStringList out = texts;
  if (pick.storedFirst) out.prepend(stored);
  return out;
}

}  // namespace

// The property is copied into property_, so the caller's object need not outlive this constructor.
PropertyFormDialog::PropertyFormDialog(QWidget* parent, const Property* property)
    : ModalDialog(parent, ClosesOnOutsideClick),
      property_(property ? std::optional<Property>(*property) : std::nullopt) {
  setObjectName(QStringLiteral("propertyFormDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  const QString title = property_ ? l.pick("Modificar Inmueble", "Edit Property", "Alterar Imóvel")
                                  : l.pick("Nuevo Inmueble", "New Property", "Novo Imóvel");
  setWindowTitle(title);
  if (QLayout* outer = layout()) outer->setContentsMargins(20, 16, 20, 16);

  // Title row: icon, title, close button.
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap(QStringLiteral("home_work"), AppTheme::primary(), 26));
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("formTitle"));
  titleLabel->setProperty("role", "dialogTitle");
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("closeButton"));
  close->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()));
  close->setIconSize(QSize(22, 22));
  close->setAutoRaise(true);
  close->setToolTip(QStringLiteral("Cerrar"));
  connect(close, &QToolButton::clicked, this, &ModalDialog::reject);
  close_ = close;
  header->addWidget(icon);
  header->addWidget(titleLabel, 1);
  header->addWidget(close);
  contentLayout()->addLayout(header);

  // The two tabs; both stay alive, the chosen one shows.
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("propertyTabs"));
  tabs_->setDocumentMode(true);
  // The data tab has to be added first: _saveProperty switches to index 0 to show field errors,
  // and the badge below is attached to index 1.
  tabs_->addTab(_buildFormTab(), Icons::icon(QStringLiteral("edit_note"), AppTheme::primary()),
                QStringLiteral("Datos del Inmueble"));
  gallery_ = new PropertyPhotoGallery(property_ ? property_->idIn : std::nullopt, this);
  tabs_->addTab(gallery_, Icons::icon(QStringLiteral("photo_library"), AppTheme::primary()),
                l.pick("Fotos de la Propiedad", "Property Photos", "Fotos do Imóvel"));
  photoBadge_ = new QLabel(this);
  photoBadge_->setObjectName(QStringLiteral("photoTabBadge"));
  photoBadge_->setProperty("role", "countBadge");
  photoBadge_->setAlignment(Qt::AlignCenter);
  photoBadge_->setMinimumWidth(22);
  tabs_->tabBar()->setTabButton(1, QTabBar::RightSide, photoBadge_);
  // The lambda captures only this, as it outlives the constructor through the connection below.
  // The direct call with 0 gives the badge its text and style before the gallery has reported
  // anything.
  auto showCount = [this](int count) {
    photoBadge_->setText(QString::number(count));
    AppTheme::setStyleClass(photoBadge_, "empty", count == 0);
  };
  showCount(0);
  connect(gallery_, &PropertyPhotoGallery::photosChanged, this, showCount);
  // updateSaveEnabled() dereferences save_ and cancel_, which are created further down. The
  // gallery's load is therefore started at the very end of the constructor, when both exist.
  connect(gallery_, &PropertyPhotoGallery::busyChanged, this, [this] { updateSaveEnabled(); });
  contentLayout()->addWidget(tabs_, 1);

  // Footer.
  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  auto* cancel = new QPushButton(l.pick("Cancelar", "Cancel", "Cancelar"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setProperty("variant", "text");
  save_ = new QPushButton(Icons::icon(QStringLiteral("check"), AppTheme::onPrimary()),
                          QStringLiteral("Guardar"), this);
  save_->setObjectName(QStringLiteral("saveButton"));
  save_->setProperty("variant", "raised");
  footer->addWidget(cancel);
  footer->addWidget(save_);
  contentLayout()->addLayout(footer);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  cancel_ = cancel;
  setCancelButton(cancel);
  setPrimaryButton(save_);
  connect(save_, &QPushButton::clicked, this, &PropertyFormDialog::_saveProperty);

  // 760 wide on desktop-class windows, else as wide as the window allows (10
  // from its sides on mobile-class windows, 32 otherwise); 520 high on
  // mobile-class windows, 540 otherwise, keeping 20 above and below.
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  const int side = rc.isMobile() ? 10 : 32;
  // The floors win over the margins: a mobile-class window of 310 by 380 leaves 290 by 340, yet
  // the form becomes 300 by 360. At 360 by 640 it is 340 by 520.
  const int width = rc.isDesktop() ? 760 : std::max(300, rc.screenWidth() - 2 * side);
  const int height = std::min(rc.isMobile() ? 520 : 540, std::max(360, rc.screenHeight() - 40));
  // The outer limit matters only for the desktop width of 760; the other width already equals this
  // bound.
  setFixedSize(std::min(width, std::max(300, rc.screenWidth() - 2 * side)), height);

  // Both loads report into widgets and connections made above, so they come last.
  _loadPropertyData();
  gallery_->_loadPropertyImages();
}

PropertyFormDialog::~PropertyFormDialog() {
  // An edited property's copies are not touched here, and after a successful insert keepPending()
  // has already run.
  if (property_ || saved_) return;
  // A new property that was not saved: its photographs' copies go, once a
  // save still running has ended without storing them.
  PhotoCopies copies = gallery_->copies();
  // Edit mode has returned above, so a save still running at this point is an insert and inFlight_
  // holds its future.
  if (!saving_) {
    copies.dropPending();
    return;
  }
  // The handlers capture copies by value and not this, because they may run after the dialog is
  // gone. An insert that succeeds keeps the copies; one that fails drops them.
  ui::offThread(inFlight_)
      .then([copies](qint64) mutable { copies.keepPending(); })
      .onFailed([copies]() mutable { copies.dropPending(); });
}

QWidget* PropertyFormDialog::_buildFormTab() {
  const AppLocalizations& l = AppLocalizations::of(parentWidget());
  // Hints go through fromUtf8 because some, such as "Valor de tasación", hold accented letters;
  // the object names and icon names are plain ASCII.
  auto field = [this](const char* name, const QString& label, const char* hint, const char* icon) {
    auto* f = new FormTextField(QString::fromLatin1(name), this);
    f->setLabel(label);
    f->setHint(QString::fromUtf8(hint));
    f->setPrefixIcon(QString::fromLatin1(icon));
    return f;
  };
  _descripcionInController = field("descripcionInField", l.pick("Descripción", "Description", "Descrição"),
                                   "Descripción del inmueble", "description");
  _descripcionInController->setValidator(rules::descriptionError);
  _direccionInController = field("direccionInField", l.pick("Dirección", "Address", "Endereço"),
                                 "Dirección completa del inmueble", "location_on");
  _direccionInController->setValidator(rules::addressError);
  _superficietController =
      field("superficietField", l.pick("Superficie T (Total)", "Total Area", "Área Total"),
            "Superficie total", "square_foot");
  _superficietController->setValidator(rules::totalAreaError);
  _superficiecController =
      field("superficiecField", l.pick("Superficie C (Construida)", "Built Area", "Área Construída"),
            "Superficie construida", "foundation");
  _valortasaController =
      field("valortasaField", l.pick("Valor de Tasación", "Appraisal Value", "Valor de Avaliação"),
            "Valor de tasación", "price_check");
  _valorvenController = field("valorvenField", l.pick("Valor de Venta", "Sale Value", "Valor de Venda"),
                              "Valor de venta", "sell");
  // Only the total area is a required number. These three may stay empty, and rules::build then
  // stores them as 0.
  for (FormTextField* f : {_superficiecController, _valortasaController, _valorvenController})
    f->setValidator(rules::optionalNumberError);
  // The hint shapes an on-screen keyboard but does not filter pasted or typed text, so the
  // validators still decide what is accepted.
  for (FormTextField* f :
       {_superficietController, _superficiecController, _valortasaController, _valorvenController})
    f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

  if (property_) {
    _descripcionInController->setText(property_->descripcionIn);
    _direccionInController->setText(property_->direccionIn);
    _superficietController->setText(rules::fieldText(property_->superficiet));
    _superficiecController->setText(rules::fieldText(property_->superficiec));
    _valortasaController->setText(rules::fieldText(property_->valortasa));
    _valorvenController->setText(rules::fieldText(property_->valorven));
  }

  type_ = new ChoiceField(
      QStringLiteral("tipo"), l.pick("Tipo de Inmueble", "Property Type", "Tipo de Imóvel"),
      QStringLiteral("Cargando tipos..."), QStringLiteral("No hay tipos de propiedad disponibles."), this);
  status_ = new ChoiceField(QStringLiteral("estado"),
                            l.pick("Estado del Inmueble", "Property Status", "Status do Imóvel"),
                            QStringLiteral("Cargando estados..."),
                            QStringLiteral("No hay estados de propiedad disponibles."), this);
  currency_ = new ChoiceField(QStringLiteral("moneda"), l.pick("Moneda", "Currency", "Moeda"),
                              QStringLiteral("Cargando monedas..."),
                              QStringLiteral("No hay monedas disponibles."), this);
  CityChoiceField::Texts cityTexts;
  cityTexts.hint = QStringLiteral("Selecciona una ciudad");
  cityTexts.emptyHint = QStringLiteral("No hay ciudades");
  cityTexts.required = QStringLiteral("Selecciona una ciudad");
  cityTexts.keepChoiceAfterAdd = true;
  city_ = new CityChoiceField(this, property_ ? property_->ciudadIn : QString(), cityTexts);

  auto* body = new QWidget(this);
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(4, 12, 4, 4);
  rows->setSpacing(ResponsiveFormRow::kGap);
  rows->addWidget(new ResponsiveFormRow({_descripcionInController, _direccionInController}, body));
  rows->addWidget(new ResponsiveFormRow({type_, status_}, body));
  rows->addWidget(new ResponsiveFormRow({city_, currency_}, body));
  rows->addWidget(new ResponsiveFormRow({_superficietController, _superficiecController}, body));
  rows->addWidget(new ResponsiveFormRow({_valortasaController, _valorvenController}, body));
  rows->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("dataTab"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area takes ownership of body; with setWidgetResizable the rows follow its width,
  // which lets them stack when it is narrow.
  scroll->setWidget(body);
  return scroll;
}

// ---------------------------------------------------------------- loading

void PropertyFormDialog::_loadPropertyData() {
  // Each step returns the next query's future and unwrap() flattens it, so the lists load strictly
  // in turn. An exception in any step skips the remaining ones and reaches the single onFailed at
  // the end: if the currencies fail, types and statuses stay filled and the cities are never
  // requested.
  DatabaseHelper& db = DatabaseHelper::instance();
  auto failed = [this](const std::exception& e) {
    // The list that failed and those after it stay in their loading state.
    MessageBar::show(this, QStringLiteral("Error al cargar los datos del formulario: ") + errorText(e),
                     MessageBar::Failure);
    loadingLists_ = false;
    emit listsLoaded();
  };
  ui::on(this, db.getPropertyTypes())
      .then([this](const QList<PropertyType>& types) {
        QStringList texts;
        for (const PropertyType& t : types) texts << t.descripcionTipo;
        const std::optional<QString> stored = storedIn(property_, &Property::tipoIn);
        const rules::Pick pick = rules::pick(texts, stored);
        types_ = types;
        // types_ must get the same extra entry as the drop-down. With {"Casa", "Terreno"} and a
        // stored "Quinta", "Casa" moves to position 1 in both; without this line, choosing "Casa"
        // would save "Terreno". The added entry has no id, and the save reads only its
        // description. *stored can be read because storedFirst is set only when a stored text
        // exists.
        if (pick.storedFirst) types_.prepend(PropertyType{std::nullopt, *stored});
        type_->setEntries(entriesWith(texts, pick, stored.value_or(QString())), pick.index);
        return DatabaseHelper::instance().getPropertyStatuses();
      })
      .unwrap()
      .then([this](const QList<PropertyStatus>& statuses) {
        QStringList texts;
        for (const PropertyStatus& s : statuses) texts << s.descripcionEst;
        const std::optional<QString> stored = storedIn(property_, &Property::estadoIn);
        const rules::Pick pick = rules::pick(texts, stored);
        statuses_ = statuses;
        // Same pairing as for the types: the position chosen in status_ is later looked up in
        // statuses_.
        if (pick.storedFirst) statuses_.prepend(PropertyStatus{std::nullopt, *stored});
        status_->setEntries(entriesWith(texts, pick, stored.value_or(QString())), pick.index);
        return DatabaseHelper::instance().getMonedas();
      })
      .unwrap()
      .then([this](const QList<Moneda>& monedas) {
        // Two parallel lists: codes is what the record stores and what is compared, texts is what
        // the user sees. A stored "USD" has to match the code, as it would never equal an entry
        // such as "USD - Dólar".
        QStringList codes, texts;
        for (const Moneda& m : monedas) {
          codes << m.codigoMon;
          texts << m.codigoMon + QStringLiteral(" - ") + m.descripcionMon;
        }
        const std::optional<QString> stored = storedIn(property_, &Property::moneda);
        const rules::Pick pick = rules::pick(codes, stored);
        // A stored code that no currency has any more shows as the code alone.
        currencyCodes_ = entriesWith(codes, pick, stored.value_or(QString()));
        // One pick serves both lists, so a position means the same currency in currencyCodes_ and
        // in the drop-down.
        currency_->setEntries(entriesWith(texts, pick, stored.value_or(QString())), pick.index);
        return _loadCities();
      })
      .unwrap()
      .then([this] {
        // Reached only when all four lists have loaded; the failure handler clears the flag and
        // emits the signal on its own path, so listsLoaded() comes once either way.
        loadingLists_ = false;
        emit listsLoaded();
      })
      .onFailed(failed);
}

// The city field keeps its own entries and choice, which is why no city list is held here.
// Returning its future makes the chain wait for it.
QFuture<void> PropertyFormDialog::_loadCities() { return city_->load(); }

// ---------------------------------------------------------------- saving

void PropertyFormDialog::updateSaveEnabled() {
  // Gallery work blocks only "Guardar", so the form can still be cancelled meanwhile; a running
  // save blocks all three buttons. The flags are only read here, so whoever changes saving_ must
  // call this afterwards.
  save_->setEnabled(!saving_ && !gallery_->isBusy());
  cancel_->setEnabled(!saving_);
  close_->setEnabled(!saving_);
}

// QDialog's accept() and reject() both end here, and so does the Escape key, so this check also
// covers ways of closing that disabled buttons do not.
void PropertyFormDialog::done(int result) {
  // Closed while its save runs, the form would drop the outcome: the list
  // would not reload and a stored property would look unsaved.
  if (saving_ && result != QDialog::Accepted) return;
  ModalDialog::done(result);
}

void PropertyFormDialog::saveFailed(const QString& error) {
  // Undoes the steps taken when the save began. saving_ has to be cleared before
  // updateSaveEnabled(), which reads it. The dialog stays open with the entries intact for another
  // try, and saved_ stays false, so closing a new property's form still drops its copies.
  saving_ = false;
  setBusy(false);
  gallery_->setLocked(false);
  updateSaveEnabled();
  MessageBar::show(this, error, MessageBar::Failure);
}

void PropertyFormDialog::_saveProperty() {
  // Holds even if the call does not come from the enabled button: a second call during an insert
  // would store the property twice.
  if (saving_ || gallery_->isBusy()) return;
  // 1. Every check at once; the messages show under their fields.
  bool ok =
      FormTextField::validateAll({_descripcionInController, _direccionInController, _superficietController,
                                  _superficiecController, _valortasaController, _valorvenController});
  // validate() stands left of && so that it runs even when ok is already false. The other way
  // round, the first failure would skip the later checks and their fields would show no message.
  ok = type_->validate(QStringLiteral("Selecciona un tipo de inmueble")) && ok;
  ok = status_->validate(QStringLiteral("Selecciona un estado de inmueble")) && ok;
  ok = city_->validate() && ok;
  ok = currency_->validate(QStringLiteral("Selecciona una moneda")) && ok;
  if (!ok) {
    // The checked fields are all on the first tab, while "Guardar" can also be pressed from the
    // photo tab, where their messages would not be seen.
    tabs_->setCurrentIndex(0);
    return;
  }
  // 2. The selections, in this order.
  const int typeAt = type_->currentIndex();
  const int statusAt = status_->currentIndex();
  const int currencyAt = currency_->currentIndex();
  // A city made only of blanks counts as missing, because the text is trimmed before the test
  // below.
  const QString cityText = city_->chosen().value_or(QString()).trimmed();
  const char* missing = nullptr;
  // Keeps a position of -1 away from the at() calls below, where it would be out of range. Only
  // the first gap is reported: with type and currency both missing, the message names the type.
  if (typeAt < 0)
    missing = "Por favor, selecciona un tipo de propiedad.";
  else if (statusAt < 0)
    missing = "Por favor, selecciona un estado de propiedad.";
  else if (currencyAt < 0)
    missing = "Por favor, selecciona una moneda.";
  else if (cityText.isEmpty())
    missing = "Por favor, selecciona una ciudad.";
  if (missing) {
    MessageBar::show(this, QString::fromUtf8(missing), MessageBar::Failure);
    tabs_->setCurrentIndex(0);
    return;
  }
  // 3. The record.
  rules::Entries entries;
  entries.descripcion = _descripcionInController->text();
  entries.direccion = _direccionInController->text();
  entries.tipo = types_.at(typeAt).descripcionTipo;
  entries.estado = statuses_.at(statusAt).descripcionEst;
  entries.ciudad = cityText;
  entries.moneda = currencyCodes_.at(currencyAt);
  entries.superficiet = _superficietController->text();
  entries.superficiec = _superficiecController->text();
  entries.valortasa = _valortasaController->text();
  entries.valorven = _valorvenController->text();
  // In edit mode the record carries the key of the property being edited; a new one has none.
  const Property record = rules::build(entries, property_ ? property_->idIn : std::nullopt);

  // 4. Stored; "Guardar" and the gallery wait meanwhile.
  saving_ = true;
  setBusy(true);
  gallery_->setLocked(true);
  // saving_ is already true, so this disables "Guardar", "Cancelar" and the close button together.
  updateSaveEnabled();
  DatabaseHelper& db = DatabaseHelper::instance();
  const QString prefix = QStringLiteral("Error al guardar el inmueble: ");
  if (!property_) {
    // The future is kept in inFlight_ so that the destructor can wait for the outcome if the form
    // is destroyed first.
    inFlight_ = db.insertPropertyWithImages(record, gallery_->photos());
    ui::on(this, inFlight_)
        .then([this](qint64) {
          // accept() comes last because it emits finished(), whose receivers may reload their list
          // or delete the form. By then saved_ is set and the copies are marked as kept, so the
          // destructor leaves them alone.
          saved_ = true;
          saving_ = false;
          setBusy(false);
          gallery_->copies().keepPending();
          MessageBar::show(this, QStringLiteral("Inmueble y fotos agregados correctamente"));
          accept();
        })
        .onFailed([this, prefix](const std::exception& e) { saveFailed(prefix + errorText(e)); });
    return;
  }
  // The update sends the record alone, without photos(), and its future is not kept: the
  // destructor has nothing to settle for an edited property.
  ui::on(this, db.updateProperty(record))
      .then([this, prefix](int changed) {
        // Zero changed rows raises no exception, so onFailed would not see it. It takes the same
        // failure path here, and the form stays open instead of reporting success.
        if (changed == 0) {
          saveFailed(prefix + QStringLiteral("el inmueble ya no existe."));
          return;
        }
        saved_ = true;
        saving_ = false;
        setBusy(false);
        MessageBar::show(this, QStringLiteral("Inmueble modificado correctamente"));
        accept();
      })
      .onFailed([this, prefix](const std::exception& e) { saveFailed(prefix + errorText(e)); });
}
