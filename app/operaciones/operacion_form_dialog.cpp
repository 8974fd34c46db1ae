/*
 * Loads the clients, properties, currencies and any existing property rows one after another, then
 * builds an entry form and saves it as one operation. The form's widgets do not exist until
 * onLoaded has run. The three amounts live as text in amounts_: edits go there first, and
 * writeAmounts copies the outcome back to the fields. _detalles holds the property rows, whose sum
 * feeds the total. The two sections are single widgets that placeSections moves between the
 * desktop and mobile layouts. Saving reads this state and reports to the opener even after the
 * form is closed.
 */
#include "operaciones/operacion_form_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "operaciones/operacion_pickers.h"
#include "utils/number_format.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/button_row.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/responsive_layout.h"
#include "widgets/reference_list/list_views.h"

namespace {

// Texts by language and then by key, read through _tr. The three languages hold the same keys, so
// a new key has to be added to each of them.
const AppLocalizations::KeyedTexts kTexts = {
    {"es",
     {{"newOpFull", "Nueva Operación de Inmuebles"},
      {"editOp", "Editar Operación"},
      {"headerData", "Datos de Cabecera"},
      {"opType", "Tipo de Operación"},
      {"saleMod", "Tipo de Venta / Modalidad"},
      {"opCurr", "Moneda de Operación"},
      {"sale", "Venta"},
      {"rental", "Alquiler"},
      {"cash", "Contado"},
      {"inst", "Cuotas"},
      {"instCount", "Cantidad de Cuotas"},
      {"thousandsHint", "Separador de miles (ej: 1.500.000,00)"},
      {"oneCash", "1 pago al contado"},
      {"involvedProps", "Inmuebles Involucrados en la Operación"},
      {"addedProps", "inmueble(s) agregado(s)"},
      {"searchPropHint", "Buscar Inmueble (por ID, descripción, tipo, ciudad)"},
      {"addProp", "Agregar Inmueble"},
      {"mustAddProp", "Debe agregar al menos un inmueble a la lista de detalles de la operación."},
      {"totalProps", "Suma Total de Inmuebles"},
      {"tabData", "Datos"},
      {"tabProps", "Inmuebles"},
      {"saveOp", "Guardar Operación"},
      {"saving", "Guardando..."}}},
    {"en",
     {{"newOpFull", "New Property Operation"},
      {"editOp", "Edit Operation"},
      {"headerData", "Header Data"},
      {"opType", "Operation Type"},
      {"saleMod", "Sale Type / Modality"},
      {"opCurr", "Operation Currency"},
      {"sale", "Sale"},
      {"rental", "Rental"},
      {"cash", "Cash"},
      {"inst", "Installments"},
      {"instCount", "Number of Installments"},
      {"thousandsHint", "Thousands separator (e.g. 1,500,000.00)"},
      {"oneCash", "1 cash payment"},
      {"involvedProps", "Properties Involved in Operation"},
      {"addedProps", "property(ies) added"},
      {"searchPropHint", "Search Property (by ID, description, type, city)"},
      {"addProp", "Add Property"},
      {"mustAddProp", "You must add at least one property to the operation details list."},
      {"totalProps", "Total Properties Sum"},
      {"tabData", "Data"},
      {"tabProps", "Properties"},
      {"saveOp", "Save Operation"},
      {"saving", "Saving..."}}},
    {"pt",
     {{"newOpFull", "Nova Operação de Imóveis"},
      {"editOp", "Alterar Operação"},
      {"headerData", "Dados do Cabeçalho"},
      {"opType", "Tipo de Operação"},
      {"saleMod", "Tipo de Venda / Modalidade"},
      {"opCurr", "Moeda da Operação"},
      {"sale", "Venda"},
      {"rental", "Aluguel"},
      {"cash", "À vista"},
      {"inst", "Parcelas"},
      {"instCount", "Quantidade de Parcelas"},
      {"thousandsHint", "Separador de milhares (ex: 1.500.000,00)"},
      {"oneCash", "1 pagamento à vista"},
      {"involvedProps", "Imóveis Envolvidos na Operação"},
      {"addedProps", "imóvel(is) adicionado(s)"},
      {"searchPropHint", "Buscar Imóvel (por ID, descrição, tipo, cidade)"},
      {"addProp", "Adicionar Imóvel"},
      {"mustAddProp", "Você deve adicionar pelo menos um imóvel à lista de detalhes da operação."},
      {"totalProps", "Soma Total de Imóveis"},
      {"tabData", "Dados"},
      {"tabProps", "Imóveis"},
      {"saveOp", "Salvar Operação"},
      {"saving", "Salvando..."}}},
};

// Used only when the currency list loads but is empty; a load that fails shows the error page
// instead. The order matters: a new operation whose default code is not in the list takes the
// first entry, here USD.
const QList<Moneda> kFallbackMonedas = {{"USD", "Dólares Americanos"},
                                        {"PYG", "Guaraníes"},
                                        {"EUR", "Euros"},
                                        {"ARS", "Pesos Argentinos"},
                                        {"BRL", "Reales"}};

// The bytes of what() are read as UTF-8, so accented letters in a message survive.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QLabel* heading(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setProperty("role", "formSection");
  return l;
}

QLabel* helpLine(const QString& name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  l->setProperty("role", "helpText");
  return l;
}

// A field with its help line under it.
QWidget* withHelp(QWidget* field, QLabel* help, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  l->addWidget(field);
  l->addWidget(help);
  // Fields in one row can have help texts of different heights; the stretch takes up the spare
  // space, so that the field and its help stay together at the top.
  l->addStretch(1);
  return w;
}

// A dropdown with its label over it and its message under it.
QWidget* labelled(const QString& name, QLabel** label, QComboBox** combo, QLabel** error, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  *label = new QLabel(w);
  (*label)->setProperty("role", "fieldLabel");
  *combo = new QComboBox(w);
  (*combo)->setObjectName(name);
  (*combo)->setMinimumContentsLength(8);
  (*combo)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  l->addWidget(*label);
  l->addWidget(*combo);
  // The message label is optional: a caller that passes null gets none. Only the currency asks for
  // one, which is then named "monedaComboError" and stays hidden until a save finds no currency.
  if (error) {
    *error = new QLabel(w);
    (*error)->setObjectName(name + QStringLiteral("Error"));
    (*error)->setProperty("role", "fieldError");
    (*error)->hide();
    l->addWidget(*error);
  }
  l->addStretch(1);
  return w;
}

// Sets the behaviour and the look together, so that a field that cannot be edited also shows it.
// The text can still be set from code, which is how a computed amount reaches a locked field.
void setReadOnlyLook(FormTextField* field, bool readOnly) {
  field->edit()->setReadOnly(readOnly);
  AppTheme::setStyleClass(field->edit(), "locked", readOnly);
}

}  // namespace

// Builds only the loading page, copies the operation into amounts_ and starts the load. The form
// is left to buildForm because its dropdowns and pickers need the loaded lists. A null or absent
// `operacion` value means a new operation.
OperacionFormDialog::OperacionFormDialog(QWidget* parent, std::optional<OperacionCab> operacion,
                                         std::function<void()> onSaved)
    : ModalDialog(parent, StaysOnOutsideClick),
      opener_(parent),
      operacion_(std::move(operacion)),
      onSaved_(std::move(onSaved)) {
  setObjectName(QStringLiteral("operacionFormDialog"));
  stack_ = new QStackedWidget(this);
  contentLayout()->addWidget(stack_, 1);

  // Loading: the indicator alone; a failure: its text and a way out.
  QWidget* loading = reflist::loadingPage(stack_);
  // The cast relies on reflist::loadingPage giving its page a vertical box layout. The stretch put
  // in at the top and the one added at the end keep the indicator, or the error and its button, in
  // the middle.
  auto* ll = static_cast<QVBoxLayout*>(loading->layout());
  ll->insertStretch(0, 1);
  loadError_ = new QLabel(loading);
  loadError_->setObjectName(QStringLiteral("loadError"));
  loadError_->setWordWrap(true);
  loadError_->setAlignment(Qt::AlignCenter);
  loadError_->setProperty("role", "errorText");
  loadError_->hide();
  ll->addWidget(loadError_);
  auto* errorClose = new QPushButton(AppLocalizations::of(parent).pick("Cerrar", "Close", "Fechar"), loading);
  errorClose->setObjectName(QStringLiteral("loadErrorClose"));
  errorClose->setProperty("variant", "text");
  errorClose->hide();
  connect(errorClose, &QPushButton::clicked, this, &ModalDialog::reject);
  setCancelButton(errorClose);  // shown with a failure of the loading
  ll->addWidget(errorClose, 0, Qt::AlignCenter);
  ll->addStretch(1);
  // This page must be added first: it takes index 0 and the form page later takes index 1, the
  // index onLoaded switches to.
  stack_->addWidget(loading);

  // The fields start from the operation or the defaults.
  if (operacion_) {
    // Stored amounts of zero or less become empty fields rather than a zero, and a count below 1
    // becomes "1". An operation with ValorOpe 0 and CantidadC 0 thus opens with a blank amount and
    // one instalment.
    amounts_.tipoOpe = operacion_->TipoOpe;
    amounts_.tipoVen = operacion_->TipoVen;
    _moneda = operacion_->Moneda;
    amounts_.valorOpe =
        operacion_->ValorOpe > 0 ? OperacionAmounts::_formatNumber(operacion_->ValorOpe) : QString();
    amounts_.cantidadC =
        operacion_->CantidadC >= 1 ? QString::number(operacion_->CantidadC) : QStringLiteral("1");
    amounts_.montoCuota =
        operacion_->MontoCuota > 0 ? OperacionAmounts::_formatNumber(operacion_->MontoCuota) : QString();
  }

  // The window's title from the start; the heading shows once the form is there.
  setWindowTitle(titleText());
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  mobile_ = rc.isMobile();
  // On a desktop the height is capped by the screen: 768 high gives 728, while 1080 high gives the
  // full 780. Elsewhere the form nearly fills the screen, but is never made narrower than 300: a
  // width of 360 gives 344, and 310 gives 300.
  if (rc.isDesktop()) {
    resize(920, std::min(780, rc.screenHeight() - 40));
    setMaximumSize(920, 780);
  } else {
    resize(std::max(300, rc.screenWidth() - 16), int(rc.screenHeight() * 0.94));
  }
  _loadInitialData();
}

QString OperacionFormDialog::_tr(const QString& key) const {
  return AppLocalizations::of(this).lookup(kTexts, key);
}

// An existing operation shows its number after the title, as in "Editar Operación #15"; one that
// carries no number shows 0. The window title and the heading both come from here.
QString OperacionFormDialog::titleText() const {
  return operacion_ ? _tr("editOp") + QStringLiteral(" #") + QString::number(operacion_->CodigoCon.value_or(0))
                    : _tr("newOpFull");
}

// ---------------------------------------------------------------- loading

void OperacionFormDialog::_loadInitialData() {
  _isLoading = true;
  DatabaseHelper& dbh = DatabaseHelper::instance();
  // -1 stands for "no rows to read" and covers both a new operation and one that carries no
  // number.
  const qint64 codigoCon = operacion_ && operacion_->CodigoCon ? *operacion_->CodigoCon : -1;
  auto failed = [this](const std::exception& e) { onLoadFailed(errorText(e)); };
  // Each step stores its list and returns the next query's future, which unwrap flattens so that
  // the following step receives the rows themselves. The queries therefore run in sequence, and
  // onLoaded runs only when all the lists are in. An exception in one step skips the rest and ends
  // in the single onFailed handler.
  ui::on(this, dbh.getClients())
      .then([this, &dbh](const QList<Client>& clients) {
        _clients = clients;
        return dbh.getProperties();
      })
      .unwrap()
      .then([this, &dbh](const QList<Property>& properties) {
        _properties = properties;
        return dbh.getMonedas();
      })
      .unwrap()
      .then([this, &dbh, codigoCon](const QList<Moneda>& monedas) {
        _monedas = monedas;
        // Both branches must return a future of the same type, so a new operation gets one that is
        // already finished with no rows.
        return codigoCon >= 0 ? dbh.getOperacionDetByCodigoCon(codigoCon)
                              : QtFuture::makeReadyFuture(db::Rows());
      })
      .unwrap()
      .then([this](const db::Rows& rows) {
        for (const QVariantMap& row : rows) _detalles << OperacionDet::fromMap(row);
        onLoaded();
      })
      .onFailed(failed);
}

// Turns the loading page into an error page; the form is not built. loadFailed_ keeps
// _saveOperacion from running, and the close button, hidden until now, is the way out offered on
// the page.
void OperacionFormDialog::onLoadFailed(const QString& error) {
  loadFailed_ = true;
  // The indicator belongs to the page made by reflist::loadingPage and is reached by its object
  // name, so the name here must match the one given there.
  findChild<QProgressBar*>(QStringLiteral("loadingIndicator"))->hide();
  loadError_->setText(QStringLiteral("Error al cargar los datos de la operación: ") + error);
  loadError_->show();
  findChild<QPushButton*>(QStringLiteral("loadErrorClose"))->show();
  emit loadFinished();
}

// Settles the currency and the client before building, because buildForm fills the dropdowns and
// the client field from them.
void OperacionFormDialog::onLoaded() {
  if (_monedas.isEmpty()) _monedas = kFallbackMonedas;
  auto hasCode = [this](const QString& code) {
    for (const Moneda& m : _monedas)
      if (m.codigoMon == code) return true;
    return false;
  };
  if (!operacion_) {
    // A new operation may start from whatever currency exists: if the default code is not among
    // the loaded ones, the first of the list is taken.
    if (!hasCode(_moneda)) _moneda = _monedas.first().codigoMon;
  } else {
    // The operation stores only the client's number, so the full record is looked up here. If no
    // client has that number, nothing is selected, and a save asks for a client instead of writing
    // the old number back.
    for (const Client& c : _clients)
      if (c.id && *c.id == operacion_->CodigoCli) {
        _selectedClient = c;
        break;
      }
    // An existing operation must keep its currency even if the list no longer has it. The code is
    // added with itself as description, so a stored "XYZ" appears as "XYZ - XYZ" and is not
    // replaced without notice.
    if (!hasCode(_moneda)) _monedas.prepend(Moneda{_moneda, _moneda});
  }
  // The page has to be in the stack before index 1 is selected, and _isLoading is cleared only
  // once the form is complete. Listeners of loadFinished can therefore use its widgets.
  buildForm();
  _isLoading = false;
  stack_->setCurrentIndex(1);
  emit loadFinished();
}

// ---------------------------------------------------------------- building

void OperacionFormDialog::buildForm() {
  // Creates every widget of the form once, for both layouts. The sections are made without a
  // parent and get one in placeSections, so they must exist before that call; the actions and the
  // switch stay where they are put here.
  formPage_ = new QWidget(stack_);
  auto* page = new QVBoxLayout(formPage_);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(10);

  // The title row: one line, cut with an ellipsis on a narrow window.
  setTitle(titleText());
  setTitleIcon(QStringLiteral("real_estate_agent"), AppTheme::primary(), 28);
  auto* close = new QToolButton(formPage_);
  close->setObjectName(QStringLiteral("closeButton"));
  close->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()));
  close->setToolTip(QStringLiteral("Cerrar"));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, &ModalDialog::reject);
  addTitleWidget(close);

  // The two-part switch of mobile windows.
  tabs_ = new QWidget(formPage_);
  auto* tl = new QHBoxLayout(tabs_);
  tl->setContentsMargins(0, 0, 0, 0);
  tabData_ =
      new QPushButton(Icons::icon(QStringLiteral("description"), AppTheme::primary()), _tr("tabData"), tabs_);
  tabData_->setObjectName(QStringLiteral("tabData"));
  tabProps_ = new QPushButton(Icons::icon(QStringLiteral("home"), AppTheme::primary()), QString(), tabs_);
  tabProps_->setObjectName(QStringLiteral("tabProps"));
  // The buttons are checkable but not in a group: setMobileTab sets the checked state of both,
  // which also keeps the current one checked when it is clicked again.
  for (QPushButton* b : {tabData_, tabProps_}) {
    b->setCheckable(true);
    b->setProperty("variant", "segment");
    tl->addWidget(b, 1);
  }
  connect(tabData_, &QPushButton::clicked, this, [this] { setMobileTab(0); });
  connect(tabProps_, &QPushButton::clicked, this, [this] { setMobileTab(1); });
  page->addWidget(tabs_);

  auto* line1 = new QFrame(formPage_);
  line1->setFrameShape(QFrame::HLine);
  line1->setProperty("role", "divider");
  page->addWidget(line1);

  header_ = buildHeaderSection();
  propsSection_ = buildPropertiesSection();
  auto scroll = [this](const QString& name) {
    auto* s = new QScrollArea(formPage_);
    s->setObjectName(name);
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    return s;
  };
  singleScroll_ = scroll(QStringLiteral("formScroll"));
  // No parent is needed here, because setWidget hands the widget to the scroll area, which then
  // owns it. The layout is set first, as QScrollArea expects.
  auto* column = new QWidget;
  auto* cl = new QVBoxLayout(column);
  cl->setContentsMargins(0, 0, 8, 0);
  cl->setSpacing(18);
  cl->setSizeConstraint(QLayout::SetMinimumSize);  // scrolls rather than squeezes
  singleScroll_->setWidget(column);
  mobileStack_ = new QStackedWidget(formPage_);
  dataScroll_ = scroll(QStringLiteral("dataScroll"));
  propsScroll_ = scroll(QStringLiteral("propsScroll"));
  // The loop's order gives the pages their index: data is 0 and properties 1, the numbers
  // setMobileTab uses.
  for (QScrollArea* s : {dataScroll_, propsScroll_}) {
    auto* holder = new QWidget;
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 4, 0);
    hl->setSizeConstraint(QLayout::SetMinimumSize);
    s->setWidget(holder);
    mobileStack_->addWidget(s);
  }
  page->addWidget(singleScroll_, 1);
  page->addWidget(mobileStack_, 1);

  auto* line2 = new QFrame(formPage_);
  line2->setFrameShape(QFrame::HLine);
  line2->setProperty("role", "divider");
  page->addWidget(line2);

  cancel_ = new QPushButton(AppLocalizations::of(this).pick("Cancelar", "Cancel", "Cancelar"), formPage_);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  cancel_->setProperty("variant", "text");
  connect(cancel_, &QPushButton::clicked, this, &ModalDialog::reject);
  save_ =
      new QPushButton(Icons::icon(QStringLiteral("save"), AppTheme::onPrimary()), _tr("saveOp"), formPage_);
  save_->setObjectName(QStringLiteral("saveButton"));
  save_->setProperty("variant", "success");
  connect(save_, &QPushButton::clicked, this, &OperacionFormDialog::_saveOperacion);
  auto* actions = new ButtonRow(formPage_);
  actions->addWidget(cancel_);
  actions->addWidget(save_);
  page->addWidget(actions);
  setCancelButton(cancel_);
  setPrimaryButton(save_);

  stack_->addWidget(formPage_);
  // Must be set before placeSections, which ends in setMobileTab; that method leaves the widgets
  // alone while built_ is false.
  built_ = true;
  placeSections();
  // Crossing a screen-type boundary only moves the existing sections, so what the user has typed
  // or chosen is kept.
  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::screenTypeChanged, this, [this](ScreenType t) {
    mobile_ = t == ScreenType::mobile;
    placeSections();
  });
  // The property list and the count in the tab were not drawn during the building of the sections,
  // so they are filled here.
  redraw();
}

// Puts the two sections into the layout that fits mobile_: one scrolling column, or one page for
// each. It can be called again and again, since it first undoes the previous placement whichever
// it was.
void OperacionFormDialog::placeSections() {
  auto* column = static_cast<QVBoxLayout*>(singleScroll_->widget()->layout());
  auto* dataHolder = static_cast<QVBoxLayout*>(dataScroll_->widget()->layout());
  auto* propsHolder = static_cast<QVBoxLayout*>(propsScroll_->widget()->layout());
  // Both sections are taken out of all three layouts first, so that the loop below meets only
  // leftover items. takeAt passes ownership to the caller, hence the delete; without it each
  // change of layout would leave another stretch behind.
  for (QVBoxLayout* l : {column, dataHolder, propsHolder}) {
    l->removeWidget(header_);
    l->removeWidget(propsSection_);
    while (l->count() > 0) delete l->takeAt(0);  // old stretches
  }
  if (mobile_) {
    header_->setParent(dataScroll_->widget());
    propsSection_->setParent(propsScroll_->widget());
    dataHolder->addWidget(header_);
    dataHolder->addStretch(1);
    propsHolder->addWidget(propsSection_);
    propsHolder->addStretch(1);
  } else {
    header_->setParent(singleScroll_->widget());
    propsSection_->setParent(singleScroll_->widget());
    column->addWidget(header_);
    column->addWidget(propsSection_);
    column->addStretch(1);
  }
  // QWidget::setParent hides the widget it moves, so both sections must be shown again explicitly.
  header_->show();
  propsSection_->show();
  addRow_->setDirection(mobile_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Item 0 is the property field. Beside the button it takes the spare width; stacked, the same
  // stretch would act on the height, so it is set to 0. The button's alignment is cleared then
  // too, since an aligned item keeps its own size and would not fill the width.
  addRow_->setStretch(0, mobile_ ? 0 : 1);
  addRow_->setAlignment(add_, mobile_ ? Qt::Alignment() : Qt::AlignBottom);
  tabs_->setVisible(mobile_);
  singleScroll_->setVisible(!mobile_);
  mobileStack_->setVisible(mobile_);
  // Applies the remembered part again, so that a window that grows wide and then narrow returns to
  // the part last shown.
  setMobileTab(_mobileTab);
}

void OperacionFormDialog::setMobileTab(int tab) {
  // Any value other than 1 means the data part. The choice is remembered even before the form is
  // built and takes effect when placeSections runs.
  _mobileTab = tab == 1 ? 1 : 0;
  if (!built_) return;
  mobileStack_->setCurrentIndex(_mobileTab);
  tabData_->setChecked(_mobileTab == 0);
  tabProps_->setChecked(_mobileTab == 1);
}

// Expects _clients, _monedas, _selectedClient and amounts_ to be settled, since the fields take
// their first values from them.
QWidget* OperacionFormDialog::buildHeaderSection() {
  const AppLocalizations& l = AppLocalizations::of(this);
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("headerSection"));
  // With a Maximum vertical policy the section does not grow beyond its size hint, so spare height
  // goes to the stretch below it.
  section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* v = new QVBoxLayout(section);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(12);
  v->addWidget(heading(_tr("headerData"), section));

  // Row 1: date and client.
  _fechaController = new FormTextField(QStringLiteral("fechaField"), section);
  _fechaController->setLabel(l.pick("Fecha", "Date", "Data"));
  _fechaController->setPrefixIcon(QStringLiteral("calendar_today"));
  // An existing operation shows its date text exactly as stored; a new one starts from the local
  // date.
  _fechaController->setText(operacion_ ? operacion_->Fecha : formatDate(QDate::currentDate()));
  _fechaController->setValidator([](const QString& t) {
    return t.trimmed().isEmpty() ? QStringLiteral("Seleccione fecha") : QString();
  });
  DatePickerDialog::attach(
      _fechaController->edit(),
      [this] {
        // The field holds plain text, so it may be empty or unreadable as a date; the calendar
        // then opens at today instead of an invalid date.
        const QDate d = parseDate(_fechaController->text());
        return d.isValid() ? d : QDate::currentDate();
      },
      [this](const QDate& d) { _fechaController->setText(formatDate(d)); });

  client_ = new PickerField(QStringLiteral("clienteField"), section);
  client_->setLabel(QStringLiteral("Cliente (Buscar por Nombre, Doc o ID)"));
  client_->setHint(QStringLiteral("Escriba nombre, documento/ID fiscal o ID..."));
  client_->setPrefixIcon(QStringLiteral("person_search"));
  client_->setTooltips(QStringLiteral("Limpiar selección"), QStringLiteral("Abrir lista de clientes"));
  client_->setPopupWidth(520);
  client_->setEntries(clientEntries(_clients));
  client_->setSearchHandler([this] { _showClientSearchDialog(); });
  // The client is chosen before the handler is connected, so this first choice cannot run it and
  // _selectedClient stays as onLoaded set it.
  if (_selectedClient) client_->choose(_selectedClient->id);
  // The field knows only an id, so the record is looked up again at each change. Resetting first
  // matters: when the field is cleared or the id is not found, no earlier client may remain and be
  // saved.
  connect(client_, &PickerField::chosenChanged, this, [this] {
    _selectedClient.reset();
    if (const auto id = client_->chosen())
      for (const Client& c : _clients)
        if (c.id && *c.id == *id) _selectedClient = c;
  });
  v->addWidget(new ResponsiveFormRow({_fechaController, client_}, section));

  // Row 2: the types and the currency.
  QLabel* opLabel = nullptr;
  QLabel* venLabel = nullptr;
  QLabel* monLabel = nullptr;
  QWidget* op = labelled(QStringLiteral("tipoOpeCombo"), &opLabel, &tipoOpe_, nullptr, section);
  QWidget* ven = labelled(QStringLiteral("tipoVenCombo"), &venLabel, &tipoVen_, nullptr, section);
  QWidget* mon = labelled(QStringLiteral("monedaCombo"), &monLabel, &moneda_, &monedaError_, section);
  opLabel->setText(_tr("opType"));
  venLabel->setText(_tr("saleMod"));
  monLabel->setText(_tr("opCurr"));
  // Each item shows the translated word but carries the Spanish one as data. amounts_ and the
  // saved header use the data, so the language of the interface does not affect what is stored.
  tipoOpe_->addItem(_tr("sale"), QStringLiteral("Venta"));
  tipoOpe_->addItem(_tr("rental"), QStringLiteral("Alquiler"));
  tipoVen_->addItem(_tr("cash"), QStringLiteral("Contado"));
  tipoVen_->addItem(_tr("inst"), QStringLiteral("Cuotas"));
  for (const Moneda& m : _monedas)
    moneda_->addItem(m.codigoMon + QStringLiteral(" - ") + m.descripcionMon, m.codigoMon);
  // The selection goes by the item's data, not its text. A stored type that is not among the items
  // gives -1, which leaves the dropdown without a selection.
  tipoOpe_->setCurrentIndex(tipoOpe_->findData(amounts_.tipoOpe));
  tipoVen_->setCurrentIndex(tipoVen_->findData(amounts_.tipoVen));
  moneda_->setCurrentIndex(moneda_->findData(_moneda));
  // activated is emitted for the user's choices only, not for setCurrentIndex, so setting the
  // first values does not recalculate the loaded amounts.
  connect(tipoOpe_, qOverload<int>(&QComboBox::activated), this, &OperacionFormDialog::onTipoOpeChosen);
  connect(tipoVen_, qOverload<int>(&QComboBox::activated), this, &OperacionFormDialog::onTipoVenChosen);
  connect(moneda_, qOverload<int>(&QComboBox::activated), this, &OperacionFormDialog::onMonedaChosen);
  v->addWidget(new ResponsiveFormRow({op, ven, mon}, section));

  // Row 3: the amounts.
  auto amountField = [section](const QString& name, const QString& icon) {
    auto* f = new FormTextField(name, section);
    f->setPrefixIcon(icon);
    return f;
  };
  _valorOpeController = amountField(QStringLiteral("valorOpeField"), QStringLiteral("attach_money"));
  _valorOpeController->setHint(QStringLiteral("0,00"));
  _valorOpeController->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  _cantidadCController =
      amountField(QStringLiteral("cantidadCField"), QStringLiteral("format_list_numbered"));
  _cantidadCController->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  _cantidadCController->setLabel(_tr("instCount"));
  _montoCuotaController = amountField(QStringLiteral("montoCuotaField"), QStringLiteral("calculate"));
  _montoCuotaController->setHint(QStringLiteral("0,00"));
  _montoCuotaController->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The validators ignore the text they are given and ask amounts_, which depends on every edit
  // having been passed on. Code that changes a field's text directly must change amounts_ too, or
  // the check and the saved value will not match what is shown.
  _valorOpeController->setValidator([this](const QString&) { return amounts_.validateValor(); });
  _cantidadCController->setValidator([this](const QString&) { return amounts_.validateCantidad(); });
  _montoCuotaController->setValidator([this](const QString&) { return amounts_.validateMonto(); });
  // The user's edits only (textEdited): the form's own writes do not come back.
  connect(_valorOpeController->edit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    amounts_.onValorEdited(t);
    writeAmounts();
  });
  connect(_cantidadCController->edit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    amounts_.onCantidadEdited(t);
    writeAmounts();
  });
  connect(_montoCuotaController->edit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    amounts_.onMontoEdited(t);
    writeAmounts();
  });
  valorHelp_ = helpLine(QStringLiteral("valorOpeFieldHelp"), section);
  cantidadHelp_ = helpLine(QStringLiteral("cantidadCFieldHelp"), section);
  montoHelp_ = helpLine(QStringLiteral("montoCuotaFieldHelp"), section);
  v->addWidget(new ResponsiveFormRow({withHelp(_valorOpeController, valorHelp_, section),
                                      withHelp(_cantidadCController, cantidadHelp_, section),
                                      withHelp(_montoCuotaController, montoHelp_, section)},
                                     section));
  // Runs after all fields and help lines exist, because it writes to each of them. The property
  // section has not been assigned yet at this point, so the list is left for later.
  writeAmounts();
  return section;
}

// Builds the frame of the property part: the heading with a count, the box for adding, and an
// empty container. The rows themselves are drawn by redrawDetalles.
QWidget* OperacionFormDialog::buildPropertiesSection() {
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("propertiesSection"));
  section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* v = new QVBoxLayout(section);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->addWidget(heading(_tr("involvedProps"), section));
  propsCount_ = new QLabel(section);
  propsCount_->setObjectName(QStringLiteral("propsCount"));
  propsCount_->setProperty("role", "mutedText");
  head->addWidget(propsCount_);
  head->addStretch(1);
  v->addLayout(head);

  auto* box = new QFrame(section);
  box->setObjectName(QStringLiteral("addPropertyBox"));
  property_ = new PickerField(QStringLiteral("propertyField"), box);
  property_->setLabel(_tr("searchPropHint"));
  property_->setHint(QStringLiteral("Escriba ID, tipo o descripción..."));
  property_->setPrefixIcon(QStringLiteral("home"));
  property_->setTooltips(QStringLiteral("Limpiar selección"), QStringLiteral("Abrir catálogo de inmuebles"));
  property_->setPopupWidth(580);
  property_->setSearchHandler([this] { _showPropertySearchDialog(); });
  connect(property_, &PickerField::chosenChanged, this, [this] {
    // The record is found by id at each change, as with the client; a cleared field leaves no
    // selected property, and _addPropertyDetail then asks for one.
    _selectedProperty.reset();
    if (const auto id = property_->chosen())
      for (const Property& p : _properties)
        if (p.idIn && *p.idIn == *id) _selectedProperty = p;
  });
  auto* add = add_ = new QPushButton(Icons::icon(QStringLiteral("add"), Qt::white), _tr("addProp"), box);
  add->setObjectName(QStringLiteral("addPropertyButton"));
  add->setProperty("variant", "raised");
  connect(add, &QPushButton::clicked, this, &OperacionFormDialog::_addPropertyDetail);
  // Side by side the button stands on the field's line, as tall as it, and
  // keeps its own width; stacked (mobile) it takes the whole width.
  add->setFixedHeight(property_->edit()->sizeHint().height());
  // A QBoxLayout rather than a QHBoxLayout, because placeSections switches its direction between
  // side by side and stacked.
  addRow_ = new QBoxLayout(QBoxLayout::LeftToRight, box);
  addRow_->setContentsMargins(12, 12, 12, 12);
  addRow_->setSpacing(ResponsiveFormRow::kGap);
  addRow_->addWidget(property_, 1);
  addRow_->addWidget(add, 0, Qt::AlignBottom);
  v->addWidget(box);

  // This container stays for the life of the form while its contents are replaced at each redraw;
  // the list therefore keeps its place in the section.
  detallesBox_ = new QWidget(section);
  detallesBox_->setObjectName(QStringLiteral("detallesBox"));
  detallesLayout_ = new QVBoxLayout(detallesBox_);
  detallesLayout_->setContentsMargins(0, 0, 0, 0);
  detallesLayout_->setSpacing(0);
  v->addWidget(detallesBox_);
  // Needs property_ to exist already. Properties that the loaded operation contains are left out
  // of the suggestions from the start.
  refreshPropertyEntries();
  return section;
}

// ---------------------------------------------------------------- state

void OperacionFormDialog::writeAmounts() {
  const QString lang = AppLocalizations::of(this).localeName();
  // Writes only a text that differs. Setting the text of a QLineEdit moves its cursor to the end,
  // which would disturb somebody typing in the middle of a number.
  auto put = [](FormTextField* f, const QString& text) {
    if (f->text() != text) f->setText(text);
  };
  put(_valorOpeController, amounts_.valorOpe);
  put(_cantidadCController, amounts_.cantidadC);
  put(_montoCuotaController, amounts_.montoCuota);
  _valorOpeController->setLabel(amounts_.valorLabel(lang, _moneda));
  _montoCuotaController->setLabel(amounts_.montoLabel(lang, _moneda));
  _cantidadCController->setHint(amounts_.cantidadHint());
  setReadOnlyLook(_valorOpeController, amounts_.valorReadOnly());
  setReadOnlyLook(_cantidadCController, amounts_.cantidadReadOnly());
  valorHelp_->setText(amounts_.valorHelp(lang, !_detalles.isEmpty()));
  const QString cantidadHelp = amounts_.cantidadHelp(lang);
  cantidadHelp_->setText(cantidadHelp.isEmpty() ? QString() : _tr("oneCash"));
  // The line is hidden when it has no text, so that it takes no space under the field; the same
  // goes for the next one.
  cantidadHelp_->setVisible(!cantidadHelp.isEmpty());
  montoHelp_->setText(amounts_.montoHelp(lang));
  montoHelp_->setVisible(!montoHelp_->text().isEmpty());
  // The list has to follow because its total bar shows the operation's amount and its values carry
  // the currency. The test skips this while the header is being built.
  if (propsSection_) redrawDetalles();
}

void OperacionFormDialog::redraw() {
  writeAmounts();
  redrawDetalles();
}

// A property without a sale value counts as 0: values of 100000, none and 50000 give 150000. The
// sum is plain and assumes that all values are in the same currency.
double OperacionFormDialog::detallesSum() const {
  double sum = 0;
  for (const OperacionDet& d : _detalles) sum += d.valorven.value_or(0);
  return sum;
}

// Rebuilds the suggestions of the property field; call it whenever _detalles or the currency
// changes. With properties 1, 2 and 3 and a row for 2, only 1 and 3 are offered. A property
// without an id cannot match a row, so it stays in the list.
void OperacionFormDialog::refreshPropertyEntries() {
  // The candidates: the properties that have no row yet.
  QList<Property> candidates;
  for (const Property& p : _properties) {
    bool taken = false;
    for (const OperacionDet& d : _detalles) taken = taken || (p.idIn && d.CodigoIn == *p.idIn);
    if (!taken) candidates << p;
  }
  // Remembered before the entries are replaced. It is chosen again only if the field still has a
  // choice afterwards, so a property that is no longer offered is not brought back.
  const std::optional<qint64> chosen = property_->chosen();
  property_->setEntries(propertyEntries(candidates, _moneda));
  if (chosen && property_->chosen()) property_->choose(chosen);  // its text follows the currency
}

// Throws the drawn list away and builds it anew from _detalles, as a table or as cards. Rebuilding
// everything keeps the row numbers held by the delete buttons equal to the positions in _detalles.
void OperacionFormDialog::redrawDetalles() {
  if (!detallesLayout_) return;
  const bool mobile = mobile_;
  tabProps_->setText(_tr("tabProps") + QStringLiteral(" (") + QString::number(_detalles.size()) +
                     QLatin1Char(')'));
  propsCount_->setText(QString::number(_detalles.size()) + QLatin1Char(' ') + _tr("addedProps"));
  // takeAt hands over the item but not its widget, so both are disposed of. The widget may contain
  // the delete button whose click is being handled, hence deleteLater instead of delete. It is
  // hidden at once because it would otherwise stay visible until the event loop runs.
  while (QLayoutItem* item = detallesLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // Without rows only the warning is drawn, with no table and no total bar; the count above and in
  // the tab has already been set to 0.
  if (_detalles.isEmpty()) {
    auto* warn = new QLabel(_tr("mustAddProp"), detallesBox_);
    warn->setObjectName(QStringLiteral("mustAddProp"));
    warn->setWordWrap(true);
    detallesLayout_->addWidget(warn);
    return;
  }
  // A missing value is shown as "-", which keeps it apart from a real value of 0.
  auto money = [this](const std::optional<double>& v) {
    return v ? _moneda + QLatin1Char(' ') + OperacionAmounts::_formatNumber(*v) : QStringLiteral("-");
  };
  // The button captures its position, which is valid only until _detalles changes. Each change
  // must therefore end in a redraw that replaces the buttons.
  auto removeButton = [this](int i, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("removeDetail"));
    b->setProperty("row", i);
    b->setIcon(Icons::icon(QStringLiteral("delete"), AppTheme::danger()));
    b->setToolTip(QStringLiteral("Quitar"));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, i] { _removePropertyDetail(i); });
    return b;
  };
  auto cellLabel = [](const QString& text, QWidget* parent, const char* role = nullptr) {
    auto* l = new QLabel(text, parent);
    // Descriptions and cities come from the data; plain text keeps a QLabel from reading something
    // like "<b>" in them as markup.
    l->setTextFormat(Qt::PlainText);
    if (role) l->setProperty("role", role);
    return l;
  };
  const char* green = "moneyStrong";
  if (!mobile) {
    auto* table = new QFrame(detallesBox_);
    table->setObjectName(QStringLiteral("detallesTable"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(10);
    const QStringList headings{"Cód", "Descripción", "Tipo / Ubicación", "Valor Ref.", "Acción"};
    for (int c = 0; c < headings.size(); ++c)
      grid->addWidget(cellLabel(headings[c], table, "gridHeading"), 0, c);
    grid->setColumnMinimumWidth(0, 60);
    grid->setColumnMinimumWidth(4, 50);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);
    // Grid row 0 holds the headings, so the detail at position i goes into row i + 1. A property
    // without a description is named by its number, as in "Inmueble #12".
    for (int i = 0; i < _detalles.size(); ++i) {
      const OperacionDet& d = _detalles[i];
      grid->addWidget(cellLabel(QString::number(d.CodigoIn), table), i + 1, 0);
      grid->addWidget(
          cellLabel(d.descripcionIn.value_or(QStringLiteral("Inmueble #") + QString::number(d.CodigoIn)),
                    table),
          i + 1, 1);
      grid->addWidget(
          cellLabel(d.tipoIn.value_or(QString()) + QStringLiteral(" - ") + d.ciudadIn.value_or(QString()),
                    table),
          i + 1, 2);
      grid->addWidget(cellLabel(money(d.valorven), table, green), i + 1, 3);
      grid->addWidget(removeButton(i, table), i + 1, 4);
    }
    detallesLayout_->addWidget(table);
  } else {
    // The narrow form has the same fields and fallbacks as the table, one under the other, so a
    // change to one of the two usually belongs in the other as well.
    for (int i = 0; i < _detalles.size(); ++i) {
      const OperacionDet& d = _detalles[i];
      auto* card = new QFrame(detallesBox_);
      AppTheme::makeCard(card);
      auto* h = new QHBoxLayout(card);
      auto* texts = new QVBoxLayout;
      texts->addWidget(cellLabel(QStringLiteral("#") + QString::number(d.CodigoIn), card, "keyText"));
      texts->addWidget(
          cellLabel(d.descripcionIn.value_or(QStringLiteral("Inmueble #") + QString::number(d.CodigoIn)),
                    card, "strongText"));
      texts->addWidget(
          cellLabel(d.tipoIn.value_or(QString()) + QStringLiteral(" - ") + d.ciudadIn.value_or(QString()),
                    card, "mutedText"));
      texts->addWidget(cellLabel(money(d.valorven), card, green));
      h->addLayout(texts, 1);
      h->addWidget(removeButton(i, card), 0, Qt::AlignTop);
      detallesLayout_->addWidget(card);
      detallesLayout_->addSpacing(8);
    }
  }
  auto* total = new QFrame(detallesBox_);
  total->setObjectName(QStringLiteral("totalBar"));
  auto* th = new QHBoxLayout(total);
  th->addWidget(cellLabel(
      _tr("totalProps") + QStringLiteral(" (") + QString::number(_detalles.size()) + QStringLiteral("):"),
      total, "strongText"));
  th->addStretch(1);
  // The figure is taken from amounts_, the same value a save writes as ValorOpe, so the bar and
  // the saved operation agree.
  auto* value = cellLabel(
      _moneda + QLatin1Char(' ') + OperacionAmounts::_formatNumber(amounts_.valorOpeValue()), total, green);
  value->setObjectName(QStringLiteral("totalValue"));
  th->addWidget(value);
  detallesLayout_->addSpacing(8);
  detallesLayout_->addWidget(total);
}

// Passes the stored word to amounts_, which may change the other amounts, and then shows the
// result. An index without data gives an empty text and is ignored.
void OperacionFormDialog::onTipoOpeChosen(int index) {
  const QString v = tipoOpe_->itemData(index).toString();
  if (v.isEmpty()) return;
  amounts_.setTipoOpe(v);
  writeAmounts();
}

void OperacionFormDialog::onTipoVenChosen(int index) {
  const QString v = tipoVen_->itemData(index).toString();
  if (v.isEmpty()) return;
  amounts_.setTipoVen(v);
  writeAmounts();
}

// No amount is converted: the figures stay and only the currency shown with them changes. The
// suggestions are rebuilt because their texts contain the currency; writeAmounts then renews the
// labels and the list.
void OperacionFormDialog::onMonedaChosen(int index) {
  const QString code = moneda_->itemData(index).toString();
  if (code.isEmpty()) return;
  _moneda = code;
  refreshPropertyEntries();
  writeAmounts();
}

// ---------------------------------------------------------------- pickers

void OperacionFormDialog::_showClientSearchDialog() {
  auto* dialog = new PickerSearchDialog(this, QStringLiteral("Buscar Cliente"), QStringLiteral("search"),
                                        QStringLiteral("Buscar por Nombre, N° Documento o ID..."),
                                        QStringLiteral("No se encontraron clientes con ese criterio."),
                                        clientEntries(_clients), 600, 450);
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    if (result == QDialog::Accepted && dialog->chosenId()) client_->choose(dialog->chosenId());
  });
  dialog->open();
}

// Takes the field's own entries rather than _properties, so that properties already in the
// operation are not offered here either.
void OperacionFormDialog::_showPropertySearchDialog() {
  auto* dialog = new PickerSearchDialog(
      this, QStringLiteral("Buscar Inmueble"), QStringLiteral("home"),
      QStringLiteral("Buscar por ID, descripción, tipo, ciudad o dirección..."),
      QStringLiteral("No se encontraron inmuebles disponibles."), property_->entries(), 650, 480);
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    if (result == QDialog::Accepted && dialog->chosenId()) property_->choose(dialog->chosenId());
  });
  dialog->open();
}

// Adds the selected property as a row, unless it is already there. The row copies the property's
// values, so it can be drawn without looking the property up again.
void OperacionFormDialog::_addPropertyDetail() {
  if (!_selectedProperty) {
    MessageBar::show(this, QStringLiteral("Seleccione o busque un inmueble para agregar a la operación"));
    return;
  }
  const Property p = *_selectedProperty;
  for (const OperacionDet& d : _detalles)
    if (p.idIn && d.CodigoIn == *p.idIn) {
      MessageBar::show(this, QStringLiteral("Este inmueble ya se encuentra en el detalle"));
      return;
    }
  // idOpDet stays empty, which marks the row as new when it is saved. CodigoCon is 0 for a new
  // operation, which has no number yet; the save does not send this field with the rows.
  OperacionDet d;
  d.CodigoCon = operacion_ ? operacion_->CodigoCon.value_or(0) : 0;
  d.CodigoIn = p.idIn.value_or(0);
  d.descripcionIn = p.descripcionIn;
  d.tipoIn = p.tipoIn;
  d.ciudadIn = p.ciudadIn;
  d.valorven = p.valorven;
  _detalles << d;
  // The total is recalculated while the new row is already in the list, and the field is cleared
  // before its entries are rebuilt, so the added property is neither kept as the choice nor
  // offered again. writeAmounts comes last and shows all of it.
  amounts_._recalculateTotalFromDetails(detallesSum());
  property_->clear();
  refreshPropertyEntries();
  writeAmounts();
  MessageBar::show(this,
                   QStringLiteral("Inmueble #") + QString::number(d.CodigoIn) +
                       QStringLiteral(" agregado. Valor actualizado: ") + _moneda + QLatin1Char(' ') +
                       OperacionAmounts::_formatNumber(amounts_.valorOpeValue()),
                   MessageBar::Standard, 2000);
}

// The removed property becomes available in the search again. With rows worth 100000 and 50000,
// removing the first passes a sum of 50000 to amounts_. Nothing is written to the database before
// the save.
void OperacionFormDialog::_removePropertyDetail(int index) {
  if (index < 0 || index >= _detalles.size()) return;
  _detalles.removeAt(index);
  amounts_._recalculateTotalFromDetails(detallesSum());
  refreshPropertyEntries();
  writeAmounts();
}

// ---------------------------------------------------------------- save

void OperacionFormDialog::_saveOperacion() {
  // _isSaving stops a second start from writing the operation twice while the first write is still
  // running.
  if (_isSaving || _isLoading || loadFailed_) return;
  // Every message at once, on both parts of a mobile window.
  bool ok = _fechaController->validate();
  // An empty text clears the message of an earlier attempt, so the mark disappears once a client
  // has been chosen.
  client_->setError(_selectedClient ? QString() : QStringLiteral("Seleccione un cliente"));
  ok = ok && _selectedClient.has_value();
  const bool monedaOk = !_moneda.isEmpty() && moneda_->currentIndex() >= 0;
  monedaError_->setText(monedaOk ? QString() : QStringLiteral("Seleccione una moneda"));
  monedaError_->setVisible(!monedaOk);
  ok = ok && monedaOk;
  // validateAll stands before the &&: with `ok` first, an earlier failure would skip the call and
  // the amount fields would not show their messages.
  ok = FormTextField::validateAll({_valorOpeController, _cantidadCController, _montoCuotaController}) && ok;
  if (!ok) return;
  if (!_selectedClient) {
    MessageBar::show(this, QStringLiteral("Por favor seleccione un cliente de la lista de búsqueda"));
    return;
  }
  if (_detalles.isEmpty()) {
    MessageBar::show(this, QStringLiteral("Debe asociar al menos un inmueble a la operación"));
    return;
  }

  // Everything changed from here on is undone by finishSaving, so a new lock or text has to be
  // added there too.
  _isSaving = true;
  setBusy(true);
  save_->setEnabled(false);
  cancel_->setEnabled(false);
  save_->setText(_tr("saving"));
  save_->setIcon(Icons::icon(QStringLiteral("hourglass_top"), Qt::white, Qt::white));

  // Builds a new header from the form's state instead of altering operacion_, so a failed save
  // leaves the loaded operation as it was for another attempt. An empty number means that the
  // operation is new.
  OperacionCab header;
  header.CodigoCon = operacion_ ? operacion_->CodigoCon : std::nullopt;
  header.Fecha = _fechaController->text().trimmed();
  header.CodigoCli = _selectedClient->id.value_or(0);
  header.TipoOpe = amounts_.tipoOpe;
  header.TipoVen = amounts_.tipoVen;
  header.Moneda = _moneda;
  header.ValorOpe = amounts_.valorOpeValue();
  header.CantidadC = amounts_.cantidadCValue();
  header.MontoCuota = amounts_.montoCuotaValue();
  QList<QVariantMap> rows;
  // Only the ids are sent, since the description, type, city and value belong to the property. A
  // loaded row keeps its idOpDet, while an added one carries a null.
  for (const OperacionDet& d : _detalles)
    rows << QVariantMap{{"idOpDet", d.idOpDet ? QVariant(*d.idOpDet) : QVariant()}, {"CodigoIn", d.CodigoIn}};
  const bool editing = operacion_.has_value() && operacion_->CodigoCon.has_value();
  // Compared with the client as loaded, so choosing another one and then returning to the first
  // does not count as a change. For a new operation it is false.
  const bool clientChanged = editing && operacion_->CodigoCli != header.CodigoCli;

  // The close button stays usable while the save runs: the screen that opened
  // the form hears of the outcome even when the form has been closed meanwhile
  // (its message on the window, and onSaved after a success), so that a saved
  // operation is not entered again and a failed one is not taken for saved.
  QPointer<OperacionFormDialog> self(this);
  // The handlers may run after the form is gone, so they use guarded pointers, which become null
  // when their widget is destroyed, and a copy of the callback instead of members.
  QPointer<QWidget> opener = opener_;
  const std::function<void()> onSaved = onSaved_;
  // The opener receives the result so that closing the form does not cancel the handlers. A form
  // without a parent has to receive it itself.
  QWidget* receiver = opener ? opener.data() : static_cast<QWidget*>(this);
  ui::on(receiver, DatabaseHelper::instance().saveOperacion(header.toMap(), rows, clientChanged))
      .then([self, opener, editing, onSaved](qint64 number) {
        const QString text = QStringLiteral("Operación #") + QString::number(number) +
                             (editing ? QStringLiteral(" actualizada exitosamente")
                                      : QStringLiteral(" guardada exitosamente"));
        if (self) {
          // The lock is lifted before the form is accepted, and saveFinished is emitted while it
          // is still open. accept comes last because it closes the form.
          self->finishSaving();
          MessageBar::show(self, text);
          emit self->saveFinished();
          self->accept();
        } else if (opener) {
          MessageBar::show(opener, text);
        }
        // Stands outside the branches, so the opener's callback runs after each successful save,
        // whether or not the form still exists. It uses the captured copy, since the member may be
        // gone with the form.
        if (onSaved) onSaved();
      })
      .onFailed([self, opener](const std::exception& e) {
        const QString text = QStringLiteral("Error al guardar la operación: ") + errorText(e);
        if (self) {
          self->finishSaving();
          MessageBar::show(self, text);
          emit self->saveFinished();
        } else if (opener) {
          MessageBar::show(opener, text);
        }
      });
}

// The counterpart of the locking in _saveOperacion, run after success and failure alike. It
// touches widgets of the form, so the handlers call it only while the form exists.
void OperacionFormDialog::finishSaving() {
  _isSaving = false;
  setBusy(false);
  save_->setEnabled(true);
  cancel_->setEnabled(true);
  save_->setText(_tr("saveOp"));
  save_->setIcon(Icons::icon(QStringLiteral("save"), Qt::white));
}
