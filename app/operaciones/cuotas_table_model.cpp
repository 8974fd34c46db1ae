/*
 * Holds the instalment rows with the day they are judged on, serves them as table data, and paints
 * them as table cells or as cards. setRows replaces rows, day and shown count together, and later
 * reads derive status and text from these. The cell delegate works mostly through index roles,
 * while the card delegate keeps a model pointer and asks it directly. Both draw the chip with
 * paintStatusChip. On cards, buttonRect gives the places that paint draws at and editorEvent
 * passes on.
 */
#include "operaciones/cuotas_table_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "operaciones/operacion_row.h"
#include "utils/number_format.h"
#include "widgets/icons.h"
#include "widgets/reference_list/list_views.h"

using CuotaRules::Status;

namespace {

QFont sized(int px, int weight = QFont::Normal, bool italic = false) {
  QFont f = QApplication::font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  f.setItalic(italic);
  return f;
}

const QColor kInk(0x21, 0x21, 0x21), kMuted(0x75, 0x75, 0x75);
const QColor kGreen(0x2E, 0x7D, 0x32), kRed(0xC6, 0x28, 0x28), kOrange(0xEF, 0x6C, 0x00);

struct ChipLook {
  QColor fg, bg;
  const char* icon;
};
ChipLook lookOf(Status s) {
  switch (s) {
    case Status::Pagado:
      return {kGreen, QColor(0xE8, 0xF5, 0xE9), "check_circle"};
    case Status::Vencido:
      return {kRed, QColor(0xFF, 0xEB, 0xEE), "error"};
    default:
      return {kOrange, QColor(0xFF, 0xF3, 0xE0), "schedule"};
  }
}

constexpr int kButton = 34;
constexpr int kMarginX = 10;
constexpr int kMarginY = 5;
constexpr int kPad = 12;
// The whole item, margins included: the card itself is 132 - 2 * 5 = 122 high and its padded
// inside 98.
constexpr int kCardHeight = 132;

}  // namespace

// Draws the chip as wide as its text needs and returns the rectangle it covers. The painter's
// state is saved and restored, so callers keep their font and pen.
QRect paintStatusChip(QPainter* painter, const QPoint& topLeft, Status status) {
  const ChipLook look = lookOf(status);
  const QString text = CuotasTableModel::statusText(status);
  const QFont f = sized(11, QFont::Bold);
  // The 36 extra pixels hold the 24 before the text, where the icon sits, and 6 after it, with 6
  // to spare. With a height of 24, the corner radius of 12 makes each end a half circle.
  const QRect r(topLeft, QSize(QFontMetrics(f).horizontalAdvance(text) + 36, 24));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(r), 12, 12);
  painter->fillPath(path, look.bg);
  painter->setPen(look.fg);
  painter->drawPath(path);
  reflist::paintIcon(painter, QRect(r.left() + 6, r.top(), 16, r.height()), QLatin1String(look.icon), look.fg,
                     14);
  painter->setFont(f);
  painter->drawText(r.adjusted(24, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
  painter->restore();
  return r;
}

// ---------------------------------------------------------------- model

CuotasTableModel::CuotasTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Swaps in the new rows inside a model reset, so views drop their old indexes and read everything
// again.
void CuotasTableModel::setRows(QList<QVariantMap> rows, const QDate& today) {
  beginResetModel();
  rows_ = std::move(rows);
  today_ = today;
  // Counted from rows_ because `rows` has been moved from by now; the count must be set before the
  // reset ends, when views start to read.
  shown_ = CuotaRules::shownCount(rows_);
  endResetModel();
}

Status CuotasTableModel::statusAt(int row) const { return CuotaRules::statusOf(rows_.at(row), today_); }

QString CuotasTableModel::money(double amount) const {
  return formatAmount(amount) + QLatin1Char(' ') + currency_;
}

QString CuotasTableModel::numberLine(const QVariantMap& row) const {
  return QStringLiteral("Cuota ") + QString::number(oprow::integer(row, {"NroCuota"}, 1)) +
         QStringLiteral(" / ") + QString::number(shown_);
}

QString CuotasTableModel::statusText(Status status) {
  switch (status) {
    case Status::Pagado:
      return QStringLiteral("PAGADO");
    case Status::Vencido:
      return QStringLiteral("VENCIDO");
    default:
      return QStringLiteral("PENDIENTE");
  }
}

int CuotasTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}
int CuotasTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// Answers by role first, then by column. The status role works on every column, so a delegate
// painting any cell can ask for it; a role or column without a value gets an empty QVariant, which
// Qt takes as nothing to show.
QVariant CuotasTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const QVariantMap& row = rows_.at(index.row());
  const bool paid = CuotaRules::isPaid(row);
  const QString metodo = oprow::text(row, {"MetodoPago"}).trimmed();
  const QString comp = oprow::text(row, {"NroComprobante"}).trimmed();
  const QString pay = oprow::text(row, {"FechaPay"});
  if (role == SourceRowRole) return index.row();
  if (role == StatusRole) return int(statusAt(index.row()));
  // An unpaid row does not enter here and ends at the DisplayRole test below with an empty value,
  // so it has no second line.
  if (role == SecondLineRole && index.column() == FechaPay && paid) {
    QStringList parts;
    if (!metodo.isEmpty()) parts << metodo;
    if (!comp.isEmpty()) parts << QStringLiteral("Comp: ") + comp;
    return parts.join(QStringLiteral(" • "));
  }
  if (role == Qt::ToolTipRole) {
    if (index.column() == Estado)
      return paid ? QStringLiteral("Clic para marcar como pendiente")
                  : QStringLiteral("Clic para registrar pago");
    // The tooltip gives method and voucher in full, since the painted second line may be cut
    // short.
    if (index.column() == FechaPay && paid) {
      QString tip = QStringLiteral("Pagado el ") + pay;
      if (!metodo.isEmpty()) tip += QStringLiteral(" • ") + metodo;
      if (!comp.isEmpty()) tip += QStringLiteral(" • Comp: ") + comp;
      return tip;
    }
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Id:
      return QStringLiteral("#") + QString::number(oprow::integer(row, {"CuotaID"}, 0));
    case Numero:
      return numberLine(row);
    case FechaCuo:
      return oprow::text(row, {"FechaCuo"});
    case FechaVen:
      return oprow::text(row, {"FechaVen"});
    case FechaPay:
      return paid ? pay : QStringLiteral("Pendiente");
    case Monto:
      return money(oprow::number(row, {"MontoCuo"}, 0));
    case Estado:
      return statusText(statusAt(index.row()));
    default:
      return {};
  }
}

QVariant CuotasTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Indexed by section, so the order must match the column enum. The text goes through fromUtf8
  // because "Nº" is not plain ASCII.
  static const char* const kHeadings[] = {"ID",         "Nº Cuota",    "Fecha Cuota", "Fecha Vencimiento",
                                          "Fecha Pago", "Monto Cuota", "Estado",      "Opciones"};
  return section >= 0 && section < ColumnCount ? QString::fromUtf8(kHeadings[section]) : QVariant();
}

// ---------------------------------------------------------------- cells

void CuotaCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // With the text removed, the style draws just the cell's background and state, such as the
  // selection; the words, kept in `text`, are painted afterwards in the column's own style.
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString text = opt.text;
  opt.text.clear();
  QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  const QRect r = option.rect.adjusted(10, 0, -8, 0);
  const Status status = Status(index.data(CuotasTableModel::StatusRole).toInt());
  painter->save();
  painter->setPen(kInk);
  painter->setFont(sized(13));
  switch (index.column()) {
    case CuotasTableModel::Numero: {
      // The cast is unchecked, so this delegate must serve a view whose model is a
      // CuotasTableModel itself; an index from a proxy would be read as the wrong type.
      const auto* model = static_cast<const CuotasTableModel*>(index.model());
      const QString n = QString::number(oprow::integer(model->rowAt(index.row()), {"NroCuota"}, 1));
      const QRect circle(r.left(), r.center().y() - 13, 26, 26);
      painter->setRenderHint(QPainter::Antialiasing);
      QPainterPath p;
      p.addEllipse(QRectF(circle));
      painter->fillPath(p, QColor(0xE3, 0xE8, 0xEC));
      painter->setFont(sized(11, QFont::Bold));
      painter->setPen(QColor(0x54, 0x6A, 0x7B));
      painter->drawText(circle, Qt::AlignCenter, n);
      painter->setFont(sized(13));
      painter->setPen(kInk);
      painter->drawText(r.adjusted(34, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
      break;
    }
    case CuotasTableModel::FechaVen:
      if (status == Status::Vencido) {
        painter->setFont(sized(13, QFont::Bold));
        painter->setPen(kRed);
      }
      painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
      break;
    case CuotasTableModel::FechaPay:
      if (status == Status::Pagado) {
        const QString second = index.data(CuotasTableModel::SecondLineRole).toString();
        // Centres the block: two lines take 20 + 1 + 17 = 38 pixels, so it starts 19 above the
        // middle; a single line of 20 starts 10 above.
        const int top = second.isEmpty() ? r.center().y() - 10 : r.center().y() - 19;
        reflist::paintIcon(painter, QRect(r.left(), top, 18, 20), QStringLiteral("check_circle"), kGreen, 16);
        painter->drawText(QRect(r.left() + 22, top, r.width() - 22, 20), Qt::AlignLeft | Qt::AlignVCenter,
                          text);
        if (!second.isEmpty()) {
          painter->setFont(sized(11));
          painter->setPen(kMuted);
          painter->drawText(QRect(r.left(), top + 21, r.width(), 17), Qt::AlignLeft | Qt::AlignVCenter,
                            QFontMetrics(painter->font()).elidedText(second, Qt::ElideRight, r.width()));
        }
      } else {
        painter->setFont(sized(13, QFont::Normal, true));
        painter->setPen(kMuted);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
      }
      break;
    case CuotasTableModel::Monto:
      painter->setFont(sized(13, QFont::Bold));
      painter->drawText(r, Qt::AlignRight | Qt::AlignVCenter, text);
      break;
    case CuotasTableModel::Estado:
      paintStatusChip(painter, QPoint(r.left(), r.center().y() - 12), status);
      break;
    default:
      painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
      break;
  }
  painter->restore();
}

QSize CuotaCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  // Measured in bold, the heaviest style paint uses, so an overdue date or an amount fits too; the
  // 30 covers the side insets of 10 + 8 that paint applies.
  int w = QFontMetrics(sized(13, QFont::Bold)).horizontalAdvance(index.data().toString()) + 30;
  if (index.column() == CuotasTableModel::Numero) w += 34;
  if (index.column() == CuotasTableModel::Estado) w = 130;
  if (index.column() == CuotasTableModel::FechaPay)
    w = std::max(w, QFontMetrics(sized(11)).horizontalAdvance(
                        index.data(CuotasTableModel::SecondLineRole).toString()) +
                        24);
  return QSize(w, 56);
}

// ---------------------------------------------------------------- cards

CuotaCardDelegate::CuotaCardDelegate(const CuotasTableModel* model, QObject* parent)
    : ButtonRowDelegate(parent), model_(model) {}

// Maps an action id to its place on the card. `item` is the whole item rectangle, as the margins
// come off here. "status" has a fixed place at the top right; another id that is not in buttons_
// gives a null rectangle.
QRect CuotaCardDelegate::buttonRect(const QRect& item, const QString& id) const {
  const QRect card = item.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  if (id == QLatin1String("status")) {
    return QRect(card.right() - kPad - 118, card.top() + kPad + 2, 118, 24);
  }
  // Reserves three slots that end at the padding; the + 1 is there because QRect::right() is
  // inclusive. With card.right() at 400, x is 400 - 12 - 102 + 1 = 287, and the third button
  // covers 355 to 388.
  int x = card.right() - kPad - 3 * kButton + 1;
  for (const reflist::IconButton& b : buttons_) {
    // The chip has its own place, so it must not use up a slot in the button row.
    if (b.id == QLatin1String("status")) continue;
    if (b.id == id) return QRect(x, card.bottom() - kPad - kButton + 4, kButton, kButton);
    x += kButton;
  }
  return {};
}

QSize CuotaCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int width = reflist::cardWidth(option);
  return QSize(width, kCardHeight);
}

// Paints from top to bottom: number circle, title and chip, then the amount, then the payment line
// and the buttons. The index's row is used on model_ directly, so it must be a row of that model.
void CuotaCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const QVariantMap& row = model_->rowAt(index.row());
  const Status status = model_->statusAt(index.row());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect card = option.rect.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  QPainterPath path;
  path.addRoundedRect(QRectF(card), 10, 10);
  painter->fillPath(path, Qt::white);
  const QColor border =
      status == Status::Vencido ? kRed : (status == Status::Pagado ? kGreen : QColor(0xE0, 0xE0, 0xE0));
  painter->setPen(QPen(border, 1.2));
  painter->drawPath(path);
  const QRect inner = card.adjusted(kPad, kPad, -kPad, -kPad);

  const QRect circle(inner.left(), inner.top() + 1, 28, 28);
  QPainterPath c;
  c.addEllipse(QRectF(circle));
  painter->fillPath(c, QColor(0xE3, 0xE8, 0xEC));
  painter->setFont(sized(11, QFont::Bold));
  painter->setPen(QColor(0x54, 0x6A, 0x7B));
  painter->drawText(circle, Qt::AlignCenter, QString::number(oprow::integer(row, {"NroCuota"}, 1)));

  // buttonRect gets the full option.rect; passing `card` would take the margins off twice.
  const QRect chip = buttonRect(option.rect, QStringLiteral("status"));
  const int textLeft = circle.right() + 10;
  // Keeps at least 10 pixels on a very narrow card, where the chip could otherwise leave a zero or
  // negative width.
  const int textWidth = std::max(10, chip.left() - 8 - textLeft);
  const QString line = model_->numberLine(row) + QStringLiteral(" · Venc: ") + oprow::text(row, {"FechaVen"});
  painter->setFont(sized(13, QFont::DemiBold));
  painter->setPen(status == Status::Vencido ? kRed : kInk);
  painter->drawText(QRect(textLeft, inner.top(), textWidth, 30), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(painter->font()).elidedText(line, Qt::ElideRight, textWidth));
  paintStatusChip(painter, chip.topLeft(), status);

  int y = inner.top() + 36;
  painter->setFont(sized(15, QFont::Bold));
  painter->setPen(kInk);
  painter->drawText(QRect(inner.left(), y, inner.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                    model_->money(oprow::number(row, {"MontoCuo"}, 0)));
  y += 24;
  if (status == Status::Pagado) {
    QString paidLine = QStringLiteral("Pagado: ") + oprow::text(row, {"FechaPay"});
    const QString metodo = oprow::text(row, {"MetodoPago"}).trimmed();
    if (!metodo.isEmpty()) paidLine += QStringLiteral(" • ") + metodo;
    painter->setFont(sized(12));
    painter->setPen(kGreen);
    // Stops short of the three button slots at the right, which overlap this line's height.
    painter->drawText(QRect(inner.left(), y, inner.width() - 3 * kButton, 20),
                      Qt::AlignLeft | Qt::AlignVCenter, paidLine);
  }
  for (const reflist::IconButton& b : buttons_)
    if (b.id != QLatin1String("status"))
      reflist::paintIcon(painter, buttonRect(option.rect, b.id), b.icon, b.color, 20);
  painter->restore();
}

// An event that hits no button returns false and is left to the view. Otherwise it is consumed,
// and the button's id goes to activate with the bottom left corner of its rectangle.
bool CuotaCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  QPoint pos;
  bool released = false;
  const reflist::IconButton* b = buttonAt(event, option.rect, &pos, &released);
  if (!b) return false;
  activate(option, index, b->id, buttonRect(option.rect, b->id).bottomLeft());
  return true;
}
