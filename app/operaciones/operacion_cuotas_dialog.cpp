/*
 * Runs the dialog that lists one operation's instalments and adds, edits, pays, prints and deletes
 * them. A load replaces the shared row list, updates context_, resets the model and lets redraw()
 * choose the page and the totals. Clicks in the table and in the cards meet in activated(), which
 * opens a question or a form; most accepted answers go through runWrite(), which ends in a new
 * load. busy_, _isLoading and loadFailed_ decide together what may be started. The model is built
 * on a pointer to context_, so context_ has to be updated before the model is told to refresh.
 */
#include "operaciones/operacion_cuotas_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "operaciones/cuota_dialogs.h"
#include "operaciones/cuota_rules.h"
#include "operaciones/operacion_row.h"
#include "operaciones/recibo_cuota_pdf_generator.h"
#include "utils/number_format.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/button_row.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/painted_table/table_delegates.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

namespace {

// How often an open dialog looks whether the day has changed.
constexpr int kDayCheckMs = 60 * 1000;

// The three languages hold the same keys, so a new key belongs in each of them. noInstSub quotes
// the button captions, which have to stay equal to genInst and newInst of the same language.
const AppLocalizations::KeyedTexts kTexts = {
    {"es",
     {{"title", "Cuotas de Operación"},
      {"subtitle", "Gestión de cuotas, vencimientos, cobros y recibos oficiales"},
      {"newInst", "Nueva Cuota"},
      {"genInst", "Generar Cuotas"},
      {"delAll", "Eliminar Todas"},
      {"totalOp", "Total Operación"},
      {"agreed", "Pactado"},
      {"instsOf", "cuotas de"},
      {"opDate", "Fecha Operación"},
      {"date", "Fecha"},
      {"totalInst", "Total Cuotas"},
      {"totalInstAmt", "Monto Total Cuotas"},
      {"totalCollected", "Total Cobrado"},
      {"pendingBal", "Saldo Pendiente"},
      {"noInstTitle", "No se han generado cuotas para esta operación"},
      {"noInstSub",
       "Utilice el botón \"Generar Cuotas\" para crearlas automáticamente según el contrato,\no "
       "\"Nueva Cuota\" para registrarlas manualmente."},
      {"genNow", "Generar Cuotas Ahora"},
      {"rental", "Alquiler"},
      {"sale", "Venta"},
      {"cash", "Contado"},
      {"inst", "Cuotas"}}},
    {"en",
     {{"title", "Operation Installments"},
      {"subtitle", "Management of installments, due dates, collections and official receipts"},
      {"newInst", "New Installment"},
      {"genInst", "Generate Installments"},
      {"delAll", "Delete All"},
      {"totalOp", "Total Operation"},
      {"agreed", "Agreed"},
      {"instsOf", "installments of"},
      {"opDate", "Operation Date"},
      {"date", "Date"},
      {"totalInst", "Total Installments"},
      {"totalInstAmt", "Total Installments Amt"},
      {"totalCollected", "Total Collected"},
      {"pendingBal", "Pending Balance"},
      {"noInstTitle", "No installments have been generated for this operation"},
      {"noInstSub",
       "Use the \"Generate Installments\" button to create them automatically per contract,\nor \"New "
       "Installment\" to register manually."},
      {"genNow", "Generate Installments Now"},
      {"rental", "Rental"},
      {"sale", "Sale"},
      {"cash", "Cash"},
      {"inst", "Installments"}}},
    {"pt",
     {{"title", "Parcelas da Operação"},
      {"subtitle", "Gestão de parcelas, vencimentos, cobranças e recibos oficiais"},
      {"newInst", "Nova Parcela"},
      {"genInst", "Gerar Parcelas"},
      {"delAll", "Deletar Todas"},
      {"totalOp", "Total da Operação"},
      {"agreed", "Acordado"},
      {"instsOf", "parcelas de"},
      {"opDate", "Data Operação"},
      {"date", "Data"},
      {"totalInst", "Total Parcelas"},
      {"totalInstAmt", "Valor Total Parcelas"},
      {"totalCollected", "Total Recebido"},
      {"pendingBal", "Saldo Pendente"},
      {"noInstTitle", "Nenhuma parcela foi gerada para esta operação"},
      {"noInstSub",
       "Use o botão \"Gerar Parcelas\" para criá-las automaticamente conforme o contrato,\nou \"Nova "
       "Parcela\" para registrá-las manualmente."},
      {"genNow", "Gerar Parcelas Agora"},
      {"rental", "Aluguel"},
      {"sale", "Venda"},
      {"cash", "À vista"},
      {"inst", "Parcelas"}}},
};

// The button is made without a caption: redrawHeader() sets those of the action row, buildUi()
// that of the empty page. The variant is a dynamic property, which Qt style sheets evaluate when a
// widget is polished, so it is set before the first show.
QPushButton* actionButton(QWidget* parent, const QString& name, const QString& icon, const char* variant) {
  auto* b = new QPushButton(Icons::icon(icon, AppTheme::onPrimary(), AppTheme::onPrimaryMuted()), QString(),
                            parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  b->setProperty("variant", variant);
  return b;
}

// A plain-text label of one of the theme's text roles.
QLabel* label(QWidget* parent, const char* role = nullptr) {
  auto* l = new QLabel(parent);
  // With QLabel's default format, client data that looks like HTML would be rendered as
  // formatting.
  l->setTextFormat(Qt::PlainText);
  if (role) l->setProperty("role", role);
  return l;
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

OperacionCuotasDialog::OperacionCuotasDialog(QWidget* parent, QVariantMap operacion,
                                             std::function<void()> onChanged)
    : ModalDialog(parent, StaysOnOutsideClick),
      operacion_(std::move(operacion)),
      onChanged_(std::move(onChanged)),
      clock_([] { return QDate::currentDate(); }),
      today_(clock_()) {
  // The order of the steps below matters. rows_ gets an empty list because buildUi() already ends
  // in a redraw() that reads the rows; context_ is filled before the model is built on it; mobile_
  // is known before the header is laid out; and the first load comes last, since it touches the
  // pages and buttons. In the initialiser list today_ calls clock_, so clock_ has to be declared
  // before it in the class.
  setObjectName(QStringLiteral("operacionCuotasDialog"));
  rows_ = std::make_shared<const QList<QVariantMap>>();
  context_.today = today_;
  context_.currency = oprow::text(operacion_, {"Moneda"}, QStringLiteral("USD"));
  model_ = cuotastable::makeModel(&context_, this);
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  mobile_ = rc.isMobile();
  // On a 768 pixel tablet this gives 752. A screen narrower than 336 still gets a width of 320.
  const int width = rc.isDesktop() ? 1100 : std::max(320, rc.screenWidth() - 16);
  resize(width, int(rc.screenHeight() * (mobile_ ? 0.92 : 0.88)));
  buildUi();
  auto* watcher = new ResponsiveWatcher(this);
  // Crossing a width limit changes only the layout: the header texts and the grid of figures are
  // redone and redraw() swaps table and cards. Both views share one model, so nothing is loaded
  // again.
  connect(watcher, &ResponsiveWatcher::screenTypeChanged, this, [this](ScreenType t) {
    mobile_ = t == ScreenType::mobile;
    redrawHeader();
    redraw();
  });
  // A dialog left open past midnight would go on judging due dates against yesterday. The timer is
  // a child of the dialog and ends with it.
  auto* dayTimer = new QTimer(this);
  dayTimer->setObjectName(QStringLiteral("dayTimer"));
  dayTimer->setInterval(kDayCheckMs);
  connect(dayTimer, &QTimer::timeout, this, &OperacionCuotasDialog::refreshToday);
  dayTimer->start();
  _loadCuotas();
}

QString OperacionCuotasDialog::_tr(const QString& key) const {
  return AppLocalizations::of(this).lookup(kTexts, key);
}

const QList<QVariantMap>& OperacionCuotasDialog::cuotas() const { return rows(); }

// Puts a new list in place instead of changing the old one, so a reference taken from cuotas()
// must not be kept across this call. context_.shown is set before setRows(), so the model does not
// show the new rows with the old count. The page and the totals are left to the caller's redraw().
void OperacionCuotasDialog::setCuotas(const QList<QVariantMap>& rows) {
  rows_ = std::make_shared<const QList<QVariantMap>>(rows);
  context_.shown = CuotaRules::shownCount(rows);
  model_->setRows(rows_);
}

// Both spellings of the key occur in the records, as in OperacionCab and OpeCuota; an operation
// with neither gives 0.
qint64 OperacionCuotasDialog::_codigoCon() const {
  return oprow::integer(operacion_, {"CodigoCon", "codigoCon"}, 0);
}
qint64 OperacionCuotasDialog::_codigoCli() const {
  return oprow::integer(operacion_, {"CodigoCli", "codigoCli"}, 0);
}

void OperacionCuotasDialog::setClock(std::function<QDate()> clock) {
  clock_ = std::move(clock);
  refreshToday();
}

// Installs a clock that keeps returning this day. Setting today_ alone would be undone by the next
// tick of the day timer.
void OperacionCuotasDialog::setToday(const QDate& today) {
  setClock([today] { return today; });
}

void OperacionCuotasDialog::refreshToday() {
  const QDate now = clock_();
  // On most ticks the day is the same, and returning here spares the views a refresh every minute.
  if (now == today_) return;
  today_ = now;
  context_.today = today_;
  model_->retranslate();  // every status judged anew
  redraw();
}

// Creates every widget once; later changes only set texts, move the figures or switch pages. The
// calls at the end need all of it: redrawHeader() looks up the captions by name, and redraw()
// reaches the pages and the action buttons.
void OperacionCuotasDialog::buildUi() {
  QVBoxLayout* root = contentLayout();
  root->setSpacing(12);

  setTitleIcon(QStringLiteral("payments"), AppTheme::teal(), 30);
  subtitle_ = label(this, "mutedText");
  subtitle_->setObjectName(QStringLiteral("cuotasSubtitle"));
  subtitle_->setWordWrap(true);
  root->addWidget(subtitle_);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("cuotasClose"));
  close->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()));
  close->setToolTip(QStringLiteral("Cerrar"));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, [this] { done(ModalDialog::Dismissed); });
  addTitleWidget(close);
  setCancelButton(close);

  // The operation card.
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("operacionCard"));
  auto* cl = new QGridLayout(card);
  clientName_ = label(card, "strongLarge");
  clientLine_ = label(card, "secondaryText");
  tags_ = new QLabel(card);
  // The tags are coloured HTML spans, so this label is the exception to the plain-text ones;
  // redrawHeader() escapes the data it puts in.
  tags_->setTextFormat(Qt::RichText);
  dateLine_ = label(card, "secondaryText");
  totalLine_ = label(card, "amountLarge");
  agreedLine_ = label(card, "secondaryText");
  cl->addWidget(clientName_, 0, 0);
  cl->addWidget(clientLine_, 1, 0);
  cl->addWidget(tags_, 2, 0);
  cl->addWidget(dateLine_, 3, 0);
  cl->addWidget(totalLine_, 0, 1, Qt::AlignRight);
  cl->addWidget(agreedLine_, 1, 1, Qt::AlignRight);
  cl->setColumnStretch(0, 1);
  root->addWidget(card);

  // The totals.
  badges_ = new QGridLayout;
  badges_->setSpacing(10);
  // `tone` names the figure's colour in the theme ("count", "amount", "paid", "pending").
  auto badge = [this](const QString& icon, const char* tone, QLabel** value, const QString& name) {
    // Builds one figure box and hands its value label back through the pointer, for redraw() to
    // fill. The caption stays empty until redrawHeader() sets it.
    const QColor color = AppTheme::figureColour(QLatin1String(tone));
    auto* box = new QFrame(this);
    box->setObjectName(name + QStringLiteral("Box"));
    box->setProperty("role", "figureBox");
    auto* h = new QHBoxLayout(box);
    auto* i = new QLabel(box);
    i->setPixmap(Icons::pixmap(icon, color, 26));
    auto* v = new QVBoxLayout;
    auto* caption = label(box, "helpText");
    // redrawHeader() finds the caption by this name ("totalCount" gives "totalCountLabel"), so a
    // name changed here has to change there too.
    caption->setObjectName(name + QStringLiteral("Label"));
    *value = label(box, "figureValue");
    (*value)->setProperty("tone", tone);
    (*value)->setObjectName(name);
    v->addWidget(caption);
    v->addWidget(*value);
    h->addWidget(i);
    h->addLayout(v, 1);
    // The box is not placed yet: redrawHeader() puts the collected boxes into the grid, in this
    // order, to suit the window's width.
    badgeBoxes_ << box;
  };
  badge(QStringLiteral("format_list_numbered"), "count", &totalCount_, QStringLiteral("totalCount"));
  badge(QStringLiteral("account_balance_wallet"), "amount", &totalAmount_, QStringLiteral("totalAmount"));
  badge(QStringLiteral("check_circle"), "paid", &totalPaid_, QStringLiteral("totalPaid"));
  badge(QStringLiteral("hourglass_bottom"), "pending", &totalPending_, QStringLiteral("totalPending"));
  root->addLayout(badges_);

  // The actions: they wrap onto more lines on a narrow window; the reload
  // button stays at the right end.
  auto* actions = new QHBoxLayout;
  auto* mainActions = new ButtonRow(this, Qt::AlignLeft);
  newButton_ = actionButton(this, QStringLiteral("newCuotaButton"), QStringLiteral("add"), "success");
  genButton_ = actionButton(this, QStringLiteral("generarButton"), QStringLiteral("auto_awesome"), "teal");
  delAllButton_ =
      actionButton(this, QStringLiteral("deleteAllButton"), QStringLiteral("delete_sweep"), "danger");
  reloadButton_ =
      new QPushButton(Icons::icon(QStringLiteral("refresh"), AppTheme::primary()), QString(), this);
  reloadButton_->setObjectName(QStringLiteral("reloadButton"));
  reloadButton_->setToolTip(QStringLiteral("Recargar lista"));
  reloadButton_->setFlat(true);
  // The lambda drops the bool that clicked carries and calls the method without a row, which means
  // a new instalment.
  connect(newButton_, &QPushButton::clicked, this, [this] { _showCuotaFormDialog(); });
  connect(genButton_, &QPushButton::clicked, this, &OperacionCuotasDialog::_showGenerarCuotasDialog);
  connect(delAllButton_, &QPushButton::clicked, this, &OperacionCuotasDialog::_deleteAllCuotas);
  connect(reloadButton_, &QPushButton::clicked, this, &OperacionCuotasDialog::_loadCuotas);
  mainActions->addWidget(newButton_);
  mainActions->addWidget(genButton_);
  mainActions->addWidget(delAllButton_);
  actions->addWidget(mainActions, 1);
  actions->addWidget(reloadButton_, 0, Qt::AlignTop);
  root->addLayout(actions);

  // The list area.
  body_ = new QStackedWidget(this);
  body_->setObjectName(QStringLiteral("cuotasBody"));
  loadingPage_ = reflist::loadingPage(body_);
  body_->addWidget(loadingPage_);

  emptyPage_ = new QWidget(body_);
  emptyPage_->setObjectName(QStringLiteral("emptyState"));
  auto* el = new QVBoxLayout(emptyPage_);
  el->addStretch(1);
  auto* hourglass = new QLabel(emptyPage_);
  hourglass->setPixmap(Icons::pixmap(QStringLiteral("hourglass_empty"), AppTheme::secondary(), 56));
  el->addWidget(hourglass, 0, Qt::AlignCenter);
  auto* emptyTitle = label(emptyPage_, "stateTitle");
  emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
  emptyTitle->setAlignment(Qt::AlignCenter);
  auto* emptySub = label(emptyPage_, "mutedText");
  emptySub->setObjectName(QStringLiteral("emptySubtitle"));
  emptySub->setAlignment(Qt::AlignCenter);
  emptySub->setWordWrap(true);
  genNow_ =
      actionButton(emptyPage_, QStringLiteral("generarNowButton"), QStringLiteral("auto_awesome"), "teal");
  connect(genNow_, &QPushButton::clicked, this, &OperacionCuotasDialog::_showGenerarCuotasDialog);
  el->addWidget(emptyTitle);
  el->addWidget(emptySub);
  el->addWidget(genNow_, 0, Qt::AlignCenter);
  el->addStretch(1);
  body_->addWidget(emptyPage_);

  // A failed load: the rows are not known, so neither the empty state nor
  // rows from before show; the reload button tries again.
  errorPage_ = new QWidget(body_);
  errorPage_->setObjectName(QStringLiteral("loadErrorState"));
  auto* xl = new QVBoxLayout(errorPage_);
  xl->addStretch(1);
  auto* errorIcon = new QLabel(errorPage_);
  errorIcon->setPixmap(Icons::pixmap(QStringLiteral("error_outline"), AppTheme::danger(), 56));
  xl->addWidget(errorIcon, 0, Qt::AlignCenter);
  loadError_ = label(errorPage_, "errorText");
  loadError_->setObjectName(QStringLiteral("loadError"));
  loadError_->setAlignment(Qt::AlignCenter);
  loadError_->setWordWrap(true);
  xl->addWidget(loadError_);
  xl->addStretch(1);
  body_->addWidget(errorPage_);

  table_ = ptable::makeTable(body_, QStringLiteral("cuotasTable"), model_, 56);
  cells_ = ptable::cellsOf(table_);
  // The first text of each button is the id that activated() compares, so it must stay the same
  // here, in the cards below and there. The status chip reports through the same callback with the
  // id "status".
  cells_->setButtons({{QStringLiteral("edit"), QStringLiteral("edit"), AppTheme::editAction(),
                       QStringLiteral("Modificar Cuota")},
                      {QStringLiteral("print"), QStringLiteral("print"), AppTheme::printAction(),
                       QStringLiteral("Imprimir Recibo / Comprobante")},
                      {QStringLiteral("delete"), QStringLiteral("delete"), AppTheme::deleteAction(),
                       QStringLiteral("Eliminar Cuota")}});
  cells_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  body_->addWidget(table_);

  // The cards read the same model as the table, so a row number means the same instalment in both
  // and activated() need not know which view was clicked.
  cards_ = ptable::makeCards(body_, QStringLiteral("cuotasCards"), cuotastable::cardLook());
  cards_->setModel(model_);
  cardDelegate_ = ptable::cardsOf(cards_);
  cardDelegate_->setButtons(
      {{QStringLiteral("edit"), QStringLiteral("edit"), AppTheme::editAction(), QString()},
       {QStringLiteral("print"), QStringLiteral("print"), AppTheme::printAction(), QString()},
       {QStringLiteral("delete"), QStringLiteral("delete"), AppTheme::deleteAction(), QString()}});
  cardDelegate_->setActivated([this](int row, const QString& id, const QPoint&) { activated(row, id); });
  body_->addWidget(cards_);
  root->addWidget(body_, 1);

  emptyTitle->setText(_tr("noInstTitle"));
  emptySub->setText(_tr("noInstSub"));
  genNow_->setText(_tr("genNow"));
  redrawHeader();
  redraw();
}

// Writes everything that depends on the operation, the language or the window's width, but nothing
// that depends on the rows; those figures belong to redraw(). It can be run again at any time
// after buildUi() has created the widgets.
void OperacionCuotasDialog::redrawHeader() {
  auto money = [this](double v) { return cuotastable::money(context_, v); };
  setTitle(_tr("title") + QStringLiteral(" #") + QString::number(_codigoCon()));
  subtitle_->setText(_tr("subtitle"));
  clientName_->setText(oprow::text(operacion_, {"clientName"}, QStringLiteral("Cliente General")));
  QString line = QStringLiteral("Doc: ") + oprow::text(operacion_, {"clientDoc"}, QStringLiteral("S/D"));
  const QString phone = oprow::text(operacion_, {"clientPhone"});
  // Without a phone the separator goes too: the line is then "Doc: S/D" when the document is
  // missing as well.
  if (!phone.isEmpty()) line += QStringLiteral(" | Tel: ") + phone;
  clientLine_->setText(line);
  const QString tipoOpe = oprow::text(operacion_, {"TipoOpe"}, QStringLiteral("Venta"));
  const QString tipoVen = oprow::text(operacion_, {"TipoVen"}, QStringLiteral("Cuotas"));
  auto chip = [](const QString& text, const QColor& fg, const QColor& bg) {
    // The text is escaped because the currency comes from the record and lands in a rich-text
    // label. The three-string form of arg() fills all places in one pass, so a "%1" inside the
    // text is not replaced again.
    return QStringLiteral(
               "<span style=\"background:%1; color:%2; font-weight:600;\">&nbsp;%3&nbsp;</span>&nbsp; ")
        .arg(bg.name(), fg.name(), text.toHtmlEscaped());
  };
  const bool venta = tipoOpe == QLatin1String("Venta");
  tags_->setText(chip(tipoOpe == QLatin1String("Alquiler") ? _tr("rental") : _tr("sale"),
                      venta ? AppTheme::saleTagText() : AppTheme::rentalTagText(),
                      venta ? AppTheme::saleTagFill() : AppTheme::rentalTagFill()) +
                 chip(tipoVen == QLatin1String("Cuotas") ? _tr("inst") : _tr("cash"), AppTheme::planTagText(),
                      AppTheme::planTagFill()) +
                 chip(oprow::text(operacion_, {"Moneda"}, QStringLiteral("USD")), AppTheme::neutralTagText(),
                      AppTheme::neutralFill()));
  const QString fecha = oprow::text(operacion_, {"Fecha"});
  const double valor = oprow::number(operacion_, {"ValorOpe"}, 0);
  const QString cantidad = QString::number(oprow::integer(operacion_, {"CantidadC"}, 1));
  const double monto = oprow::number(operacion_, {"MontoCuota"}, 0);
  // The narrow header uses shorter wording for the same figures: "12 c. x" and the amount where
  // the wide one in Spanish says "12 cuotas de" and the amount.
  if (!mobile_) {
    dateLine_->setText(_tr("opDate") + QStringLiteral(": ") + fecha);
    totalLine_->setText(_tr("totalOp") + QStringLiteral(": ") + money(valor));
    agreedLine_->setText(_tr("agreed") + QStringLiteral(": ") + cantidad + QLatin1Char(' ') + _tr("instsOf") +
                         QLatin1Char(' ') + money(monto));
  } else {
    dateLine_->setText(_tr("date") + QStringLiteral(": ") + fecha);
    totalLine_->setText(QStringLiteral("Total: ") + money(valor));
    agreedLine_->setText(_tr("agreed") + QStringLiteral(": ") + cantidad + QStringLiteral(" c. x ") +
                         money(monto));
  }
  findChild<QLabel*>(QStringLiteral("totalCountLabel"))->setText(_tr("totalInst"));
  findChild<QLabel*>(QStringLiteral("totalAmountLabel"))->setText(_tr("totalInstAmt"));
  findChild<QLabel*>(QStringLiteral("totalPaidLabel"))->setText(_tr("totalCollected"));
  findChild<QLabel*>(QStringLiteral("totalPendingLabel"))->setText(_tr("pendingBal"));
  // Taking the boxes out first keeps each of them in the grid once. removeWidget() neither deletes
  // nor hides a box, so it can be added again right away.
  for (QWidget* b : badgeBoxes_) badges_->removeWidget(b);
  for (int i = 0; i < badgeBoxes_.size(); ++i) {
    // Two by two on a phone, where the fourth box (i = 3) goes to row 1, column 1; otherwise all
    // in one row, where it goes to column 3.
    if (mobile_)
      badges_->addWidget(badgeBoxes_[i], i / 2, i % 2);
    else
      badges_->addWidget(badgeBoxes_[i], 0, i);
  }
  newButton_->setText(_tr("newInst"));
  genButton_->setText(_tr("genInst"));
  delAllButton_->setText(_tr("delAll"));
}

// Brings totals, page and buttons in line with the rows and the load flags. It reads state and
// changes none of it, so it may be called after any change.
void OperacionCuotasDialog::redraw() {
  const CuotaRules::Totals t = CuotaRules::totals(rows());
  totalCount_->setText(QString::number(rows().size()));
  totalAmount_->setText(cuotastable::money(context_, t.total));
  totalPaid_->setText(cuotastable::money(context_, t.pagado));
  totalPending_->setText(cuotastable::money(context_, t.pendiente));
  // The order of the tests matters. A retry after a failure has both flags set, since loadFailed_
  // is cleared only by a successful load, and must show as loading. A failed first load has no
  // rows either, and must not pass for an operation without instalments.
  QWidget* page = _isLoading                ? loadingPage_
                  : loadFailed_             ? errorPage_
                  : model_->rowCount() == 0 ? emptyPage_
                                            : (mobile_ ? static_cast<QWidget*>(cards_) : table_);
  if (body_->currentWidget() != page) body_->setCurrentWidget(page);
  updateActions();
}

// A count and not a flag, because work can overlap: with a write and a load running it is 2, and
// the first to end leaves the dialog busy. Every changeBusy(1) therefore needs one changeBusy(-1),
// on success and on failure alike.
void OperacionCuotasDialog::changeBusy(int delta) {
  busy_ += delta;
  setBusy(busy_ > 0);
}

void OperacionCuotasDialog::updateActions() {
  // New plans and new instalments are worked out from the loaded rows, so they wait until these
  // are known and no write is running. The reload button is left out on purpose here: after a
  // failure it is the way back.
  const bool usable = busy_ == 0 && !loadFailed_ && !_isLoading;
  genButton_->setEnabled(usable);
  genNow_->setEnabled(usable);
  newButton_->setEnabled(usable);
  delAllButton_->setEnabled(usable);
  delAllButton_->setVisible(!rows().isEmpty());
}

void OperacionCuotasDialog::resizeEvent(QResizeEvent* event) { ModalDialog::resizeEvent(event); }

// ---------------------------------------------------------------- load

void OperacionCuotasDialog::_loadCuotas() { loadCuotas({}); }

// Reads the instalments again and then calls `after`, if given, with whether this read succeeded.
// The rows already in the model stay there until the new ones arrive, hidden behind the loading
// page.
void OperacionCuotasDialog::loadCuotas(std::function<void(bool)> after) {
  // Numbers the loads so that a late answer cannot overwrite a newer one: if load 4 answers after
  // load 5 has started, 4 no longer equals loadSerial_ and its rows are dropped.
  const quint64 serial = ++loadSerial_;
  _isLoading = true;
  changeBusy(1);
  redraw();
  ui::on(this, DatabaseHelper::instance().getCuotasByCodigoCon(_codigoCon()))
      .then([this, serial, after](const db::Rows& rows) {
        // Outside the serial test, because a superseded load has raised the count as well and must
        // give it back.
        changeBusy(-1);
        if (serial == loadSerial_) {  // else a newer load is under way
          loadFailed_ = false;
          _isLoading = false;
          // The day is read again before the rows go in, so the new statuses are judged against
          // the current date. refreshToday() is not needed, since setCuotas() and redraw() refresh
          // everything anyway.
          today_ = clock_();
          context_.today = today_;
          setCuotas(rows);
          redraw();
          emit loadFinished();
        }
        // Runs for a superseded load too: the write waiting behind it is finished either way, and
        // its listeners still have to be told.
        if (after) after(true);
      })
      .onFailed([this, serial, after](const std::exception& e) {
        changeBusy(-1);
        if (serial == loadSerial_) {
          // The model keeps its former rows, but redraw() puts the error page in front of them and
          // updateActions() blocks the actions that would rely on them.
          loadFailed_ = true;
          _isLoading = false;
          const QString text = QStringLiteral("Error al cargar las cuotas: ") + errorText(e);
          loadError_->setText(text);
          redraw();
          MessageBar::show(this, text, MessageBar::Failure);
          emit loadFinished();
        }
        if (after) after(false);
      });
}

// Ends a write that has already succeeded, which is why onChanged_ is called even when the reload
// fails. The success message waits for the new rows, so it appears together with the list it
// speaks of. doneKind carries a MessageBar::Kind as an int.
void OperacionCuotasDialog::reloadThenTell(const QString& done, int doneKind) {
  loadCuotas([this, done, doneKind](bool loaded) {
    if (onChanged_) onChanged_();
    // After a failed reload its error stays on the bar.
    if (loaded) MessageBar::show(this, done, MessageBar::Kind(doneKind));
    emit writeFinished();
  });
}

// ---------------------------------------------------------------- writes

void OperacionCuotasDialog::runWrite(QFuture<bool> write, After after, const QString& done, int doneKind,
                                     const QString& failurePrefix, const QString& noRow) {
  // Common path of the writes started in this dialog. The future tells whether a row was changed,
  // and each outcome ends in writeFinished. With After::Reloaded the success message, onChanged_
  // and the signal wait for the new rows; with After::Started they follow at once, while the
  // reload is still only begun.
  changeBusy(1);
  updateActions();
  ui::on(this, write)
      .then([this, after, done, doneKind, failurePrefix, noRow](bool changed) {
        changeBusy(-1);
        // The statement ran but met no row, for instance an instalment deleted elsewhere
        // meanwhile. The two texts then join into "Error al eliminar cuota: la cuota ya no
        // existe", and neither a reload nor onChanged_ follows.
        if (!changed) {
          MessageBar::show(this, failurePrefix + noRow, MessageBar::Failure);
          updateActions();
          emit writeFinished();
          return;
        }
        // The write has given back its busy count above; the reload takes one of its own.
        if (after == After::Reloaded) {
          reloadThenTell(done, doneKind);
          return;
        }
        MessageBar::show(this, done, MessageBar::Kind(doneKind));
        _loadCuotas();
        if (onChanged_) onChanged_();
        emit writeFinished();
      })
      .onFailed([this, failurePrefix](const std::exception& e) {
        changeBusy(-1);
        updateActions();
        MessageBar::show(this, failurePrefix + errorText(e), MessageBar::Failure);
        emit writeFinished();
      });
}

void OperacionCuotasDialog::_deleteCuota(const QVariantMap& row) {
  // Without a CuotaID there is no stored row to address; falling back to 0 would ask to delete an
  // id nobody chose.
  if (!oprow::first(row, {"CuotaID"}).isValid()) return;
  const qint64 id = oprow::integer(row, {"CuotaID"}, 0);
  const QString nro = oprow::text(row, {"NroCuota"}, QStringLiteral("1"));
  ConfirmDeleteDialog::askBlocking(
      this, QStringLiteral("¿Está seguro de que desea eliminar la cuota #") + nro + QLatin1Char('?'),
      [this, id, nro](bool yes) {
        if (!yes) return;
        // The delete reports how many rows it removed; 0 becomes false and so the "ya no existe"
        // message.
        runWrite(
            ui::offThread(DatabaseHelper::instance().deleteOpeCuota(id)).then([](int n) { return n > 0; }),
            After::Reloaded, QStringLiteral("Cuota #") + nro + QStringLiteral(" eliminada"),
            MessageBar::Standard, QStringLiteral("Error al eliminar cuota: "),
            QStringLiteral("la cuota ya no existe"));
      });
}

// The delete goes by the operation number and not by the ids of the rows shown, so it does not
// depend on the list being up to date.
void OperacionCuotasDialog::_deleteAllCuotas() {
  if (busy_ > 0 || loadFailed_) return;
  ConfirmDeleteDialog::askBlocking(
      this,
      QStringLiteral(
          "¿Está seguro de que desea eliminar todas las cuotas de esta operación? Esta acción no se puede "
          "deshacer."),
      [this](bool yes) {
        if (!yes) return;
        runWrite(ui::offThread(DatabaseHelper::instance().deleteAllCuotasByCodigoCon(_codigoCon()))
                     .then([](int n) { return n > 0; }),
                 After::Reloaded, QStringLiteral("Todas las cuotas han sido eliminadas"),
                 MessageBar::Standard, QStringLiteral("Error al eliminar las cuotas: "),
                 QStringLiteral("no había cuotas que eliminar"));
      },
      {QStringLiteral("Eliminar Todas las Cuotas"), QStringLiteral("Cancelar"),
       QStringLiteral("Eliminar Todo")});
}

// Collects the plan and writes nothing until it is accepted. open() returns at once, so everything
// that follows the choice happens in the finished handler.
void OperacionCuotasDialog::_showGenerarCuotasDialog() {
  if (busy_ > 0 || loadFailed_ || _isLoading) return;
  // The dialog is handed today_, which could be up to a minute old between two ticks of the timer.
  refreshToday();
  auto* dialog = new GenerarCuotasDialog(this, operacion_, rows(), today_);
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    if (result != QDialog::Accepted) return;
    const int count = dialog->count();
    const double amount = dialog->amount();
    const QDate base = dialog->baseDate(), first = dialog->firstDueDate();
    // With no rows there is nothing to replace, so the plan is simply inserted.
    const bool replace = dialog->replace() && !rows().isEmpty();
    // Only a replacement destroys payments, so only then are they counted. With 2 paid instalments
    // a second question names them; with 0 the plan is written straight away.
    const int paid = replace ? CuotaRules::paidCount(rows()) : 0;
    if (paid == 0) {
      writePlan(count, amount, base, first, replace);
      return;
    }
    ConfirmDeleteDialog::askBlocking(this,
                                     QStringLiteral("El plan actual tiene ") + QString::number(paid) +
                                         (paid == 1 ? QStringLiteral(" cuota pagada, que se eliminará")
                                                    : QStringLiteral(" cuotas pagadas, que se eliminarán")) +
                                         QStringLiteral(" con las demás. ¿Desea reemplazar el plan?"),
                                     [this, count, amount, base, first](bool yes) {
                                       // The callback holds copies of the plan's values and not
                                       // the dialog, which has already been closed when this
                                       // question is answered.
                                       if (yes) writePlan(count, amount, base, first, true);
                                     },
                                     {QStringLiteral("Reemplazar Plan de Cuotas"), QStringLiteral("Cancelar"),
                                      QStringLiteral("Reemplazar")});
  });
  dialog->open();
}

// Builds the whole plan first and hands it over in a single call, either in place of the present
// instalments or in addition to them.
void OperacionCuotasDialog::writePlan(int count, double amount, const QDate& base, const QDate& first,
                                      bool replace) {
  // A replacement starts again at 1, as the old numbers go with their rows. An added plan takes
  // its first number from the rows loaded, which is why the callers insist on a finished load.
  const qint64 firstNumber = replace ? 1 : CuotaRules::nextNumber(rows());
  const QList<QVariantMap> plan =
      CuotaRules::buildPlan(_codigoCon(), _codigoCli(), count, amount, base, first, firstNumber);
  DatabaseHelper& db = DatabaseHelper::instance();
  QFuture<void> written = replace ? db.replaceCuotas(_codigoCon(), plan) : db.insertBatchCuotas(plan);
  // These writes return no row count, so finishing without an exception counts as success. The
  // no-row branch of runWrite() cannot be reached from here and needs no text.
  runWrite(
      ui::offThread(written).then([] { return true; }), After::Reloaded,
      QStringLiteral("Se han generado ") + QString::number(count) + QStringLiteral(" cuotas exitosamente"),
      MessageBar::Teal, QStringLiteral("Error al generar cuotas: "), QString());
}

// The status chip works both ways: a paid instalment gets the question that undoes the payment,
// any other the form that records one. Both keep only id and number for the handler, not the row.
void OperacionCuotasDialog::_toggleCuotaPagoStatus(const QVariantMap& row) {
  const qint64 id = oprow::integer(row, {"CuotaID"}, 0);
  const QString nro = QString::number(oprow::integer(row, {"NroCuota"}, 1));
  if (CuotaRules::isPaid(row)) {
    auto* dialog = new RevertirPagoDialog(this, row);
    connect(dialog, &QDialog::finished, this, [this, id, nro](int result) {
      if (result != QDialog::Accepted) return;
      // Date, method and voucher number are cleared together, so no trace of the payment stays
      // behind in one of them. The map holds no amount or due date, so values from the screen,
      // perhaps outdated, are not written back.
      const QVariantMap m{{"CuotaID", id},
                          {"FechaPay", QVariant()},
                          {"MetodoPago", QVariant()},
                          {"NroComprobante", QVariant()}};
      runWrite(ui::offThread(DatabaseHelper::instance().updateOpeCuota(m)).then([](int n) { return n > 0; }),
               After::Started, QStringLiteral("Cuota #") + nro + QStringLiteral(" marcada como Pendiente"),
               MessageBar::Warning, QStringLiteral("Error al actualizar cuota: "),
               QStringLiteral("la cuota ya no existe"));
    });
    dialog->open();
    return;
  }
  // Brings the day up to date before it is handed to the payment form.
  refreshToday();
  auto* dialog = new PagoCuotaDialog(this, oprow::integer(row, {"NroCuota"}, 1), today_);
  connect(dialog, &QDialog::finished, this, [this, dialog, id, nro](int result) {
    if (result != QDialog::Accepted) return;
    const QString metodo = dialog->metodo();
    // Carries the same three payment columns that undoing a payment clears; a column added to one
    // map belongs in the other as well.
    const QVariantMap m{{"CuotaID", id},
                        {"FechaPay", dialog->fechaPago()},
                        {"MetodoPago", metodo},
                        {"NroComprobante", dialog->comprobante()}};
    runWrite(ui::offThread(DatabaseHelper::instance().updateOpeCuota(m)).then([](int n) { return n > 0; }),
             After::Started,
             QStringLiteral("Pago registrado para la Cuota #") + nro + QStringLiteral(" (") + metodo +
                 QLatin1Char(')'),
             MessageBar::Success, QStringLiteral("Error al registrar pago: "),
             QStringLiteral("la cuota ya no existe"));
  });
  dialog->open();
}

// Without a row the form makes a new instalment, with one it edits that row. Only the new one is
// checked here, because an edit comes through activated(), which has already refused it while work
// is running.
void OperacionCuotasDialog::_showCuotaFormDialog(const std::optional<QVariantMap>& cuota) {
  if (!cuota && (busy_ > 0 || loadFailed_ || _isLoading)) return;
  refreshToday();
  auto* dialog = new CuotaFormDialog(this, operacion_, rows(), cuota, today_);
  const bool editing = cuota.has_value();
  connect(dialog, &QDialog::finished, this, [this, editing](int result) {
    if (result != QDialog::Accepted) return;
    // Nothing is written here, so the form has to have stored the instalment before it accepts.
    // What is left is the common ending: reload, onChanged_, message, signal.
    reloadThenTell(editing ? QStringLiteral("Cuota actualizada") : QStringLiteral("Cuota guardada con éxito"),
                   MessageBar::Teal);
  });
  dialog->open();
}

void OperacionCuotasDialog::_printRecibo(const QVariantMap& row) {
  // The receipt gets its total from the same rule as context_.shown, so both speak of the same
  // number of instalments, whatever CantidadC says.
  ReciboCuotaPdfGenerator::generateAndPrintRecibo(this, row, operacion_, int(CuotaRules::shownCount(rows())));
}

// ---------------------------------------------------------------- rows

QWidget* OperacionCuotasDialog::bodyViewport() const {
  // Gives the table's viewport also while the loading, empty or error page is in front.
  return body_->currentWidget() == cards_ ? cards_->viewport() : table_->viewport();
}

// In the table the chip lies in the Estado column and the other buttons in Opciones, so both
// columns are passed. The page in front decides whether table or card geometry applies.
QRect OperacionCuotasDialog::buttonRect(int row, const QString& id) const {
  return ptable::rowButtonRect(body_->currentWidget(), row, id, cuotastable::Opciones,
                               QStringLiteral("status"), cuotastable::Estado);
}

// Single entry for the clicks of both views, told apart by the button's id; an unknown id does
// nothing.
void OperacionCuotasDialog::activated(int row, const QString& id) {
  if (row < 0 || row >= rows().size()) return;
  // A copy, because the row outlives this call in the dialogs it opens, while a load may replace
  // the list it came from.
  const QVariantMap cuota = rows().at(row);
  // While a write or a load runs the row on the screen may be about to
  // change (a payment being written, say): only its receipt can be asked for.
  if (busy_ > 0 && id != QLatin1String("print")) return;
  if (id == QLatin1String("status")) {
    _toggleCuotaPagoStatus(cuota);
  } else if (id == QLatin1String("edit")) {
    _showCuotaFormDialog(cuota);
  } else if (id == QLatin1String("print")) {
    _printRecibo(cuota);
  } else if (id == QLatin1String("delete")) {
    _deleteCuota(cuota);
  }
}
