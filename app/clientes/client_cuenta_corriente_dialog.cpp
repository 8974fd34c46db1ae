#include "clientes/client_cuenta_corriente_dialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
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
#include "utils/record_fields.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/reference_list/reference_list_delegates.h"
#include "widgets/responsive_layout.h"

namespace {

constexpr int kSourceRowRole = Qt::UserRole + 1;  // what the painted buttons report
constexpr int kChipColorRole = Qt::UserRole + 2;
constexpr int kEstado = 4, kSaldo = 5, kPrint = 6;

const QColor kTeal = AppTheme::accountAction();
const QColor kAmber = AppTheme::amber();
const QColor kGreen = AppTheme::success();
const QColor kOrange = AppTheme::caution();
const QColor kRed = AppTheme::danger();

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QFont font(int px, int weight = QFont::Normal) {
  QFont f = QApplication::font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

}  // namespace

// The rows of one tab: invoices or instalments, with their texts, made for
// the cells that are painted.
class CuentaRowsModel : public QAbstractTableModel {
 public:
  CuentaRowsModel(bool facturas, QObject* parent) : QAbstractTableModel(parent), facturas_(facturas) {}

  void setRows(cuenta::Rows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    if (facturas_) {
      first_ = rows_.column("facturaid");
      second_ = rows_.column("fechafac");
      third_ = rows_.column("tipofac");
    } else {
      first_ = rows_.column("codigoCon");
      tipoOpe_ = rows_.column("tipoOpe");
      second_ = rows_.column("NroCuota");
      cantidad_ = rows_.column("cantidadC");
      third_ = rows_.column("FechaVen");
    }
    endResetModel();
  }
  const cuenta::Rows& rows() const { return rows_; }
  bool facturas() const { return facturas_; }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.size(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 7; }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const AppLocalizations& l = AppLocalizations::of();
    switch (section) {
      case 0:
        return facturas_ ? l.pick("Factura #", "Invoice #", "Fatura #")
                         : l.pick("Operación", "Operation", "Operação");
      case 1:
        return facturas_ ? l.pick("Fecha", "Date", "Data") : l.pick("Cuota", "Installment", "Parcela");
      case 2:
        return facturas_ ? l.pick("Tipo", "Type", "Tipo") : l.pick("Vencimiento", "Due Date", "Vencimento");
      case 3:
        return facturas_ ? QStringLiteral("Total") : l.pick("Monto", "Amount", "Valor");
      case kEstado:
        return l.pick("Estado / Pago", "Status / Payment", "Status / Pagamento");
      case kSaldo:
        return l.pick("Saldo", "Balance", "Saldo");
      case kPrint:
        return facturas_ ? QStringLiteral("PDF") : QStringLiteral("Recibo");
      default:
        return {};
    }
  }

  // The first and second texts of a row: "#7" and its date (invoice), or
  // "#5 (Venta)" and the instalment's "Cuota 2 / 3" (the count only when
  // the operation is known).
  QString firstText(int r) const {
    QString t = QLatin1Char('#') + rows_.text(r, first_);
    if (!facturas_) t += QStringLiteral(" (") + rows_.text(r, tipoOpe_) + QLatin1Char(')');
    return t;
  }
  QString cuotaText(int r, const QString& word) const {
    QString t = word + QLatin1Char(' ') + rows_.text(r, second_);
    if (const std::optional<qint64> n = cantidad(r)) t += QStringLiteral(" / ") + QString::number(*n);
    return t;
  }
  QString secondText(int r) const {
    return facturas_ ? rows_.text(r, second_) : cuotaText(r, QStringLiteral("Cuota"));
  }
  QString thirdText(int r) const { return rows_.text(r, third_); }
  QString chipText(int r) const {
    return rows_.paid(r) ? cuenta::paidChip(rows_.payDate(r), rows_.method(r))
                         : AppLocalizations::of().pick("Pendiente", "Pending", "Pendente");
  }
  QColor chipColor(int r) const {
    const bool paid = rows_.paid(r);
    return facturas_ ? (paid ? kTeal : kAmber) : (paid ? kGreen : kOrange);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const int r = index.row();
    if (role == kSourceRowRole) return r;
    if (role == kChipColorRole) return chipColor(r);
    if (role == Qt::ForegroundRole && index.column() == kSaldo)
      return QBrush(rows_.balance(r) > 0 ? kRed : kTeal);
    if (role == Qt::FontRole) return index.column() == 0 ? boldFont_ : plainFont_;
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
      case 0:
        return firstText(r);
      case 1:
        return secondText(r);
      case 2:
        return thirdText(r);
      case 3:
        return cuenta::formatAmount(rows_.currency(r), rows_.amount(r));
      case kEstado:
        return chipText(r);
      case kSaldo:
        return cuenta::formatAmount(rows_.currency(r), rows_.balance(r));
      default:
        return {};
    }
  }

 private:
  // The operation's instalment count, as a whole number, when it is known.
  std::optional<qint64> cantidad(int r) const {
    if (cantidad_ < 0) return std::nullopt;
    const QVariant v = rows_.value(r, cantidad_);
    if (!fields::isNumber(v)) return std::nullopt;
    return qint64(std::trunc(v.toDouble()));
  }

  bool facturas_;
  cuenta::Rows rows_;
  int first_ = -1, second_ = -1, third_ = -1, tipoOpe_ = -1, cantidad_ = -1;
  QFont plainFont_ = font(13), boldFont_ = font(13, QFont::Bold);
};

namespace {

// Paints a chip at the left of `area`; returns its width.
int paintChip(QPainter* p, const QRect& area, const QString& text, const QColor& color) {
  const QFont f = font(12, QFont::DemiBold);
  const QFontMetrics fm(f);
  const int w = std::min(area.width(), fm.horizontalAdvance(text) + 22);
  const QRect r(area.left(), area.center().y() - 11, w, 22);
  QPainterPath path;
  path.addRoundedRect(QRectF(r), 11, 11);
  QColor fill = color;
  fill.setAlpha(36);
  p->fillPath(path, fill);
  p->setFont(f);
  p->setPen(color.darker(115));
  p->drawText(r.adjusted(8, 0, -8, 0), Qt::AlignCenter, fm.elidedText(text, Qt::ElideRight, r.width() - 14));
  return w;
}

class ChipDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, opt.widget);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    paintChip(p, option.rect.adjusted(8, 0, -6, 0), index.data().toString(),
              index.data(kChipColorRole).value<QColor>());
    p->restore();
  }
};

// One card per row on narrow windows, with its print button at the top right.
class CuentaCardDelegate : public reflist::ButtonRowDelegate {
 public:
  CuentaCardDelegate(const CuentaRowsModel* model, QObject* parent)
      : ButtonRowDelegate(parent), model_(model) {}

  QRect card(const QRect& item) const { return item.adjusted(12, 5, -12, -5); }
  QRect buttonRect(const QRect& item, const QString& id) const override {
    const QRect c = card(item);
    return id == QLatin1String("print") ? QRect(c.right() - 46, c.top() + 8, 34, 34) : QRect();
  }
  // On a narrow card the payment line (an instalment's due date, payment
  // date and method) has a row of its own under the chip.
  static bool stacked(int cardWidth) { return cardWidth - 24 < 400; }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const int width = reflist::cardWidth(option);
    return QSize(width, stacked(card(QRect(0, 0, width, 150)).width()) ? 170 : 150);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int r = index.row();
    const cuenta::Rows& rows = model_->rows();
    const AppLocalizations& l = AppLocalizations::of();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect c = card(option.rect);
    QPainterPath path;
    path.addRoundedRect(QRectF(c), 10, 10);
    p->fillPath(path, Qt::white);
    p->setPen(AppTheme::neutralBorder());
    p->drawPath(path);
    const QRect inner = c.adjusted(12, 10, -12, -10);
    const bool facturas = model_->facturas();
    const QString badge = model_->firstText(r);
    const QString title = facturas ? model_->secondText(r) + QStringLiteral(" • ") + model_->thirdText(r)
                                   : model_->cuotaText(r, l.pick("Cuota", "Installment", "Parcela"));
    p->setFont(font(13, QFont::Bold));
    p->setPen(AppTheme::primary());
    p->drawText(QRect(inner.left(), inner.top(), inner.width() - 50, 20), Qt::AlignLeft | Qt::AlignVCenter,
                badge);
    p->setFont(font(13));
    p->setPen(AppTheme::text());
    p->drawText(QRect(inner.left(), inner.top() + 20, inner.width() - 50, 20),
                Qt::AlignLeft | Qt::AlignVCenter, title);
    const bool paid = rows.paid(r);
    const QString chip = paid ? l.pick("Pagado", "Paid", "Pago") : l.pick("Pendiente", "Pending", "Pendente");
    const int chipWidth = paintChip(p, QRect(inner.left(), inner.top() + 42, inner.width() / 2, 22), chip,
                                    model_->chipColor(r));
    QString line;
    const QString payDate = paid ? rows.payDate(r) : QString();
    const QString method = paid ? rows.method(r) : QString();
    if (facturas) {
      if (paid) line = payDate + (method.isEmpty() ? QString() : QStringLiteral(" • ") + method);
    } else {
      line = l.pick("Vencimiento", "Due Date", "Vencimento") + QStringLiteral(": ") + model_->thirdText(r);
      if (paid)
        line += QStringLiteral(" • Pagado: ") + payDate +
                (method.isEmpty() ? QString() : QStringLiteral(" (") + method + QLatin1Char(')'));
    }
    const QFont lineFont = font(11);
    p->setFont(lineFont);
    p->setPen(paid ? kTeal : AppTheme::mutedText());
    const bool ownRow = stacked(c.width());
    const QRect lineRect =
        ownRow ? QRect(inner.left(), inner.top() + 66, inner.width(), 18)
               : QRect(inner.left() + chipWidth + 8, inner.top() + 42, inner.width() - chipWidth - 8, 22);
    p->drawText(lineRect, (ownRow ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                QFontMetrics(lineFont).elidedText(line, Qt::ElideRight, lineRect.width()));
    const int y = inner.top() + (ownRow ? 92 : 72);
    p->setPen(AppTheme::divider());
    p->drawLine(inner.left(), y, inner.right(), y);
    p->setFont(font(11));
    p->setPen(AppTheme::mutedText());
    p->drawText(QRect(inner.left(), y + 6, inner.width() / 2, 16), Qt::AlignLeft,
                facturas ? QStringLiteral("Total") : l.pick("Monto", "Amount", "Valor"));
    p->drawText(QRect(inner.left() + inner.width() / 2, y + 6, inner.width() / 2, 16), Qt::AlignRight,
                l.pick("Saldo", "Balance", "Saldo"));
    p->setFont(font(14, QFont::Bold));
    p->setPen(AppTheme::text());
    p->drawText(QRect(inner.left(), y + 22, inner.width() / 2, 22), Qt::AlignLeft | Qt::AlignVCenter,
                cuenta::formatAmount(rows.currency(r), rows.amount(r)));
    p->setPen(rows.balance(r) > 0 ? kRed : kTeal);
    p->drawText(QRect(inner.left() + inner.width() / 2, y + 22, inner.width() / 2, 22),
                Qt::AlignRight | Qt::AlignVCenter, cuenta::formatAmount(rows.currency(r), rows.balance(r)));
    paintButtons(p, option.rect);
    p->restore();
  }
  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    QPoint pos;
    bool released = false;
    const reflist::IconButton* b = buttonAt(event, option.rect, &pos, &released);
    if (!b) return false;
    activate(option, index, b->id, pos);
    return true;
  }

 private:
  const CuentaRowsModel* model_;
};

// A row's print button: the invoice's PDF or the instalment's receipt.
QList<reflist::IconButton> printButton(bool facturas) {
  return {{QStringLiteral("print"), facturas ? QStringLiteral("picture_as_pdf") : QStringLiteral("receipt"),
           AppTheme::primary(),
           facturas ? QStringLiteral("Ver / Imprimir Factura") : QStringLiteral("Ver / Imprimir Recibo")}};
}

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

  page_ = new QStackedWidget(this);
  page_->addWidget(reflist::loadingPage(page_));
  auto* content = new QWidget(page_);
  auto* cl = new QVBoxLayout(content);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(12);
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
  billedTitle_->setText(
      l.pick("Total Facturado / Pactado", "Total Billed / Agreed", "Total Faturado / Acordado"));
  paidTitle_->setText(l.pick("Total Pagado / Recibos", "Total Paid / Receipts", "Total Pago / Recibos"));
  pendingTitle_->setText(l.pick("Saldo Pendiente", "Pending Balance", "Saldo Pendente"));
  cl->addWidget(cardsRow_);

  tabs_ = new QTabWidget(content);
  tabs_->setObjectName(QStringLiteral("cuentaTabs"));
  tabs_->addTab(buildTab(facturasTab_, true),
                Icons::icon(QStringLiteral("receipt_long"), AppTheme::primary()), QString());
  tabs_->addTab(buildTab(cuotasTab_, false), Icons::icon(QStringLiteral("payments"), AppTheme::primary()),
                QString());
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { redraw(); });
  cl->addWidget(tabs_, 1);
  page_->addWidget(content);
  contentLayout()->addWidget(page_, 1);

  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::resized, this, [this] {
    fitToWindow();
    redraw();
  });
  load(std::move(firstLoad));
}

QWidget* ClientCuentaCorrienteDialog::summaryCard(const QString& name, const QString& icon, QLabel** lines,
                                                  QLabel** title) {
  auto* card = new QFrame(cardsRow_);
  card->setObjectName(name);
  AppTheme::makeCard(card);
  auto* l = new QHBoxLayout(card);
  l->setContentsMargins(14, 12, 14, 12);
  auto* iconLabel = new QLabel(card);
  iconLabel->setObjectName(name + QStringLiteral("Icon"));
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
  v->addStretch(1);
  l->addLayout(v, 1);
  return card;
}

// Stacked on a mobile-size window, the three cards stay low, to leave the
// height to the list: each a single band, its title at the left and the
// amounts at the right, with closer margins.
void ClientCuentaCorrienteDialog::compactCards(bool compact) {
  for (QLabel* lines : {billedLines_, paidLines_, pendingLines_}) {
    QWidget* card = lines->parentWidget();
    card->layout()->setContentsMargins(14, compact ? 8 : 12, 14, compact ? 8 : 12);
    auto* box = static_cast<QBoxLayout*>(card->layout()->itemAt(1)->layout());
    box->setDirection(compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box->setSpacing(compact ? 12 : 4);
    box->setStretch(0, compact ? 1 : 0);  // the title takes the width the amounts leave
    box->setStretch(2, compact ? 0 : 1);  // the amounts under it at the top of the card
    lines->setAlignment(compact ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
    static_cast<QBoxLayout*>(card->layout())
        ->setAlignment(card->layout()->itemAt(0)->widget(), compact ? Qt::AlignVCenter : Qt::AlignTop);
  }
}

QWidget* ClientCuentaCorrienteDialog::buildTab(Tab& tab, bool facturas) {
  tab.stack = new QStackedWidget(this);
  tab.model = new CuentaRowsModel(facturas, this);
  tab.empty = new QLabel(facturas ? QStringLiteral("Este cliente no posee facturas registradas.")
                                  : QStringLiteral("Este cliente no posee cuotas ni recibos registrados."),
                         tab.stack);
  tab.empty->setObjectName(facturas ? QStringLiteral("facturasEmpty") : QStringLiteral("cuotasEmpty"));
  tab.empty->setAlignment(Qt::AlignCenter);
  tab.empty->setProperty("role", "emptyText");
  tab.stack->addWidget(tab.empty);
  return tab.stack;
}

void ClientCuentaCorrienteDialog::buildTable(Tab& tab, bool facturas) {
  if (tab.table) return;
  tab.table = new QTableView(tab.stack);
  tab.table->setObjectName(facturas ? QStringLiteral("facturasTable") : QStringLiteral("cuotasTable"));
  tab.table->setModel(tab.model);
  reflist::setUpTable(tab.table, 50);
  QFont tableFont = tab.table->font();
  tableFont.setPixelSize(13);
  tab.table->setFont(tableFont);
  tab.table->horizontalHeader()->setSectionsClickable(false);
  tab.table->horizontalHeader()->setStretchLastSection(true);
  tab.table->setItemDelegateForColumn(kEstado, new ChipDelegate(tab.table));
  auto* options = new reflist::OptionsDelegate(tab.table);
  options->setButtons(printButton(facturas));
  options->setActivated([this, facturas](int row, const QString&, const QPoint&) { print(facturas, row); });
  tab.table->setItemDelegateForColumn(kPrint, options);
  tab.options = options;
  tab.stack->addWidget(tab.table);
}

void ClientCuentaCorrienteDialog::buildCards(Tab& tab, bool facturas) {
  if (tab.cards) return;
  tab.cards = new QListView(tab.stack);
  tab.cards->setObjectName(facturas ? QStringLiteral("facturasCards") : QStringLiteral("cuotasCards"));
  reflist::setUpCardList(tab.cards);
  tab.cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tab.cards->setUniformItemSizes(true);
  auto* cardDelegate = new CuentaCardDelegate(tab.model, tab.cards);
  cardDelegate->setButtons(printButton(facturas));
  cardDelegate->setActivated(
      [this, facturas](int row, const QString&, const QPoint&) { print(facturas, row); });
  tab.cards->setItemDelegate(cardDelegate);
  tab.cardDelegate = cardDelegate;
  tab.stack->addWidget(tab.cards);
}

void ClientCuentaCorrienteDialog::fitToWindow() {
  const ResponsiveContext rc = ResponsiveContext::of(this);
  const int sideX = rc.isDesktop() ? 28 : 8;
  const int sideY = rc.isDesktop() ? 20 : 10;
  setFixedSize(std::min(1180, rc.screenWidth() - 2 * sideX),
               std::min(int(rc.screenHeight() * 0.9), rc.screenHeight() - 2 * sideY));
}

void ClientCuentaCorrienteDialog::showEvent(QShowEvent* event) {
  fitToWindow();
  ModalDialog::showEvent(event);
}

void ClientCuentaCorrienteDialog::redraw() {
  page_->setCurrentIndex(_isLoading ? 0 : 1);
  const AppLocalizations& l = AppLocalizations::of(parentWidget());
  const bool mobile = ResponsiveContext::of(this).isMobile();
  static_cast<QBoxLayout*>(cardsRow_->layout())
      ->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  compactCards(mobile);

  const QColor primary = AppTheme::primary();
  const QColor pendingColor = totals_.anyPending() ? kRed : kTeal;
  struct CardText {
    QLabel* lines;
    const QMap<QString, double>& map;
    QColor color;
    const char* name;
  } const cards[] = {{billedLines_, totals_.total, primary, "billedCard"},
                     {paidLines_, totals_.paid, kGreen, "paidCard"},
                     {pendingLines_, totals_.pending, pendingColor, "pendingCard"}};
  for (const CardText& c : cards) {
    c.lines->setText(
        cuenta::formatTotals(totals_, c.map).split(QStringLiteral(" | ")).join(QLatin1Char('\n')));
    if (c.lines->property("shownColor").value<QColor>() == c.color) continue;  // its colour stands
    c.lines->setProperty("shownColor", c.color);
    AppTheme::setText(c.lines, {12, QFont::Bold, c.color});
    if (auto* icon = findChild<QLabel*>(QLatin1String(c.name) + QStringLiteral("Icon")))
      icon->setPixmap(Icons::pixmap(icon->property("icon").toString(), c.color, 28));
  }

  tabs_->setTabText(0, QStringLiteral("Facturas (") + QString::number(_facturas.size()) + QLatin1Char(')'));
  tabs_->setTabText(1, l.pick("Cuotas / Recibos", "Installments / Receipts", "Parcelas / Recibos") +
                           QStringLiteral(" (") + QString::number(_cuotas.size()) + QLatin1Char(')'));
  for (Tab* tab : {&facturasTab_, &cuotasTab_}) {
    // Only the shown tab needs its view (the table, or the cards on a narrow
    // window); the other makes its own when it is first shown. While a load
    // runs the page is hidden behind the indicator: the view is made and
    // styled meanwhile, ready for the rows.
    const bool facturas = tab == &facturasTab_;
    const bool current = tabs_->currentIndex() == (facturas ? 0 : 1);
    const bool rows = tab->model->rowCount() > 0 || _isLoading;
    if (rows && current) mobile ? buildCards(*tab, facturas) : buildTable(*tab, facturas);
    QWidget* view = mobile ? static_cast<QWidget*>(tab->cards) : static_cast<QWidget*>(tab->table);
    QWidget* shown = rows && view ? view : static_cast<QWidget*>(tab->empty);
    if (tab->cards) {
      QAbstractItemModel* cardModel = shown == tab->cards ? tab->model : nullptr;
      if (tab->cards->model() != cardModel) tab->cards->setModel(cardModel);
    }
    if (tab->stack->currentWidget() != shown) tab->stack->setCurrentWidget(shown);
    if (shown == tab->table) {
      QHeaderView* header = tab->table->horizontalHeader();
      const int widths[] = {130, 130, 130, 160, 290, 150, 80};
      for (int c = 0; c < 7; ++c)
        if (header->sectionSize(c) != widths[c]) header->resizeSection(c, widths[c]);
    }
  }
}

QStringList ClientCuentaCorrienteDialog::cardLines(const QString& card) const {
  const QLabel* lines = card == QLatin1String("billedCard") ? billedLines_
                        : card == QLatin1String("paidCard") ? paidLines_
                                                            : pendingLines_;
  return lines->text().split(QLatin1Char('\n'));
}

QRect ClientCuentaCorrienteDialog::buttonRect(int tab, int row) const {
  const Tab& t = tab == 0 ? facturasTab_ : cuotasTab_;
  if (t.cards && t.stack->currentWidget() == t.cards)
    return t.cardDelegate->buttonRect(t.cards->visualRect(t.model->index(row, 0)), QStringLiteral("print"));
  if (t.table && t.stack->currentWidget() == t.table)
    return t.options->buttonRect(t.table->visualRect(t.model->index(row, kPrint)), QStringLiteral("print"));
  return {};  // the tab shows no rows (or has not been shown yet)
}

QWidget* ClientCuentaCorrienteDialog::bodyViewport(int tab) const {
  const Tab& t = tab == 0 ? facturasTab_ : cuotasTab_;
  if (t.cards && t.stack->currentWidget() == t.cards) return t.cards->viewport();
  if (t.table && t.stack->currentWidget() == t.table) return t.table->viewport();
  return t.stack->currentWidget();
}

QFuture<ClientCuentaCorrienteDialog::Loaded> ClientCuentaCorrienteDialog::readStatement() const {
  const qint64 id = client_.id.value_or(0);
  using Packed = std::shared_ptr<const PackedRows>;
  // The instalments are read once the invoices are.
  return DatabaseHelper::instance()
      .getFacturaRowsByClientId(id)
      .then(QtFuture::Launch::Sync,
            [id](const Packed& facturas) {
              return DatabaseHelper::instance().getOpeCuotaRowsByClientId(id).then(
                  QtFuture::Launch::Sync, [facturas](const Packed& cuotas) {
                    return Loaded{facturas, cuotas};
                  });
            })
      .unwrap();
}

void ClientCuentaCorrienteDialog::_loadCuentaCorriente() { load(readStatement()); }

void ClientCuentaCorrienteDialog::load(QFuture<Loaded> reads) {
  _isLoading = true;
  redraw();
  const int seq = ++loadSeq_;
  ui::on(this, std::move(reads))
      .then([this, seq](const Loaded& loaded) {
        if (seq != loadSeq_) return;  // a newer load is running
        _facturas = cuenta::Rows(cuenta::Rows::Facturas, loaded.facturas);
        _cuotas = cuenta::Rows(cuenta::Rows::Cuotas, loaded.cuotas);
        totals_ = cuenta::totalsOf(_facturas, _cuotas);
        facturasTab_.model->setRows(_facturas);
        cuotasTab_.model->setRows(_cuotas);
        _isLoading = false;
        redraw();
        emit loadFinished();
      })
      .onFailed([this, seq](const std::exception& e) {
        qWarning().noquote() << "Error al cargar la cuenta corriente:" << errorText(e);
        if (seq != loadSeq_) return;  // a newer load is running: it decides what shows
        // The progress indicator stays; the refresh button tries again.
        emit loadFinished();
      });
}

void ClientCuentaCorrienteDialog::print(bool facturas, int row) {
  const cuenta::Rows& rows = facturas ? _facturas : _cuotas;
  if (row < 0 || row >= rows.size()) return;
  const QVariantMap loaded = rows.map(row);
  if (facturas) {
    FacturaPdfGenerator::generateAndPrintFactura(this, loaded);
    return;
  }
  const std::optional<qint64> count = cuenta::reciboCantidad(loaded);
  ReciboCuotaPdfGenerator::generateAndPrintRecibo(this, loaded, cuenta::reciboOperacion(loaded, client_),
                                                  count ? std::optional<int>(int(*count)) : std::nullopt);
}
