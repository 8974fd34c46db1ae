/*
 * Lets the user enter a new invoice or change a stored one in a modal dialog whose fields are
 * built once and then moved between a wide layout and a narrow, tabbed one. User input changes the
 * state held in fechas_, lineas_ and the selected client, currency and payment method; the redraw
 * methods copy that state back into the widgets. The constructor builds the fields, lays them out
 * and then starts asynchronous loads, and a progress page covers the form while isLoading() holds.
 * Saving checks the header and the lines, gathers the state into a FacturacionCab and, once
 * stored, closes the dialog before calling onSaved.
 */
#include "clientes/facturacion_form_dialog.h"

#include "clientes/client_form_dialog.h"
#include "clientes/facturacion_pago_dialogs.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/circular_progress.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"
#include "widgets/suggestion_field.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These values travel as combo data and as the type given to fechas_, so they stay the same in
// every language. Note that kCredito has no accent, unlike the label "Crédito" shown for it.
const QString kContado = QStringLiteral("Contado");
const QString kCredito = QStringLiteral("Credito");

// what() is decoded as UTF-8, so accented text in an error message survives.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QLabel* fieldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setProperty("role", "fieldLabel");
  return l;
}

// The label starts hidden so that it takes no room in the layout until setError gives it a text.
QLabel* errorLabel(const QString& name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setProperty("role", "fieldError");
  l->setWordWrap(true);
  l->hide();
  return l;
}

// An empty message clears and hides the label. The text doubles as the error state: relayout
// decides from it whether the label must be visible again after a move.
void setError(QLabel* label, const QString& message) {
  label->setText(message);
  label->setVisible(!message.isEmpty());
}

// A label, a control and its message, one under the other.
QWidget* labelled(const QString& label, QWidget* control, QLabel* error, QWidget* parent) {
  // Adding the control to this layout also makes it a child of w, so whatever deletes w deletes
  // the control unless it is taken out first, as relayout does. error may be null for a control
  // that shows no message.
  auto* w = new QWidget(parent);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  l->addWidget(fieldLabel(label, w));
  l->addWidget(control);
  if (error) l->addWidget(error);
  // The stretch takes up spare height, which keeps label and control together at the top.
  l->addStretch(1);
  return w;
}

// Widgets side by side with the given shares, 14 apart.
QWidget* row(const QList<std::pair<QWidget*, int>>& items, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(14);
  // Top alignment keeps the neighbours in place when one item grows taller because its error
  // message appears.
  for (const auto& [item, share] : items) l->addWidget(item, share, Qt::AlignTop);
  return w;
}

// The same text serves as suggestion and as field content after the choice, for example "Ana Ruiz
// - 1234567".
QString clientText(const Client& c) { return c.nombreap + QStringLiteral(" - ") + c.nrodocumento; }

}  // namespace

QString FacturacionFormDialog::_tr(const QString& key) {
  // Built once, on the first call, and shared by all dialogs. The three languages hold the same
  // keys, so a key added to one belongs in the other two as well.
  static const AppLocalizations::KeyedTexts kTexts = {
      {"es",
       {{"editInv", "Modificar Factura"}, {"cash", "Contado"}, {"credit", "Crédito"}, {"yes", "Sí"}, {"no", "No"},
        {"itemsTitle", "Ítems de la Factura"}, {"totalTax", "TOTAL IMPUESTO"}, {"update", "Actualizar"},
        {"emptyItems", "Aún no hay ítems agregados a la factura."}, {"addItem", "Agregar Ítem"},
        {"tabHeader", "Cabecera"}, {"tabItems", "Ítems"}}},
      {"en",
       {{"editInv", "Edit Invoice"}, {"cash", "Cash"}, {"credit", "Credit"}, {"yes", "Yes"}, {"no", "No"},
        {"itemsTitle", "Invoice Items"}, {"totalTax", "TOTAL TAX"}, {"update", "Update"},
        {"emptyItems", "No items added to the invoice yet."}, {"addItem", "Add Item"}, {"tabHeader", "Header"},
        {"tabItems", "Items"}}},
      {"pt",
       {{"editInv", "Alterar Fatura"}, {"cash", "À vista"}, {"credit", "Crédito"}, {"yes", "Sim"}, {"no", "Não"},
        {"itemsTitle", "Itens da Fatura"}, {"totalTax", "TOTAL IMPOSTO"}, {"update", "Atualizar"},
        {"emptyItems", "Ainda não há itens adicionados à fatura."}, {"addItem", "Adicionar Item"},
        {"tabHeader", "Cabeçalho"}, {"tabItems", "Itens"}}},
  };
  return AppLocalizations::of().lookup(kTexts, key);
}

// An empty factura means a new invoice, a filled one means editing; factura_ keeps that
// distinction for the title, the button text, the loads and the save. The lineas_ initialiser
// reads factura_, not the moved-from parameter, so factura_ has to be declared before lineas_ in
// the class. A new invoice gives lineas_ the id 0.
FacturacionFormDialog::FacturacionFormDialog(QWidget* parent, std::optional<FacturacionCab> factura,
                                             std::function<void()> onSaved, const QDate& today)
    : ModalDialog(parent, ClosesOnOutsideClick),
      factura_(std::move(factura)),
      onSaved_(std::move(onSaved)),
      fechas_(today),
      lineas_(factura_ ? factura_->facturaid.value_or(0) : 0) {
  setObjectName(QStringLiteral("facturaFormDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(factura_ ? _tr("editInv") : l.pick("Nueva Factura", "New Invoice", "Nova Fatura"));
  fechas_.open(factura_);
  if (factura_) _metodoPago = factura_->metodopago;

  // The fields must exist before relayout() runs, because it reparents every one of them, and
  // before the loads start, because their results are written into the widgets.
  buildFields();
  buildItemFields();

  stack_ = new QStackedWidget(this);
  loadingPage_ = reflist::loadingPage(stack_);
  loadingPage_->setFixedHeight(200);
  stack_->addWidget(loadingPage_);
  formPage_ = new QWidget(stack_);
  formLayout_ = new QVBoxLayout(formPage_);
  formLayout_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(formPage_);
  contentLayout()->addWidget(stack_, 1);

  cancel_ = new QPushButton(l.pick("Cancelar", "Cancel", "Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  cancel_->setProperty("variant", "text");
  save_ = new QPushButton(factura_ ? _tr("update") : l.pick("Guardar", "Save", "Salvar"), this);
  save_->setObjectName(QStringLiteral("saveButton"));
  save_->setProperty("variant", "raised");
  save_->setMinimumWidth(120);
  // The spinner sits in a layout inside the button itself, so it appears centred where the text
  // was; setSaving blanks the text while it shows.
  auto* sl = new QHBoxLayout(save_);
  sl->setContentsMargins(0, 0, 0, 0);
  saveSpinner_ = new CircularProgress(save_, Qt::white, 18, 2);
  saveSpinner_->hide();
  sl->addWidget(saveSpinner_, 0, Qt::AlignCenter);
  buttonsRow_ = addButtonRow({cancel_, save_});
  setCancelButton(cancel_);
  setPrimaryButton(save_);
  connect(cancel_, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(save_, &QPushButton::clicked, this, &FacturacionFormDialog::_saveFactura);
  // Enter in the fields of the next line adds the line, as "+" does: a
  // line typed is never left out of a save.
  for (QWidget* entry : std::initializer_list<QWidget*>{_notaController, _quantityController, _unitPriceController})
    setEnterButton(entry, addDetail_);

  auto* watcher = new ResponsiveWatcher(this);
  // Only a change of screen type rebuilds the layout; an ordinary resize just adjusts the dialog's
  // size and leaves the widgets where they are.
  connect(watcher, &ResponsiveWatcher::screenTypeChanged, this, [this] { relayout(); });
  connect(watcher, &ResponsiveWatcher::resized, this, [this] { fitToWindow(); });
  relayout();
  redraw();

  _loadData();
  // The stored lines are fetched alongside the general data, not after it, so either load may
  // finish first.
  if (factura_) _loadDetails();
}

FacturacionFormDialog::~FacturacionFormDialog() = default;

// ---------------------------------------------------------------- fields

void FacturacionFormDialog::buildFields() {
  const AppLocalizations& l = AppLocalizations::of(parentWidget());

  _dateController = new FormTextField(QStringLiteral("fechaField"), this);
  _dateController->setLabel(l.pick("Fecha", "Date", "Data"));
  _dateController->setPrefixIcon(QStringLiteral("calendar_today"));
  _dateController->edit()->setReadOnly(true);
  _dateController->setValidator([this](const QString&) { return fechas_.fechaError(); });
  // The picker writes to fechas_, never to the field. redrawDates then refreshes all the date
  // fields, since one date can change another.
  DatePickerDialog::attach(
      _dateController->edit(), [this] { return fechas_.fechaPickerStart(); },
      [this](const QDate& day) {
        fechas_.pickFecha(day);
        redrawDates();
      });

  tipoCombo_ = new QComboBox(this);
  tipoCombo_->setObjectName(QStringLiteral("tipoCombo"));
  tipoCombo_->addItem(_tr("cash"), kContado);
  tipoCombo_->addItem(_tr("credit"), kCredito);
  // A combo that is not editable selects its first item as soon as one is added. Resetting to -1
  // keeps the type blank until it is chosen or loaded.
  tipoCombo_->setCurrentIndex(-1);
  tipoError_ = errorLabel(QStringLiteral("tipoComboError"), this);
  // activated is emitted for the user's choices only, so the setCurrentIndex calls in redraw do
  // not come back here. The full redraw is needed because the type decides whether the credit row
  // shows.
  connect(tipoCombo_, &QComboBox::activated, this, [this](int index) {
    fechas_.chooseTipo(tipoCombo_->itemData(index).toString());
    redraw();
  });

  monedaCombo_ = new QComboBox(this);
  monedaCombo_->setObjectName(QStringLiteral("monedaCombo"));
  monedaError_ = errorLabel(QStringLiteral("monedaComboError"), this);
  connect(monedaCombo_, &QComboBox::activated, this, [this](int index) {
    // The combo is filled from _monedas in the same order, so the combo index is also the index in
    // the list. The range check covers an index that has no currency behind it.
    if (index >= 0 && index < _monedas.size()) {
      _selectedMoneda = _monedas.at(index);
      lineas_.setCurrency(_selectedMoneda->codigoMon);  // the lines round to its decimals
    }
    // Both the totals and the lines have to be drawn again, as their rounding depends on the
    // currency just set.
    redrawTotals();
    redrawItems();
  });

  _diasCController = new FormTextField(QStringLiteral("diasCField"), this);
  _diasCController->setValidator([this](const QString&) { return fechas_.diasCError(); });
  auto* suffix = new QLabel(QStringLiteral("días"), _diasCController->edit());
  suffix->setProperty("role", "mutedText");
  suffix->setObjectName(QStringLiteral("diasSuffix"));
  // Reserves room on the right so that typed digits do not run under the suffix label, which is a
  // child of the edit and lies over it.
  _diasCController->edit()->setTextMargins(0, 0, 36, 0);
  // The suffix is not in a layout; the filter lets eventFilter place it each time the edit is
  // resized.
  _diasCController->edit()->installEventFilter(this);
  suffix->setProperty("suffixOf", true);
  // textEdited reports typing but not setText, so redrawDates can write the field without starting
  // a loop. Just the due date is refreshed here; rewriting the field being typed in would disturb
  // the cursor.
  connect(_diasCController->edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    fechas_.editDiasC(text);
    _fechaVenController->setText(fechas_.fechaVen());
  });

  _fechaVenController = new FormTextField(QStringLiteral("fechaVenField"), this);
  _fechaVenController->setPrefixIcon(QStringLiteral("event"));
  _fechaVenController->edit()->setReadOnly(true);
  _fechaVenController->setValidator([this](const QString&) { return fechas_.fechaVenError(); });
  DatePickerDialog::attach(
      _fechaVenController->edit(), [this] { return fechas_.fechaVenPickerStart(); },
      [this](const QDate& day) {
        fechas_.pickFechaVen(day);
        redrawDates();
      });

  clientField_ = new SuggestionField(QStringLiteral("clientField"), this);
  clientField_->setLabel(l.pick("Cliente", "Client", "Cliente"));
  clientField_->setPrefixIcon(QStringLiteral("person_search"));
  clientField_->setMaxListSize(200);
  // The check looks at the picked client, not at the text: typing a name without choosing a
  // suggestion does not count as a selection.
  clientField_->setValidator(
      [this](const QString&) { return _selectedClient ? QString() : QStringLiteral("Seleccione un cliente"); });
  // The matches are kept in clientMatches_ because the chosen signal returns just an index. The
  // suggestions must stay in the same order as that list, or the index would pick another client.
  clientField_->setSuggester([this](const QString& text) {
    clientMatches_ = clientMatches(text);
    QList<SuggestionField::Suggestion> out;
    for (const Client& c : clientMatches_) out << SuggestionField::Suggestion{clientText(c), {}, {}};
    return out;
  });
  connect(clientField_, &SuggestionField::chosen, this, [this](int index) {
    if (index >= 0 && index < clientMatches_.size()) chooseClient(clientMatches_.at(index));
  });
  addClient_ = new QPushButton(this);
  addClient_->setObjectName(QStringLiteral("addClientButton"));
  addClient_->setIcon(Icons::icon(QStringLiteral("person_add"), AppTheme::primary()));
  addClient_->setToolTip(QStringLiteral("Agregar Nuevo Cliente"));
  addClient_->setFixedSize(40, 40);
  addClient_->setProperty("variant", "text");
  connect(addClient_, &QPushButton::clicked, this, &FacturacionFormDialog::_addNewClient);

  _fechaPagController = new FormTextField(QStringLiteral("fechaPagField"), this);
  _fechaPagController->setLabel(l.pick("Fecha de Pago", "Payment Date", "Data de Pagamento"));
  _fechaPagController->setHint(QStringLiteral("Sin pagar (Pendiente)"));
  _fechaPagController->edit()->setReadOnly(true);
  // This action and fechaPagIcon_ share the right end of the field; redrawDates shows one or the
  // other depending on whether there is a payment date.
  clearFechaPag_ = _fechaPagController->edit()->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                                          QLineEdit::TrailingPosition);
  clearFechaPag_->setObjectName(QStringLiteral("clearFechaPag"));
  clearFechaPag_->setToolTip(QStringLiteral("Limpiar fecha (marcar pendiente)"));
  fechaPagIcon_ = _fechaPagController->edit()->addAction(
      Icons::icon(QStringLiteral("calendar_today"), AppTheme::mutedText()), QLineEdit::TrailingPosition);
  // Clearing the date leaves _metodoPago as it was. A method without a payment date does no harm
  // to the record, since _saveFactura copies it only when there is a date to store.
  connect(clearFechaPag_, &QAction::triggered, this, [this] {
    fechas_.clearFechaPag();
    redrawDates();
  });
  DatePickerDialog::attach(
      _fechaPagController->edit(), [this] { return fechas_.fechaPagPickerStart(); },
      [this](const QDate& day) {
        fechas_.pickFechaPag(day);
        // A payment date needs a method, so "Efectivo" is filled in when none was chosen; a method
        // already chosen is kept. _saveFactura applies the same default.
        if (!_metodoPago || _metodoPago->isEmpty()) _metodoPago = QStringLiteral("Efectivo");
        redrawDates();
      });

  metodoCombo_ = new QComboBox(this);
  metodoCombo_->setObjectName(QStringLiteral("metodoPagoCombo"));
  // The shown text may differ from the stored one, so the stored value goes along as item data and
  // is what _metodoPago receives.
  for (const QString& m : metodosDePago()) metodoCombo_->addItem(metodoDePagoShown(m), m);
  connect(metodoCombo_, &QComboBox::activated, this,
          [this](int index) { _metodoPago = metodoCombo_->itemData(index).toString(); });

  _nroComprobanteController = new FormTextField(QStringLiteral("nroComprobanteField"), this);
  _nroComprobanteController->setLabel(l.pick("Nro. Comprobante", "Receipt No.", "Nro. Comprovante"));
  _nroComprobanteController->setHint(QStringLiteral("Ref. / Boleta"));
  // The receipt number lives in its text field alone. It is filled in once here, and the redraw
  // methods leave it untouched, so what the user types survives them.
  if (factura_ && factura_->nrocomprobante) _nroComprobanteController->setText(*factura_->nrocomprobante);
}

bool FacturacionFormDialog::eventFilter(QObject* watched, QEvent* event) {
  // The "días" suffix stands at the right end of the credit-days field.
  if (watched == _diasCController->edit() && event->type() == QEvent::Resize) {
    if (auto* suffix = _diasCController->edit()->findChild<QLabel*>(QStringLiteral("diasSuffix"))) {
      const QRect r = _diasCController->edit()->rect();
      // Leaves a small gap at the right edge: in an edit 200 wide, right() is 199, so the label
      // starts at 159 and ends at 192.
      suffix->setGeometry(r.right() - 40, 0, 34, r.height());
    }
  }
  return ModalDialog::eventFilter(watched, event);
}

// Searches the clients already in memory by id, name or document number, ignoring case. Each part
// is a substring test, so "12" finds the ids 12, 112 and 120. Empty text gives no matches, and the
// result keeps the order of _clients.
QList<Client> FacturacionFormDialog::clientMatches(const QString& text) const {
  QList<Client> out;
  if (text.isEmpty()) return out;
  const QString q = text.toLower().trimmed();
  // A second form of the query without "#" lets an id be typed as "#12": q stays "#12" and q2
  // becomes "12". It is compared with the id alone; name and document are still searched for the
  // text as typed.
  QString q2 = q;
  q2.remove(QLatin1Char('#'));
  q2 = q2.trimmed();
  for (const Client& c : _clients) {
    const QString id = c.id ? QString::number(*c.id) : QString();
    if (id.contains(q) || id.contains(q2) || c.nombreap.toLower().contains(q) || c.nrodocumento.toLower().contains(q))
      out << c;
  }
  return out;
}

// Sets the selection and the visible text together, for a picked suggestion, a loaded invoice and
// a client just created. Clearing the error matters because an earlier failed save may have marked
// the field.
void FacturacionFormDialog::chooseClient(const Client& client) {
  _selectedClient = client;
  clientField_->setText(clientText(client));
  clientField_->setError({});
}

// ---------------------------------------------------------------- layout

void FacturacionFormDialog::relayout() {
  // Anything that isn't mobile gets the wide layout. The two layouts share the same field widgets,
  // so values, errors and signal connections survive the switch.
  wide_ = !ResponsiveContext::of(this).isMobile();
  // Take the fields out of the former layout before it goes.
  const QList<QWidget*> kept{_dateController, tipoCombo_, tipoError_, monedaCombo_, monedaError_,
                             _diasCController, _fechaVenController, clientField_, addClient_, _fechaPagController,
                             metodoCombo_, _nroComprobanteController, conceptField_, _notaController, imprimirCombo_,
                             _quantityController, _unitPriceController, addDetail_, table_, cards_, totalLabel_,
                             totalImpLabel_, barTotalLabel_, barTotalImpLabel_};
  for (QWidget* w : kept) {
    w->hide();
    // Without this the fields would still be children of the former root and would be destroyed
    // with it.
    w->setParent(this);
  }
  if (layoutRoot_) {
    formLayout_->removeWidget(layoutRoot_);
    layoutRoot_->deleteLater();
  }
  // These pointers refer to widgets of the former root. They are reset before the new layout sets
  // the ones it has, because redraw uses null to tell that a part is absent: the wide layout has
  // no tabs.
  creditRow_ = nullptr;
  tabs_ = nullptr;
  tabHeader_ = tabItems_ = nullptr;
  layoutRoot_ = wide_ ? wideLayout() : narrowLayout();
  formLayout_->addWidget(layoutRoot_);
  // Hidden explicitly above, the fields do not reappear just by being put in a new layout; each
  // must be shown again.
  for (QWidget* w : kept) {
    if (w == tipoError_ || w == monedaError_) continue;  // shown with their messages
    if (w == table_ || w == cards_) continue;            // redrawItems shows one of them
    if (w == barTotalLabel_ || w == barTotalImpLabel_ || w == totalLabel_ || w == totalImpLabel_) continue;
    w->show();
  }
  // The wide card and the narrow bar each have their own pair of total labels; the pair not in use
  // stays a hidden child of the dialog.
  totalLabel_->setVisible(wide_);
  totalImpLabel_->setVisible(wide_);
  barTotalLabel_->setVisible(!wide_);
  barTotalImpLabel_->setVisible(!wide_);
  tipoError_->setVisible(!tipoError_->text().isEmpty());
  monedaError_->setVisible(!monedaError_->text().isEmpty());
  addDetail_->setText(wide_ ? QString() : _tr("addItem"));
  addDetail_->setFixedSize(wide_ ? QSize(44, 44) : QSize(QWIDGETSIZE_MAX, 44));
  // setFixedSize above also raised the minimum width to the maximum. Dropping it to 0 leaves the
  // height fixed at 44 while the width follows the page.
  if (!wide_) addDetail_->setMinimumWidth(0);
  fitToWindow();
  redraw();
}

// Builds a fresh root with the header fields beside the totals card, in shares of 2 to 1, and the
// entry row and table below. It must be called through relayout, which has first detached the
// fields and afterwards shows them.
QWidget* FacturacionFormDialog::wideLayout() {
  const AppLocalizations& l = AppLocalizations::of(parentWidget());
  auto* root = new QWidget(formPage_);
  auto* v = new QVBoxLayout(root);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(12);

  auto* top = new QHBoxLayout;
  top->setSpacing(16);
  auto* header = new QVBoxLayout;
  header->setSpacing(10);
  header->addWidget(row({{_dateController, 1},
                         {labelled(l.pick("Tipo", "Type", "Tipo"), tipoCombo_, tipoError_, root), 1},
                         {labelled(l.pick("Moneda", "Currency", "Moeda"), monedaCombo_, monedaError_, root), 1}},
                        root));
  _diasCController->setLabel(QStringLiteral("Días Crédito (DiasC)"));
  _fechaVenController->setLabel(QStringLiteral("Fecha Vto. (FechaVen)"));
  // Days and due date share one container, so redraw can hide the pair with a single call when the
  // sale is not on credit.
  creditRow_ = row({{_diasCController, 1}, {_fechaVenController, 1}}, root);
  header->addWidget(creditRow_);
  auto* clientRow = new QHBoxLayout;
  clientRow->setSpacing(8);
  clientRow->addWidget(clientField_, 1);
  clientRow->addWidget(addClient_, 0, Qt::AlignTop | Qt::AlignRight);
  addClient_->setContentsMargins(0, 20, 0, 0);
  header->addLayout(clientRow);
  header->addWidget(row({{_fechaPagController, 1},
                         {labelled(l.pick("Medio de Pago", "Payment Method", "Meio de Pagamento"), metodoCombo_, nullptr, root), 1},
                         {_nroComprobanteController, 1}},
                        root));
  top->addLayout(header, 2);

  auto* totals = new QFrame(root);
  totals->setObjectName(QStringLiteral("totalsCard"));
  auto* tl = new QVBoxLayout(totals);
  tl->setContentsMargins(18, 16, 18, 16);
  auto* totalTitle = new QLabel(QStringLiteral("TOTAL"), totals);
  totalTitle->setProperty("role", "totalsCaption");
  tl->addWidget(totalTitle);
  totalLabel_->setParent(totals);
  tl->addWidget(totalLabel_);
  auto* sep = new QFrame(totals);
  sep->setFrameShape(QFrame::HLine);
  sep->setProperty("role", "onPrimaryRule");
  tl->addWidget(sep);
  auto* taxTitle = new QLabel(_tr("totalTax"), totals);
  taxTitle->setProperty("role", "totalsSmallCaption");
  tl->addWidget(taxTitle);
  totalImpLabel_->setParent(totals);
  tl->addWidget(totalImpLabel_);
  tl->addStretch(1);
  top->addWidget(totals, 1);
  v->addLayout(top);

  auto* band = new QLabel(_tr("itemsTitle"), root);
  band->setObjectName(QStringLiteral("itemsBand"));
  v->addWidget(band);
  auto* entry = new QHBoxLayout;
  entry->setSpacing(10);
  entry->addWidget(conceptField_, 4, Qt::AlignTop);
  entry->addWidget(_notaController, 3, Qt::AlignTop);
  entry->addWidget(labelled(l.pick("Imprimir Nota", "Print Note", "Imprimir Observação"), imprimirCombo_, nullptr, root),
                   2, Qt::AlignTop);
  entry->addWidget(_quantityController, 1, Qt::AlignTop);
  entry->addWidget(_unitPriceController, 2, Qt::AlignTop);
  entry->addWidget(addDetail_, 0, Qt::AlignBottom);
  v->addLayout(entry);
  v->addWidget(table_, 1);
  table_->setParent(root);
  return root;
}

// Builds the small-screen form: the totals bar stands above the tabs, so it remains visible on
// both pages, and each page scrolls on its own. The items page uses cards_ where the wide layout
// uses table_.
QWidget* FacturacionFormDialog::narrowLayout() {
  const AppLocalizations& l = AppLocalizations::of(parentWidget());
  auto* root = new QWidget(formPage_);
  auto* v = new QVBoxLayout(root);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);

  auto* bar = new QFrame(root);
  bar->setObjectName(QStringLiteral("totalsBar"));
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(14, 10, 14, 10);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("TOTAL"), bar));
  barTotalLabel_->setParent(bar);
  left->addWidget(barTotalLabel_);
  auto* right = new QVBoxLayout;
  auto* taxTitle = new QLabel(_tr("totalTax"), bar);
  taxTitle->setAlignment(Qt::AlignRight);
  right->addWidget(taxTitle);
  barTotalImpLabel_->setParent(bar);
  barTotalImpLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  right->addWidget(barTotalImpLabel_);
  bl->addLayout(left, 1);
  bl->addLayout(right, 1);
  v->addWidget(bar);

  auto* tabRow = new QHBoxLayout;
  tabRow->setSpacing(6);
  tabHeader_ = new QPushButton(_tr("tabHeader"), root);
  tabHeader_->setObjectName(QStringLiteral("tabHeaderButton"));
  tabHeader_->setProperty("variant", "tab");
  // Created without a text; redraw writes it with the current number of lines.
  tabItems_ = new QPushButton(root);
  tabItems_->setObjectName(QStringLiteral("tabItemsButton"));
  tabItems_->setProperty("variant", "tab");
  tabRow->addWidget(tabHeader_, 1);
  tabRow->addWidget(tabItems_, 1);
  v->addLayout(tabRow);

  tabs_ = new QStackedWidget(root);
  // Wraps a page in a scroll area, which takes ownership of the content; that is why head and
  // items are created without a parent. The order of the calls fixes the page indexes: header 0,
  // items 1, the values _mobileTab takes.
  auto page = [&](QWidget* content) {
    auto* scroll = new QScrollArea(tabs_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    tabs_->addWidget(scroll);
  };
  auto* head = new QWidget;
  auto* hl = new QVBoxLayout(head);
  hl->setContentsMargins(0, 0, 6, 0);
  hl->setSpacing(10);
  hl->addWidget(_dateController);
  hl->addWidget(row({{labelled(l.pick("Tipo", "Type", "Tipo"), tipoCombo_, tipoError_, head), 1},
                     {labelled(l.pick("Moneda", "Currency", "Moeda"), monedaCombo_, monedaError_, head), 1}},
                    head));
  _diasCController->setLabel(QStringLiteral("Días Crédito"));
  _fechaVenController->setLabel(QStringLiteral("Fecha Vto."));
  creditRow_ = row({{_diasCController, 1}, {_fechaVenController, 1}}, head);
  hl->addWidget(creditRow_);
  auto* clientRow = new QHBoxLayout;
  clientRow->addWidget(clientField_, 1);
  clientRow->addWidget(addClient_, 0, Qt::AlignTop);
  hl->addLayout(clientRow);
  hl->addWidget(_fechaPagController);
  hl->addWidget(row({{labelled(l.pick("Medio de Pago", "Payment Method", "Meio de Pagamento"), metodoCombo_, nullptr, head), 1},
                     {_nroComprobanteController, 1}},
                    head));
  hl->addStretch(1);
  page(head);

  auto* items = new QWidget;
  auto* il = new QVBoxLayout(items);
  il->setContentsMargins(0, 0, 6, 0);
  il->setSpacing(10);
  il->addWidget(conceptField_);
  il->addWidget(row({{_notaController, 3},
                     {labelled(l.pick("Imprimir Nota", "Print Note", "Imprimir Observação"), imprimirCombo_, nullptr, items), 2}},
                    items));
  il->addWidget(row({{_quantityController, 2}, {_unitPriceController, 3}}, items));
  il->addWidget(addDetail_);
  il->addWidget(cards_);
  il->addStretch(1);
  page(items);
  v->addWidget(tabs_, 1);

  // The tab buttons are deleted with their root, so they are connected anew for each narrow
  // layout. _mobileTab belongs to the dialog and therefore outlives the rebuild.
  connect(tabHeader_, &QPushButton::clicked, this, [this] {
    _mobileTab = 0;
    redraw();
  });
  connect(tabItems_, &QPushButton::clicked, this, [this] {
    _mobileTab = 1;
    redraw();
  });
  return root;
}

// On a desktop the dialog takes 72% of the width and 82% of the height: 1920 x 1080 gives 1382 x
// 885, as int() cuts the fraction. Elsewhere it fills the width less 16, but never goes under 300:
// a 360 wide screen gives 344, a 300 wide one gives 300.
void FacturacionFormDialog::fitToWindow() {
  const ResponsiveContext rc = ResponsiveContext::of(this);
  if (rc.isDesktop()) {
    setFixedSize(int(rc.screenWidth() * 0.72), int(rc.screenHeight() * 0.82));
  } else {
    setFixedSize(std::max(300, rc.screenWidth() - 16), int(rc.screenHeight() * 0.85));
  }
}

void FacturacionFormDialog::showEvent(QShowEvent* event) {
  fitToWindow();
  ModalDialog::showEvent(event);
}

// Copies the dates and the payment method from the state into the fields, overwriting what they
// show. Handlers therefore have to update fechas_ or _metodoPago before calling it.
void FacturacionFormDialog::redrawDates() {
  _dateController->setText(fechas_.fecha());
  _diasCController->setText(fechas_.diasC());
  _fechaVenController->setText(fechas_.fechaVen());
  _fechaPagController->setText(fechas_.fechaPag());
  const bool hasPago = !fechas_.fechaPag().isEmpty();
  clearFechaPag_->setVisible(hasPago);
  fechaPagIcon_->setVisible(!hasPago);
  // Without a method, or with one the combo does not list, the index is -1 and the combo looks
  // blank. _metodoPago itself is not changed, so an unlisted stored method is still written back
  // on save.
  const int metodo = _metodoPago ? metodoCombo_->findData(*_metodoPago) : -1;
  metodoCombo_->setCurrentIndex(metodo);
}

// Brings the whole dialog in line with the state and can be called at any time, also while
// loading. creditRow_ and tabs_ are tested because they depend on the layout in use.
void FacturacionFormDialog::redraw() {
  const bool loading = isLoading();
  stack_->setCurrentWidget(loading ? loadingPage_ : formPage_);
  buttonsRow_->setVisible(!loading);
  redrawDates();
  const int tipo = tipoCombo_->findData(fechas_.tipo());
  tipoCombo_->setCurrentIndex(tipo);
  if (creditRow_) creditRow_->setVisible(fechas_.isCredito());
  if (tabs_) {
    tabs_->setCurrentIndex(_mobileTab);
    // Shows the line count beside the name, for example "Ítems (3)", so it can be read from the
    // header tab too.
    tabItems_->setText(_tr("tabItems") + QStringLiteral(" (") + QString::number(lineas_.size()) + QLatin1Char(')'));
    AppTheme::setStyleClass(tabHeader_, "selected", _mobileTab == 0);
    AppTheme::setStyleClass(tabItems_, "selected", _mobileTab == 1);
  }
  redrawItems();
  redrawTotals();
}

// Switches everything that marks a running save, on and off together. Both outcomes in
// _saveFactura must call it with false, or the dialog would stay locked.
void FacturacionFormDialog::setSaving(bool saving) {
  _isSaving = saving;
  save_->setEnabled(!saving);
  save_->setText(saving ? QString() : (factura_ ? _tr("update") : AppLocalizations::of(parentWidget()).pick("Guardar", "Save", "Salvar")));
  saveSpinner_->setVisible(saving);
  // While the save runs the dialog stays: no cancel, no click outside.
  cancel_->setEnabled(!saving);
  setBusy(saving);
}

// ---------------------------------------------------------------- loading

void FacturacionFormDialog::_loadData() {
  // Set before the redraw so that the progress page is what appears first.
  _isLoading = true;
  redraw();
  DatabaseHelper& db = DatabaseHelper::instance();
  // The three queries run one after the other, and unwrap() turns each nested future into a plain
  // one for the next step. An exception in any of them skips the remaining steps and ends in
  // onFailed.
  ui::on(this, db.getClients())
      .then([this](const QList<Client>& clients) {
        _clients = clients;
        return DatabaseHelper::instance().getMonedas();
      })
      .unwrap()
      .then([this](const QList<Moneda>& monedas) {
        _monedas = monedas;
        return DatabaseHelper::instance().getConcepts();
      })
      .unwrap()
      .then([this](const QList<Concept>& concepts) {
        // The form is filled in this last step, when clients and currencies are both present; the
        // stored invoice is matched against these lists.
        _concepts = concepts;
        monedaCombo_->clear();
        for (const Moneda& m : _monedas) monedaCombo_->addItem(m.codigoMon, m.codigoMon);
        // Adding the first currency selected it without setting _selectedMoneda. Going back to -1
        // keeps the combo from showing a choice that was never made.
        monedaCombo_->setCurrentIndex(-1);
        if (!factura_) {
          fechas_.loaded(kContado);
        } else {
          // If the stored client is not in the list, nothing is selected and validateHeader asks
          // for one before saving. The currency search below behaves the same way.
          for (const Client& c : _clients) {
            if (c.id && *c.id == factura_->clienteid) {
              chooseClient(c);
              break;
            }
          }
          for (int i = 0; i < _monedas.size(); ++i) {
            if (_monedas.at(i).codigoMon == factura_->moneda) {
              _selectedMoneda = _monedas.at(i);
              // Selecting the combo entry from code does not emit activated, so lineas_ has to be
              // told the currency here.
              lineas_.setCurrency(_selectedMoneda->codigoMon);
              monedaCombo_->setCurrentIndex(i);
              break;
            }
          }
          fechas_.loaded(factura_->tipofac);
        }
        dataLoaded_ = true;
        _isLoading = false;
        redraw();
        // isLoading() is asked again because the lines of an edited invoice load at the same time.
        // _loadDetails ends with the same check.
        if (!isLoading()) emit loaded();
      })
      .onFailed([](const std::exception& e) {
        // The dialog keeps its progress indicator; a click outside closes it.
        qWarning().noquote() << "Error al cargar los datos de la factura:" << errorText(e);
      });
}

// Called for an edited invoice only, since it reads factura_ without testing it.
void FacturacionFormDialog::_loadDetails() {
  const qint64 id = factura_->facturaid.value_or(0);
  ui::on(this, DatabaseHelper::instance().getFacturacionDetByFacturaId(id))
      .then([this](const db::Rows& rows) {
        lineas_.setLoaded(rows);
        detailsLoaded_ = true;
        redraw();
        if (!isLoading()) emit loaded();
      })
      .onFailed([this](const std::exception& e) {
        qWarning().noquote() << "Error al cargar los ítems de la factura:" << errorText(e);
        // The failure is remembered while the load still counts as finished: the form opens and
        // the header can be read, but _saveFactura refuses to store as long as detailsError_ is
        // set.
        detailsError_ = errorText(e);
        detailsLoaded_ = true;
        redraw();
        if (!isLoading()) emit loaded();
      });
}

void FacturacionFormDialog::_addNewClient() {
  auto* form = new ClientFormDialog(this, nullptr, StaysOnOutsideClick);
  connect(form, &QDialog::finished, this, [this](int result) {
    if (result != QDialog::Accepted) return;
    ui::on(this, DatabaseHelper::instance().getClients()).then([this](const QList<Client>& clients) {
      const Client* newest = nullptr;
      // The form does not hand back the new client, so the list is read again and the one with the
      // highest id is taken as the newest. A client without id counts as 0, and an empty list
      // leaves the selection as it was.
      for (const Client& c : clients)
        if (!newest || c.id.value_or(0) > newest->id.value_or(0)) newest = &c;
      _clients = clients;
      if (newest) chooseClient(*newest);
    });
  });
  form->open();
}

// ---------------------------------------------------------------- save

bool FacturacionFormDialog::validateHeader() {
  bool ok = FormTextField::validateAll({_dateController, clientField_});
  const QString tipo = fechas_.tipo().isEmpty() ? QStringLiteral("Seleccione un tipo") : QString();
  setError(tipoError_, tipo);
  const QString moneda = _selectedMoneda ? QString() : QStringLiteral("Seleccione una moneda");
  setError(monedaError_, moneda);
  ok = ok && tipo.isEmpty() && moneda.isEmpty();
  if (fechas_.isCredito()) {
    // validateAll stands before "&& ok" on purpose: the other way round, an earlier error would
    // short-circuit it and the credit fields would show no messages.
    ok = FormTextField::validateAll({_diasCController, _fechaVenController}) && ok;
  } else {
    // With the credit row hidden, old messages are removed so that they do not reappear when the
    // user goes back to credit.
    _diasCController->setError({});
    _fechaVenController->setError({});
  }
  return ok;
}

void FacturacionFormDialog::_saveFactura() {
  if (_isSaving || isLoading()) return;
  // Run before the test for missing lines, so that the header messages appear even when the
  // message bar complains about the lines.
  const bool valid = validateHeader();
  if (lineas_.size() == 0) {
    MessageBar::show(this, QStringLiteral("Por favor, agregue al menos un detalle a la factura"));
    return;
  }
  if (!valid) return;
  if (detailsError_) {
    // The stored lines are unknown: saving would replace them by what is shown.
    MessageBar::show(this, QStringLiteral("No se puede guardar: los ítems de la factura no se cargaron (") +
                               *detailsError_ + QLatin1Char(')'),
                     MessageBar::Failure);
    return;
  }
  // Placed after the last early return, so a refused save never leaves the dialog busy. From here
  // on a second click is stopped by the _isSaving test above.
  setSaving(true);

  FacturacionCab h;
  // Only an edited invoice carries its id; for a new one the field stays unset.
  if (factura_) h.facturaid = factura_->facturaid;
  h.fechafac = fechas_.fecha();
  h.tipofac = fechas_.tipo();
  // The dereference here and on the next line relies on validateHeader, which fails when client or
  // currency is missing.
  h.clienteid = _selectedClient->id.value_or(0);
  h.moneda = _selectedMoneda->codigoMon;
  h.totalfac = lineas_.total();
  h.fechaven = fechas_.fechavenToStore();
  h.fechapag = fechas_.fechapagToStore();
  h.diasc = fechas_.diascToStore();
  // Method and receipt number go into the record only together with a payment date. On a pending
  // invoice, whatever those two fields show is left out.
  if (h.fechapag) {
    h.metodopago = _metodoPago && !_metodoPago->isEmpty() ? *_metodoPago : QStringLiteral("Efectivo");
    h.nrocomprobante = _nroComprobanteController->text().trimmed();
  }
  const bool editing = factura_.has_value();
  ui::on(this, DatabaseHelper::instance().saveFactura(h.toMap(), lineas_.toMaps()))
      .then([this, editing](qint64) {
        setSaving(false);
        MessageBar::show(this, editing ? QStringLiteral("Factura actualizada correctamente")
                                       : QStringLiteral("Factura guardada correctamente"),
                         MessageBar::Success);
        emit saveFinished(true);
        // accept() closes the dialog, which may not outlive it, so the callback is copied to a
        // local first and no member is used afterwards. It runs after the close and after a
        // successful save only.
        const std::function<void()> onSaved = onSaved_;
        accept();
        if (onSaved) onSaved();
      })
      .onFailed([this](const std::exception& e) {
        qWarning().noquote() << errorText(e);
        // After a failure the dialog stays open with everything entered, and the button works
        // again for another try.
        setSaving(false);
        MessageBar::show(this, QStringLiteral("Error al guardar la factura: ") + errorText(e), MessageBar::Failure);
        emit saveFinished(false);
      });
}
