/*
 * Serves the loaded operations to Qt views and paints them, as table cells or as whole cards. The
 * model keeps the shared rows apart from the order shown, so sorting or filtering means handing
 * setRows a new list of indices while the rows stay untouched. The cell delegate works through the
 * model's roles, whereas the card delegate takes the whole row from the model by its shown
 * position. Both choose colours by the stored kind of the row and never by the translated text,
 * and both draw their tags with paintChip.
 */
#include "operaciones/operaciones_table_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "operaciones/operacion_row.h"
#include "utils/number_format.h"
#include "widgets/app_fonts.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/reference_list/list_views.h"

namespace {

// Any language code other than "pt" and "en" falls back to Spanish. The literals hold accented
// letters, hence the UTF-8 conversion.
QString pick(const QString& lang, const char* es, const char* en, const char* pt) {
  if (lang == QLatin1String("pt")) return QString::fromUtf8(pt);
  if (lang == QLatin1String("en")) return QString::fromUtf8(en);
  return QString::fromUtf8(es);
}

// Sizes are in pixels because the layouts below place text in fixed pixel boxes. The family is
// that of the application font at the time of the call.
QFont sized(int px, int weight = QFont::Normal) {
  QFont f = QApplication::font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

const QColor kRentalFg(0x6A, 0x1B, 0x9A), kRentalBg(0xF3, 0xE5, 0xF5);
const QColor kSaleFg(0x15, 0x65, 0xC0), kSaleBg(0xE3, 0xF2, 0xFD);
const QColor kInstFg(0xE6, 0x51, 0x00), kInstBg(0xFF, 0xF3, 0xE0);
const QColor kCashFg(0x2E, 0x7D, 0x32), kCashBg(0xE8, 0xF5, 0xE9);
const QColor kCurFg(0x45, 0x5A, 0x64), kCurBg(0xEC, 0xEF, 0xF1);
const QColor kValue(0x0D, 0x47, 0xA1);
const QColor kInk(0x21, 0x21, 0x21);
const QColor kMuted(0x75, 0x75, 0x75);

constexpr int kButton = 34;
constexpr int kMarginX = 8;  // the reach of the card shadow
constexpr int kMarginY = 5;  // 10 between two cards
constexpr int kPad = 12;
// The height is tied to the fixed offsets in paint() and buttonRect(). For an item starting at y =
// 0 the card's content starts at 17, the value line covers 119 to 140 and the buttons start at
// 142, so a lower card would push the buttons into the values.
constexpr int kCardHeight = 190;

}  // namespace

// The chip is as wide as its text plus 8 on either side, so a text 40 wide gives 56; nothing is
// elided. The radius of 11 is half the height of 22, which makes the ends round. Painter state is
// saved and restored, so callers keep their own font and pen.
int paintChip(QPainter* painter, int left, int centerY, const QString& text, const QColor& fg,
              const QColor& bg, int pixelSize) {
  const QFont f = sized(pixelSize, QFont::DemiBold);
  const int w = QFontMetrics(f).horizontalAdvance(text) + 16;
  const QRect r(left, centerY - 11, w, 22);
  QPainterPath path;
  path.addRoundedRect(QRectF(r), 11, 11);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(path, bg);
  painter->setFont(f);
  painter->setPen(fg);
  painter->drawText(r, Qt::AlignCenter, text);
  painter->restore();
  return w;
}

// ---------------------------------------------------------------- model

OperacionesTableModel::OperacionesTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Each entry of the order must be a valid index into the rows, since data() and rowAt() look rows
// up through it. Both members change inside one reset, so a view never pairs a new order with old
// rows. References from rowAt() may dangle after this call, because the model gives up its share
// of the former rows.
void OperacionesTableModel::setRows(std::shared_ptr<const db::Rows> rows, std::vector<int> order) {
  beginResetModel();
  rows_ = std::move(rows);
  order_ = std::move(order);
  endResetModel();
}

void OperacionesTableModel::setLanguage(const QString& lang) {
  lang_ = lang;
  emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
  // With no rows the last index would be at row -1, so the cell signal is left out; the headings
  // are announced in either case.
  if (!order_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// Only moves the arrow in the headings. The rows keep their order until setRows() brings a new
// one.
void OperacionesTableModel::setSort(int column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

// Reads the stored word, so the answer is the same in every display language; a row without
// TipoOpe counts as a sale.
bool OperacionesTableModel::isRental(const QVariantMap& row) {
  return oprow::text(row, {"TipoOpe"}, QStringLiteral("Venta")) == QLatin1String("Alquiler");
}

bool OperacionesTableModel::isInstalments(const QVariantMap& row) {
  return oprow::text(row, {"TipoVen"}, QStringLiteral("Contado")) == QLatin1String("Cuotas");
}

QString OperacionesTableModel::tipoOpeText(const QVariantMap& row) const {
  return isRental(row) ? pick(lang_, "Alquiler", "Rental", "Aluguel") : pick(lang_, "Venta", "Sale", "Venda");
}

QString OperacionesTableModel::tipoVenText(const QVariantMap& row) const {
  return isInstalments(row) ? pick(lang_, "Cuotas", "Installments", "Parcelas")
                            : pick(lang_, "Contado", "Cash", "À vista");
}

QString OperacionesTableModel::valueText(const QVariantMap& row) const {
  return oprow::text(row, {"Moneda"}, QStringLiteral("USD")) + QLatin1Char(' ') +
         formatAmount(oprow::number(row, {"ValorOpe"}, 0));
}

// A row with CantidadC 6 gives "6 x ", then the currency and the amount of one instalment, not the
// total. Missing fields fall back to 1, USD and 0.
QString OperacionesTableModel::planText(const QVariantMap& row) const {
  if (!isInstalments(row)) return pick(lang_, "Pago Único", "One-time", "Pagamento Único");
  return QString::number(oprow::integer(row, {"CantidadC"}, 1)) + QStringLiteral(" x ") +
         oprow::text(row, {"Moneda"}, QStringLiteral("USD")) + QLatin1Char(' ') +
         formatAmount(oprow::number(row, {"MontoCuota"}, 0));
}

QString OperacionesTableModel::cellText(const QVariantMap& row, int column) const {
  switch (column) {
    case Numero:
      return QStringLiteral("#") + oprow::text(row, {"CodigoCon"});
    case Fecha:
      return oprow::text(row, {"Fecha"});
    case TipoOpe:
      return tipoOpeText(row);
    case TipoVen:
      return tipoVenText(row);
    case Cliente:
      return oprow::text(row, {"clientName"}, QStringLiteral("N/A"));
    case Moneda:
      return oprow::text(row, {"Moneda"}, QStringLiteral("USD"));
    case Valor:
      return valueText(row);
    case Plan:
      return planText(row);
    // The button column ends here with an empty text.
    default:
      return {};
  }
}

int OperacionesTableModel::rowCount(const QModelIndex& parent) const {
  // Table cells have no children, so a valid parent has no rows; columnCount() answers in the same
  // way.
  return parent.isValid() ? 0 : int(order_.size());
}

int OperacionesTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant OperacionesTableModel::data(const QModelIndex& index, int role) const {
  // The row check also covers the time before the first setRows(): the order is empty then, and
  // the null row pointer is not reached.
  if (!index.isValid() || index.row() >= int(order_.size())) return {};
  const QVariantMap& row = rows_->at(order_[index.row()]);
  switch (role) {
    case Qt::DisplayRole:
      return cellText(row, index.column());
    case SourceRowRole:
      // With the order {4, 0, 2}, shown row 1 answers 0, its place in the loaded rows.
      return order_[index.row()];
    case DocRole: {
      const QString doc = oprow::text(row, {"clientDoc"});
      return doc.isEmpty() ? QString() : QStringLiteral("Doc: ") + doc;
    }
    case KindRole:
      // Columns other than TipoOpe answer for instalments, so a caller that wants the rental kind
      // must ask on the TipoOpe column.
      return index.column() == TipoOpe ? isRental(row) : isInstalments(row);
    default:
      return {};
  }
}

QVariant OperacionesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  QString text;
  switch (section) {
    case Numero:
      text = QStringLiteral("ID / Nro");
      break;
    case Fecha:
      text = pick(lang_, "Fecha", "Date", "Data");
      break;
    case TipoOpe:
      text = pick(lang_, "Operación", "Operation", "Operação");
      break;
    case TipoVen:
      text = pick(lang_, "Modalidad", "Modality", "Modalidade");
      break;
    case Cliente:
      text = pick(lang_, "Cliente", "Client", "Cliente");
      break;
    case Moneda:
      text = pick(lang_, "Moneda", "Currency", "Moeda");
      break;
    case Valor:
      text = pick(lang_, "Valor Operación", "Operation Value", "Valor da Operação");
      break;
    case Plan:
      text = pick(lang_, "Plan / Cuotas", "Plan / Installments", "Plano / Parcelas");
      break;
    case Opciones:
      text = pick(lang_, "Opciones", "Options", "Opções");
      break;
    default:
      break;
  }
  // The sort column starts at -1, which matches no section, so no arrow shows until setSort()
  // names a column.
  if (section == sortColumn_) text += ascending_ ? QStringLiteral("  ▲") : QStringLiteral("  ▼");
  return text;
}

// ---------------------------------------------------------------- cells

void OperacionCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  // The style draws the item with its text removed, which leaves the background and state effects
  // to it. The text is kept aside first and drawn below in the column's own way; otherwise it
  // would appear twice.
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString text = opt.text;
  opt.text.clear();
  QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  const QRect r = option.rect.adjusted(10, 0, -6, 0);
  const int cy = r.center().y();
  painter->save();
  switch (index.column()) {
    case OperacionesTableModel::Numero:
      painter->setFont(sized(13, QFont::Bold));
      painter->setPen(kInk);
      painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
      break;
    case OperacionesTableModel::TipoOpe: {
      const bool rental = index.data(OperacionesTableModel::KindRole).toBool();
      paintChip(painter, r.left(), cy, text, rental ? kRentalFg : kSaleFg, rental ? kRentalBg : kSaleBg);
      break;
    }
    case OperacionesTableModel::TipoVen: {
      const bool inst = index.data(OperacionesTableModel::KindRole).toBool();
      paintChip(painter, r.left(), cy, text, inst ? kInstFg : kCashFg, inst ? kInstBg : kCashBg);
      break;
    }
    case OperacionesTableModel::Moneda:
      paintChip(painter, r.left(), cy, text, kCurFg, kCurBg);
      break;
    case OperacionesTableModel::Cliente: {
      const QString doc = index.data(OperacionesTableModel::DocRole).toString();
      const QFont nameFont = sized(13, QFont::DemiBold);
      painter->setFont(nameFont);
      painter->setPen(kInk);
      // The name is cut with an ellipsis because the column may be narrower than its contents.
      const QString name = QFontMetrics(nameFont).elidedText(text, Qt::ElideRight, r.width());
      if (doc.isEmpty()) {
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, name);
      } else {
        // The two lines meet around the middle: the name sits at the bottom of a box ending at cy
        // - 1, and the document at the top of one starting at cy + 1.
        painter->drawText(QRect(r.left(), cy - 18, r.width(), 18), Qt::AlignLeft | Qt::AlignBottom, name);
        const QFont docFont = sized(11);
        painter->setFont(docFont);
        painter->setPen(kMuted);
        painter->drawText(QRect(r.left(), cy + 1, r.width(), 16), Qt::AlignLeft | Qt::AlignTop,
                          QFontMetrics(docFont).elidedText(doc, Qt::ElideRight, r.width()));
      }
      break;
    }
    case OperacionesTableModel::Valor:
      painter->setFont(sized(13, QFont::Bold));
      painter->setPen(kValue);
      painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
      break;
    case OperacionesTableModel::Plan: {
      // The kind comes from the TipoVen cell of the same row, as the plan text itself is
      // translated and cannot be tested.
      const bool inst = index.sibling(index.row(), OperacionesTableModel::TipoVen)
                            .data(OperacionesTableModel::KindRole)
                            .toBool();
      painter->setFont(sized(13, inst ? QFont::DemiBold : QFont::Normal));
      painter->setPen(inst ? kInk : kMuted);
      painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
      break;
    }
    default:
      painter->setFont(sized(13));
      painter->setPen(kInk);
      painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
      break;
  }
  painter->restore();
}

// Works from the index alone and ignores the option, so a caller such as PaintedViews::fitColumns
// may pass a blank one.
QSize OperacionCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  const bool bold =
      index.column() == OperacionesTableModel::Numero || index.column() == OperacionesTableModel::Valor;
  // The 34 covers the 16 of side insets in paint() and the 16 of padding in a chip, with 2 to
  // spare. The document line has no chip, so 20 is enough there.
  int w = QFontMetrics(sized(13, bold ? QFont::Bold : QFont::DemiBold)).horizontalAdvance(text) + 34;
  if (index.column() == OperacionesTableModel::Cliente)
    w = std::max(
        w, QFontMetrics(sized(11)).horizontalAdvance(index.data(OperacionesTableModel::DocRole).toString()) +
               20);
  Q_UNUSED(option);
  return QSize(w, 52);
}

// ---------------------------------------------------------------- cards

OperacionCardDelegate::OperacionCardDelegate(const OperacionesTableModel* model, QObject* parent)
    : ButtonRowDelegate(parent), model_(model) {}

QRect OperacionCardDelegate::cardRect(const QRect& item) const {
  return item.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
}

// The buttons form one block against the card's right padding, in list order. For an item 360 wide
// at x = 0, card.right() is 351; four buttons start at 351 - 12 - 136 + 1 = 204 and end at 339.
// The + 1 is there because right() is the last pixel inside. Vertically the block reaches 4 into
// the bottom padding. An unknown id gives an empty rectangle.
QRect OperacionCardDelegate::buttonRect(const QRect& item, const QString& id) const {
  const QRect card = cardRect(item);
  int x = card.right() - kPad - int(buttons_.size()) * kButton + 1;
  const int y = card.bottom() - kPad - kButton + 4;
  for (const reflist::IconButton& b : buttons_) {
    if (b.id == id) return QRect(x, y, kButton, kButton);
    x += kButton;
  }
  return {};
}

// The height is the same for every card, which a list with uniform item sizes relies on.
QSize OperacionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int width = reflist::cardWidth(option);
  return QSize(width, kCardHeight);
}

void OperacionCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  // The index's row is used directly as a shown row of model_, so the view must show that very
  // model with no proxy in between.
  const QVariantMap& row = model_->rowAt(index.row());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect card = cardRect(option.rect);
  AppTheme::paintCard(painter, QRectF(card));
  const QRect inner = card.adjusted(kPad, kPad, -kPad, -kPad);

  // Line 1: number badge, type chips, date at the right.
  int y = inner.top() + 12;
  int x = inner.left();
  // paintChip returns the width drawn, so each chip starts 6 after the end of the one before,
  // whatever the language makes of its text.
  x += paintChip(painter, x, y, QStringLiteral("#") + oprow::text(row, {"CodigoCon"}),
                 AppTheme::drawerShade(), AppTheme::chipFill()) +
       6;
  const bool rental = OperacionesTableModel::isRental(row);
  x += paintChip(painter, x, y, model_->tipoOpeText(row), rental ? kRentalFg : kSaleFg,
                 rental ? kRentalBg : kSaleBg) +
       6;
  const bool inst = OperacionesTableModel::isInstalments(row);
  paintChip(painter, x, y, model_->tipoVenText(row), inst ? kInstFg : kCashFg, inst ? kInstBg : kCashBg);
  const QString fecha = oprow::text(row, {"Fecha"});
  if (!fecha.isEmpty()) {
    painter->setFont(sized(12));
    painter->setPen(kMuted);
    painter->drawText(QRect(inner.left(), y - 11, inner.width(), 22), Qt::AlignRight | Qt::AlignVCenter,
                      fecha);
  }

  // Line 2: the client.
  y = inner.top() + 30;
  reflist::paintIcon(painter, QRect(inner.left(), y, 20, 22), QStringLiteral("person"), kMuted, 18);
  const QFont nameFont = sized(14, QFont::Bold);
  painter->setFont(nameFont);
  painter->setPen(kInk);
  const int textLeft = inner.left() + 26;
  painter->drawText(
      QRect(textLeft, y, inner.width() - 26, 22), Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(nameFont).elidedText(oprow::text(row, {"clientName"}, QStringLiteral("Sin Cliente")),
                                        Qt::ElideRight, inner.width() - 26));
  y += 22;
  // A missing document leaves its line blank and moves nothing, because the divider below is
  // measured from the top of the card.
  const QString doc = oprow::text(row, {"clientDoc"});
  if (!doc.isEmpty()) {
    painter->setFont(sized(12));
    painter->setPen(kMuted);
    painter->drawText(QRect(textLeft, y, inner.width() - 26, 18), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("Doc: ") + doc);
  }

  // Divider, then value and plan.
  y = inner.top() + 76;
  painter->setPen(AppTheme::divider());
  painter->drawLine(inner.left(), y, inner.right(), y);
  y += 8;
  const int half = inner.width() / 2;
  painter->setFont(sized(11));
  painter->setPen(kMuted);
  // Both captions come from setLabels(), not from the model's language. They are empty until it is
  // called and need a new call when the language changes.
  painter->drawText(QRect(inner.left(), y, half, 16), Qt::AlignLeft | Qt::AlignVCenter, valueLabel_);
  painter->drawText(QRect(inner.left() + half, y, half, 16), Qt::AlignRight | Qt::AlignVCenter, planLabel_);
  y += 18;
  painter->setFont(sized(14, QFont::Bold));
  painter->setPen(kValue);
  painter->drawText(QRect(inner.left(), y, half, 22), Qt::AlignLeft | Qt::AlignVCenter,
                    model_->valueText(row));
  painter->setFont(sized(13, QFont::DemiBold));
  painter->setPen(inst ? kInstFg : kMuted);
  painter->drawText(QRect(inner.left() + half, y, half, 22), Qt::AlignRight | Qt::AlignVCenter,
                    model_->planText(row));

  // Takes the full item rectangle and not the card, because buttonRect() takes off the margins
  // itself; passing the card would inset the buttons twice.
  paintButtons(painter, option.rect);
  painter->restore();
}

bool OperacionCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                        const QStyleOptionViewItem& option, const QModelIndex& index) {
  QPoint pos;
  bool released = false;
  const reflist::IconButton* b = buttonAt(event, option.rect, &pos, &released);
  // Outside the buttons the event is reported as not handled.
  if (!b) return false;
  // The point handed on is the lower left corner of the button.
  activate(option, index, b->id, buttonRect(option.rect, b->id).bottomLeft());
  return true;
}
