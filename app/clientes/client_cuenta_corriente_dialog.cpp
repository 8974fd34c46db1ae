/*
 * Builds the statement window and keeps it in step with its loads. readStatement chains two
 * database reads; load takes their result, makes row sets and totals from it, hands the rows to
 * the two tab models and calls redraw. redraw turns the current state into widgets and runs when a
 * load starts or succeeds, when the tab changes and when the window is resized. It also creates
 * the table or card view of a tab on demand, both fed by that tab's model. loadSeq_ numbers the
 * loads, so that the late result of an older one is dropped.
 */
#include "clientes/client_cuenta_corriente_dialog.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "clientes/factura_pdf.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "operaciones/recibo_cuota_pdf_generator.h"
#include "utils/packed_rows.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/painted_table/table_delegates.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

namespace {

// The exception's bytes are read as UTF-8, so accented letters in a message reach the log intact.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

ClientCuentaCorrienteDialog::ClientCuentaCorrienteDialog(QWidget* parent, const Client& client)
    : ModalDialog(parent, ClosesOnOutsideClick), client_(client) {
  // The reads run while the dialog is being built.
  QFuture<Loaded> firstLoad = readStatement();
  setObjectName(QStringLiteral("cuentaCorrienteDialog"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  const QString title = l.pick("Cuenta Corriente", "Current Account", "Conta Corrente") +
                        QStringLiteral(": ") + client_.nombreap;
  setWindowTitle(title);
  contentLayout()->setSpacing(12);

  // Title bar.
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("cuentaBar"));
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(16, 10, 8, 10);
  auto* texts = new QVBoxLayout;
  auto* titleLabel = new QLabel(title, bar);
  titleLabel->setObjectName(QStringLiteral("cuentaTitle"));
  // Plain text keeps a name that contains markup characters from being rendered as rich text; the
  // subtitle does the same for the document and phone.
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setWordWrap(true);  // a long name on a narrow window takes a second line, not cut
  titleLabel->setProperty("role", "barTitle");
  auto* subtitle = new QLabel(QStringLiteral("Doc: ") + client_.nrodocumento + QStringLiteral(" | Tel: ") +
                                  (client_.telefono.isEmpty() ? QStringLiteral("S/D") : client_.telefono),
                              bar);
  subtitle->setObjectName(QStringLiteral("cuentaSubtitle"));
  subtitle->setTextFormat(Qt::PlainText);
  subtitle->setWordWrap(true);
  texts->addWidget(titleLabel);
  texts->addWidget(subtitle);
  bl->addLayout(texts, 1);
  // The buttons differ just in name, icon and tooltip; the icon is tinted with the colour meant
  // for drawing on the bar.
  auto barButton = [bar](const QString& name, const QString& icon, const QString& tooltip) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, AppTheme::onPrimary()));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    return b;
  };
  auto* refresh =
      barButton(QStringLiteral("refreshButton"), QStringLiteral("refresh"), QStringLiteral("Actualizar"));
  auto* close = barButton(QStringLiteral("closeButton"), QStringLiteral("close"), QStringLiteral("Cerrar"));
  bl->addWidget(refresh);
  bl->addWidget(close);
  connect(refresh, &QToolButton::clicked, this, &ClientCuentaCorrienteDialog::_loadCuentaCorriente);
  connect(close, &QToolButton::clicked, this, &ModalDialog::reject);
  contentLayout()->addWidget(bar);

  // The order of the pages matters: redraw shows index 0, the progress indicator, while loading
  // and index 1, the content, afterwards.
  page_ = new QStackedWidget(this);
  page_->addWidget(reflist::loadingPage(page_));
  auto* content = new QWidget(page_);
  auto* cl = new QVBoxLayout(content);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(12);
  // Must exist before the summaryCard calls below, which create their cards as its children.
  cardsRow_ = new QWidget(content);
  auto* cards = new QBoxLayout(QBoxLayout::LeftToRight, cardsRow_);
  // Room for the cards' shadows, around the row and between the cards.
  const QMargins room = AppTheme::cardShadowRoom();
  cards->setContentsMargins(room);
  cards->setSpacing(room.left() + room.right());
  cards->addWidget(
      summaryCard(QStringLiteral("billedCard"), QStringLiteral("receipt_long"), &billedLines_, &billedTitle_),
      1);
  cards->addWidget(
      summaryCard(QStringLiteral("paidCard"), QStringLiteral("check_circle"), &paidLines_, &paidTitle_), 1);
  cards->addWidget(summaryCard(QStringLiteral("pendingCard"), QStringLiteral("account_balance_wallet"),
                               &pendingLines_, &pendingTitle_),
                   1);
  // The title pointers are filled by the summaryCard calls above, so the texts can be set from
  // here on.
  billedTitle_->setText(
      l.pick("Total Facturado / Pactado", "Total Billed / Agreed", "Total Faturado / Acordado"));
  paidTitle_->setText(l.pick("Total Pagado / Recibos", "Total Paid / Receipts", "Total Pago / Recibos"));
  pendingTitle_->setText(l.pick("Saldo Pendiente", "Pending Balance", "Saldo Pendente"));
  cl->addWidget(cardsRow_);

  tabs_ = new QTabWidget(content);
  tabs_->setObjectName(QStringLiteral("cuentaTabs"));
  // Invoices must stay at index 0 and instalments at index 1: redraw, buttonRect and bodyViewport
  // tell the tabs apart by these positions.
  tabs_->addTab(buildTab(facturasTab_, cuenta::Rows::Facturas),
                Icons::icon(QStringLiteral("receipt_long"), AppTheme::primary()), QString());
  tabs_->addTab(buildTab(cuotasTab_, cuenta::Rows::Cuotas),
                Icons::icon(QStringLiteral("payments"), AppTheme::primary()), QString());
  // Connected after both tabs are in place. Adding the first tab already changes the current
  // index, and redraw would then reach into an instalments tab whose model and stack are still
  // null.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { redraw(); });
  cl->addWidget(tabs_, 1);
  page_->addWidget(content);
  contentLayout()->addWidget(page_, 1);

  // A resize can move the window into another size class, so besides the new size it needs a
  // redraw, which swaps tables for cards or back and restacks the summary cards.
  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::resized, this, [this] {
    fitToWindow();
    redraw();
  });
  // Comes last because load calls redraw at once, and redraw uses the pages, the labels and both
  // tabs built above.
  load(std::move(firstLoad));
}

// Hands the two labels back through the pointers given, which the dialog keeps as members. Other
// methods rely on the structure built here: compactCards expects the icon as item 0 of the card's
// layout and the text box as item 1, and redraw finds the icon by the card's name plus "Icon".
QWidget* ClientCuentaCorrienteDialog::summaryCard(const QString& name, const QString& icon, QLabel** lines,
                                                  QLabel** title) {
  auto* card = new QFrame(cardsRow_);
  card->setObjectName(name);
  AppTheme::makeCard(card);
  auto* l = new QHBoxLayout(card);
  l->setContentsMargins(14, 12, 14, 12);
  auto* iconLabel = new QLabel(card);
  iconLabel->setObjectName(name + QStringLiteral("Icon"));
  // Just the icon's name is kept here; redraw paints the pixmap once it knows the card's colour,
  // which for the pending card depends on the totals.
  iconLabel->setProperty("icon", icon);
  l->addWidget(iconLabel, 0, Qt::AlignTop);
  // The title over the amounts; on a mobile-size window beside them (see compactCards).
  auto* v = new QBoxLayout(QBoxLayout::TopToBottom);
  *title = new QLabel(card);
  (*title)->setWordWrap(true);
  (*title)->setProperty("role", "summaryCaption");
  *lines = new QLabel(card);
  (*lines)->setObjectName(name + QStringLiteral("Lines"));
  (*lines)->setTextFormat(Qt::PlainText);
  v->addWidget(*title);
  v->addWidget(*lines);
  // This stretch is item 2 of the box, after title and amounts. compactCards turns it off and on
  // by that index, so a widget inserted before it would shift the meaning of those calls.
  v->addStretch(1);
  l->addLayout(v, 1);
  return card;
}

// Stacked on a mobile-size window, the three cards stay low, to leave the
// height to the list: each a single band, its title at the left and the
// amounts at the right, with closer margins.
void ClientCuentaCorrienteDialog::compactCards(bool compact) {
  for (QLabel* lines : {billedLines_, paidLines_, pendingLines_}) {
    // The amounts label was created as a child of its card, so the card is reached through it and
    // needs no member of its own.
    QWidget* card = lines->parentWidget();
    card->layout()->setContentsMargins(14, compact ? 8 : 12, 14, compact ? 8 : 12);
    // The cast holds because summaryCard puts a QBoxLayout at this position; another kind of
    // layout there would break it.
    auto* box = static_cast<QBoxLayout*>(card->layout()->itemAt(1)->layout());
    box->setDirection(compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box->setSpacing(compact ? 12 : 4);
    box->setStretch(0, compact ? 1 : 0);  // the title takes the width the amounts leave
    box->setStretch(2, compact ? 0 : 1);  // the amounts under it at the top of the card
    lines->setAlignment(compact ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
    // The icon follows the text: centred on the single band, at the top when title and amounts are
    // stacked.
    static_cast<QBoxLayout*>(card->layout())
        ->setAlignment(card->layout()->itemAt(0)->widget(), compact ? Qt::AlignVCenter : Qt::AlignTop);
  }
}

// Makes the stack, the model and the empty label, but no view. The model belongs to the dialog
// rather than to a view, so it can take rows before any view exists and serve both the table and
// the cards.
QWidget* ClientCuentaCorrienteDialog::buildTab(Tab& tab, cuenta::Rows::Kind kind) {
  const bool facturas = kind == cuenta::Rows::Facturas;
  tab.kind = kind;
  tab.stack = new QStackedWidget(this);
  tab.model = cuentatable::makeModel(kind, this);
  tab.empty = new QLabel(facturas ? QStringLiteral("Este cliente no posee facturas registradas.")
                                  : QStringLiteral("Este cliente no posee cuotas ni recibos registrados."),
                         tab.stack);
  tab.empty->setObjectName(facturas ? QStringLiteral("facturasEmpty") : QStringLiteral("cuotasEmpty"));
  tab.empty->setAlignment(Qt::AlignCenter);
  tab.empty->setProperty("role", "emptyText");
  tab.stack->addWidget(tab.empty);
  return tab.stack;
}

// Called by redraw on each pass in which this tab is current on a wider window, so it returns at
// once when the table is already there. The table gets its model here and keeps it, unlike the
// cards.
void ClientCuentaCorrienteDialog::buildTable(Tab& tab) {
  if (tab.table) return;
  const bool facturas = tab.kind == cuenta::Rows::Facturas;
  tab.table = ptable::makeTable(
      tab.stack, facturas ? QStringLiteral("facturasTable") : QStringLiteral("cuotasTable"), tab.model, 50);
  tab.table->horizontalHeader()->setSectionsClickable(false);
  ptable::CellDelegate* cells = ptable::cellsOf(tab.table);
  cells->setButtons(cuentatable::printButton(tab.kind));
  // The row clicked is passed to print, which checks it against the row set held at that moment
  // and not the one present when the table was made.
  cells->setActivated([this, facturas](int row, const QString&, const QPoint&) { print(facturas, row); });
  tab.stack->addWidget(tab.table);
}

// The counterpart of buildTable for narrow windows, also made once. No model is given to the view
// here; redraw attaches it when the cards are the widget shown.
void ClientCuentaCorrienteDialog::buildCards(Tab& tab) {
  if (tab.cards) return;
  const bool facturas = tab.kind == cuenta::Rows::Facturas;
  tab.cards =
      ptable::makeCards(tab.stack, facturas ? QStringLiteral("facturasCards") : QStringLiteral("cuotasCards"),
                        cuentatable::cardLook());
  ptable::CardDelegate* cards = ptable::cardsOf(tab.cards);
  cards->setButtons(cuentatable::printButton(tab.kind));
  cards->setActivated([this, facturas](int row, const QString&, const QPoint&) { print(facturas, row); });
  tab.stack->addWidget(tab.cards);
}

// Fixes the size to at most 1180 wide and nine tenths of the window's height, less if the side
// margins demand it. A desktop-class window of 1920 by 1000 gives 1180 by 900; one of 600 by 800
// below that class gives 584 by 720. The height margin decides just on low windows: at 300 high on
// desktop, 260 wins over 270.
void ClientCuentaCorrienteDialog::fitToWindow() {
  const ResponsiveContext rc = ResponsiveContext::of(this);
  const int sideX = rc.isDesktop() ? 28 : 8;
  const int sideY = rc.isDesktop() ? 20 : 10;
  setFixedSize(std::min(1180, rc.screenWidth() - 2 * sideX),
               std::min(int(rc.screenHeight() * 0.9), rc.screenHeight() - 2 * sideY));
}

void ClientCuentaCorrienteDialog::showEvent(QShowEvent* event) {
  // Sized before the base class handles the event, so that it already works with the final size.
  fitToWindow();
  ModalDialog::showEvent(event);
}

// Can be called at any time after construction and as often as needed: it derives everything from
// the members and skips views, colours and models that are already right. During a reload the
// totals and counts are still those of the last successful load.
void ClientCuentaCorrienteDialog::redraw() {
  page_->setCurrentIndex(_isLoading ? 0 : 1);
  const AppLocalizations& l = AppLocalizations::of(parentWidget());
  const bool mobile = ResponsiveContext::of(this).isMobile();
  static_cast<QBoxLayout*>(cardsRow_->layout())
      ->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  compactCards(mobile);

  const QColor primary = AppTheme::primary();
  // The pending card turns to the danger colour as soon as something is pending; otherwise it
  // takes the account colour.
  const QColor pendingColor = totals_.anyPending() ? AppTheme::danger() : AppTheme::accountAction();
  struct CardText {
    QLabel* lines;
    const QMap<QString, double>& map;
    QColor color;
    const char* name;
  } const cards[] = {{billedLines_, totals_.total, primary, "billedCard"},
                     {paidLines_, totals_.paid, AppTheme::success(), "paidCard"},
                     {pendingLines_, totals_.pending, pendingColor, "pendingCard"}};
  for (const CardText& c : cards) {
    // formatTotals separates its parts with " | "; each part gets a line of its own, so "A | B" is
    // shown as two lines. cardLines splits on the same line break to get them back.
    c.lines->setText(
        cuenta::formatTotals(totals_, c.map).split(QStringLiteral(" | ")).join(QLatin1Char('\n')));
    // The text above is set on each pass, the styling just when the colour changes. On the first
    // pass the property is missing and yields an invalid colour, which differs from the card's, so
    // label and icon are both styled.
    if (c.lines->property("shownColor").value<QColor>() == c.color) continue;  // its colour stands
    c.lines->setProperty("shownColor", c.color);
    AppTheme::setText(c.lines, {12, QFont::Bold, c.color});
    if (auto* icon = findChild<QLabel*>(QLatin1String(c.name) + QStringLiteral("Icon")))
      icon->setPixmap(Icons::pixmap(icon->property("icon").toString(), c.color, 28));
  }

  tabs_->setTabText(0, QStringLiteral("Facturas (") + QString::number(_facturas->size()) + QLatin1Char(')'));
  tabs_->setTabText(1, l.pick("Cuotas / Recibos", "Installments / Receipts", "Parcelas / Recibos") +
                           QStringLiteral(" (") + QString::number(_cuotas->size()) + QLatin1Char(')'));
  for (Tab* tab : {&facturasTab_, &cuotasTab_}) {
    // Only the shown tab needs its view (the table, or the cards on a narrow
    // window); the other makes its own when it is first shown. While a load
    // runs the page is hidden behind the indicator: the view is made and
    // styled meanwhile, ready for the rows.
    const bool facturas = tab == &facturasTab_;
    const bool current = tabs_->currentIndex() == (facturas ? 0 : 1);
    // Counts as having rows while loading, which is what lets the view be built before the rows
    // arrive.
    const bool rows = tab->model->rowCount() > 0 || _isLoading;
    if (rows && current) mobile ? buildCards(*tab) : buildTable(*tab);
    // Null when this tab has not yet made the view for the present window class. The empty label
    // then stands in for it until the tab is selected, which triggers a redraw that builds the
    // view.
    QWidget* view = mobile ? static_cast<QWidget*>(tab->cards) : static_cast<QWidget*>(tab->table);
    QWidget* shown = rows && view ? view : static_cast<QWidget*>(tab->empty);
    if (tab->cards) {
      // The cards hold the model just while they are the widget shown. When the table or the empty
      // label takes over they are detached, so changes to the rows no longer reach the hidden
      // list.
      QAbstractItemModel* cardModel = shown == tab->cards ? tab->model : nullptr;
      if (tab->cards->model() != cardModel) tab->cards->setModel(cardModel);
    }
    if (tab->stack->currentWidget() != shown) tab->stack->setCurrentWidget(shown);
  }
}

// Reads the label itself, so the answer is what the user sees, even during a reload. A name other
// than the billed or paid card's falls through to the pending card.
QStringList ClientCuentaCorrienteDialog::cardLines(const QString& card) const {
  const QLabel* lines = card == QLatin1String("billedCard") ? billedLines_
                        : card == QLatin1String("paidCard") ? paidLines_
                                                            : pendingLines_;
  return lines->text().split(QLatin1Char('\n'));
}

QRect ClientCuentaCorrienteDialog::buttonRect(int tab, int row) const {
  // None while the tab shows no rows (or has not been shown yet).
  const Tab& t = tab == 0 ? facturasTab_ : cuotasTab_;
  // The stack's current widget is passed whatever it is: table, cards or empty label. Tab 0 means
  // the invoices, any other number the instalments.
  return ptable::rowButtonRect(t.stack->currentWidget(), row, QStringLiteral("print"), cuentatable::Imprimir);
}

// Gives the widget in whose coordinates the rows are painted. Table and cards draw on their
// viewport, not on the view itself; with the empty label showing, the label is returned.
QWidget* ClientCuentaCorrienteDialog::bodyViewport(int tab) const {
  const Tab& t = tab == 0 ? facturasTab_ : cuotasTab_;
  if (t.cards && t.stack->currentWidget() == t.cards) return t.cards->viewport();
  if (t.table && t.stack->currentWidget() == t.table) return t.table->viewport();
  return t.stack->currentWidget();
}

QFuture<ClientCuentaCorrienteDialog::Loaded> ClientCuentaCorrienteDialog::readStatement() const {
  // Copied out as a plain number, so the continuations below do not touch the dialog, which may be
  // closed before the reads end. A client without an id is looked up as 0.
  const qint64 id = client_.id.value_or(0);
  using Packed = std::shared_ptr<const PackedRows>;
  // The instalments are read once the invoices are.
  return ui::offThread(DatabaseHelper::instance().getFacturaRowsByClientId(id))
      .then([id](const Packed& facturas) {
        // The second read starts inside the first one's continuation, which makes a future within
        // a future; unwrap flattens it to one. Capturing the invoices keeps their rows alive until
        // the instalments join them.
        return ui::offThread(DatabaseHelper::instance().getOpeCuotaRowsByClientId(id))
            .then([facturas](const Packed& cuotas) {
              return Loaded{facturas, cuotas};
            })
            .future();
      })
      .unwrap();
}

// Starts a fresh pair of reads even when others are still running; the sequence number in load
// settles which of them is shown.
void ClientCuentaCorrienteDialog::_loadCuentaCorriente() { load(readStatement()); }

void ClientCuentaCorrienteDialog::load(QFuture<Loaded> reads) {
  _isLoading = true;
  redraw();
  // Each load remembers its own number. If loads 2 and 3 overlap and 2 finishes last, it finds 3
  // in loadSeq_ and leaves the newer rows alone.
  const int seq = ++loadSeq_;
  ui::on(this, std::move(reads))
      .then([this, seq](const Loaded& loaded) {
        if (seq != loadSeq_) return;  // a newer load is running
        // Rows, totals and models are replaced together in one step on the interface thread, so
        // the cards, the tab counts and the lists describe the same load. print looks rows up in
        // these sets by the index of the row clicked, so they must match what the models show.
        _facturas = std::make_shared<const cuenta::Rows>(cuenta::Rows::Facturas, loaded.facturas);
        _cuotas = std::make_shared<const cuenta::Rows>(cuenta::Rows::Cuotas, loaded.cuotas);
        totals_ = cuenta::totalsOf(*_facturas, *_cuotas);
        facturasTab_.model->setRows(_facturas);
        cuotasTab_.model->setRows(_cuotas);
        // Cleared after the models have their rows and before redraw, which then picks the list or
        // the empty label by the real row count.
        _isLoading = false;
        redraw();
        emit loadFinished();
      })
      .onFailed([this, seq](const std::exception& e) {
        // Logged before the sequence check, so the failure of an outdated load leaves a trace too,
        // though it sends no signal.
        qWarning().noquote() << "Error al cargar la cuenta corriente:" << errorText(e);
        if (seq != loadSeq_) return;  // a newer load is running: it decides what shows
        // The progress indicator stays; the refresh button tries again.
        emit loadFinished();
      });
}

void ClientCuentaCorrienteDialog::print(bool facturas, int row) {
  const cuenta::Rows& rows = facturas ? *_facturas : *_cuotas;
  // The index comes from a view, so one outside the current rows is ignored rather than read.
  if (row < 0 || row >= rows.size()) return;
  const QVariantMap loaded = rows.map(row);
  if (facturas) {
    // The invoice is printed from its row alone, while the receipt below also needs the operation,
    // put together from the row and the client.
    FacturaPdfGenerator::generateAndPrintFactura(this, loaded);
    return;
  }
  const std::optional<qint64> count = rows.count(row);
  // The count is optional and 64 bits wide, the generator takes an optional int: a value is
  // narrowed, a missing one is passed on as missing.
  ReciboCuotaPdfGenerator::generateAndPrintRecibo(this, loaded, cuenta::reciboOperacion(loaded, client_),
                                                  count ? std::optional<int>(int(*count)) : std::nullopt);
}
