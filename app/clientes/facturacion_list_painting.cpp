/*
 * Feeds a table and a card list from one model and paints both by hand. The model holds a shared
 * list of rows plus the indices to show, and each visible row number goes through those indices to
 * reach its invoice. Both delegates fetch the invoice from the model and take its badge and amount
 * texts from the model's static functions, so table and cards agree. The card delegate also
 * answers clicks, and for that it computes again the positions its painting uses; a change to the
 * card layout has to be made in both places.
 */
#include "clientes/facturacion_list_painting.h"

#include "clientes/facturacion_list_filter.h"
#include "l10n/app_localizations.h"
#include "utils/number_format.h"
#include "widgets/app_theme.h"
#include "widgets/reference_list/list_views.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using facturas::Column;

namespace {

// Side of a square button in pixels; the card reserves this width for each of its buttons.
constexpr int kButton = 34;
constexpr int kMarginX = 12;
constexpr int kMarginY = 5;  // 10 between two cards
constexpr int kPad = 12;
// 10 + 24 + 128 = 162. The 128 is the content height: the total's line starts 82 + 24 = 106 below
// the inner top and is 22 high.
constexpr int kCardHeight = 2 * kMarginY + 2 * kPad + 128;

// These colours are read from the theme once, when the constants are initialised, and not again at
// each paint.
const QColor kContado = AppTheme::success();
const QColor kCredito = AppTheme::caution();
const QColor kPaid = AppTheme::accountAction();
const QColor kPending = AppTheme::amber();
// A colour, although a column has the same name; the switches below must write facturas::kTotal to
// mean the column.
const QColor kTotal = AppTheme::badgeText();
const QColor kGrey = AppTheme::mutedText();
const QColor kInk = AppTheme::text();

QFont font(int px, int weight = QFont::Normal) {
  // Starts from the application font, so the family follows the application while size and weight
  // are set here. Sizes are in pixels, to fit the fixed pixel heights of the rectangles below.
  QFont f = QApplication::font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

// A rounded badge with an optional icon; returns its rect.
QRect paintBadge(QPainter* p, QPoint at, const QString& text, const QColor& color, const QString& icon = {}) {
  const QFont f = font(12, QFont::DemiBold);
  const QFontMetrics fm(f);
  const int iconW = icon.isEmpty() ? 0 : 16;
  // Eight pixels of padding on each side, plus 16 for an icon. A 40 pixel text with an icon gives
  // 40 + 16 + 16 = 72, and the text rectangle below gets exactly its 40 back.
  const QRect r(at.x(), at.y(), fm.horizontalAdvance(text) + 16 + iconW, 22);
  QPainterPath path;
  path.addRoundedRect(QRectF(r), 11, 11);
  QColor fill = color;
  // The same colour serves twice: nearly transparent as the fill, then slightly darkened for the
  // text so that it stays readable on that fill.
  fill.setAlpha(36);
  p->fillPath(path, fill);
  if (!icon.isEmpty()) reflist::paintIcon(p, QRect(r.left() + 6, r.top(), 14, r.height()), icon, color, 14);
  p->setFont(f);
  p->setPen(color.darker(115));
  p->drawText(r.adjusted(8 + iconW, 0, -8, 0), Qt::AlignCenter, text);
  return r;
}

// Must give the same width as paintBadge for the same text, with the same font and padding,
// because estadoRect finds the clickable badge with it without painting.
int badgeWidth(const QString& text, bool withIcon) {
  return QFontMetrics(font(12, QFont::DemiBold)).horizontalAdvance(text) + 16 + (withIcon ? 16 : 0);
}

void paintText(QPainter* p, const QRect& r, const QString& text, const QFont& f, const QColor& color,
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  p->setFont(f);
  p->setPen(color);
  // Text wider than the rectangle ends in an ellipsis instead of running into its neighbour.
  p->drawText(r, align, QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width()));
}

QString cod(const FacturaRow& r) { return r.clienteid ? QStringLiteral("Cód: ") + QString::number(*r.clienteid) : QString(); }
// A due date matters for credit invoices alone; a cash invoice that carries one does not show it.
bool showsVencimiento(const FacturaRow& r) { return r.isCredito() && !r.fechaven.isEmpty(); }

}  // namespace

// ---------------------------------------------------------------- model

FacturaListModel::FacturaListModel(QObject* parent) : QAbstractTableModel(parent) { retranslate(); }

void FacturaListModel::setRows(Rows rows, QList<int> shown) {
  // Rows and indices change together between the two reset calls, so a view cannot read old
  // indices against new rows. Each index must lie within the new rows, since row() looks it up
  // without a check of its own.
  beginResetModel();
  rows_ = std::move(rows);
  shown_ = std::move(shown);
  endResetModel();
}

void FacturaListModel::retranslate() {
  // The constructor calls this too, so the headings exist before a view first asks for them.
  const AppLocalizations& l = AppLocalizations::of();
  headings_ = {QStringLiteral("ID"),
               l.pick("Fecha", "Date", "Data"),
               l.pick("Tipo", "Type", "Tipo"),
               l.pick("Cliente", "Client", "Cliente"),
               l.pick("Moneda", "Currency", "Moeda"),
               QStringLiteral("Total"),
               QStringLiteral("Estado"),
               QStringLiteral("Opciones")};
  // Cell texts are worked out on request in data(), so telling the views that everything changed
  // is enough to bring in the new language.
  emit headerDataChanged(Qt::Horizontal, 0, facturas::kColumnCount - 1);
  // With no rows the last index would be row -1, which is not a valid index to announce.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, facturas::kColumnCount - 1));
}

// A flat table: a valid parent is a cell, and cells have no children. Before the first setRows the
// index list is empty, so the count is 0 and the missing row list is not touched.
int FacturaListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }
int FacturaListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : facturas::kColumnCount; }

QString FacturaListModel::tipoBadge(const FacturaRow& r) {
  const AppLocalizations& l = AppLocalizations::of();
  return r.isCredito() ? l.pick("Crédito", "Credit", "Crédito") : l.pick("Contado", "Cash", "À vista");
}

QString FacturaListModel::estadoBadge(const FacturaRow& r) {
  const AppLocalizations& l = AppLocalizations::of();
  return r.isPaid() ? l.pick("Pagado", "Paid", "Pago") : l.pick("Pendiente", "Pending", "Pendente");
}

QString FacturaListModel::estadoLine(const FacturaRow& r) {
  // Pending invoices give an empty text, and the cell painter reads that emptiness as "one line,
  // centre the badge".
  if (!r.isPaid()) return {};
  QString line = r.fechapag.trimmed();
  const QString metodo = r.metodopago.trimmed();
  if (!metodo.isEmpty()) line += QStringLiteral(" • ") + metodo;
  return line;
}

QString FacturaListModel::estadoTooltip(const FacturaRow& r) {
  if (!r.isPaid()) return QStringLiteral("Pendiente de pago (clic para registrar pago)");
  // Builds on estadoLine, for example "Pagado el 2024-03-05 • Efectivo • Comp: 123 (clic para
  // cambiar)"; a blank receipt number leaves its part out.
  QString t = QStringLiteral("Pagado el ") + estadoLine(r);
  const QString comp = r.nrocomprobante.trimmed();
  if (!comp.isEmpty()) t += QStringLiteral(" • Comp: ") + comp;
  return t + QStringLiteral(" (clic para cambiar)");
}

// An absent total reads as zero here, although the sort places it before every amount that is
// present.
QString FacturaListModel::totalText(const FacturaRow& r) { return formatNumberEs(r.totalfac.value_or(0.0), 2); }

QVariant FacturaListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_.size()) return {};
  const FacturaRow& r = row(index.row());
  // Answered for every column, so a caller can get from any cell to the index in the loaded rows.
  if (role == SourceRowRole) return shown_.at(index.row());
  if (role == Qt::ToolTipRole && index.column() == facturas::kEstado) return estadoTooltip(r);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case facturas::kId:
      return QStringLiteral("#") + QString::number(r.facturaid);
    case facturas::kFecha:
      return r.fechafac.isNull() ? QString() : r.fechafac;
    case facturas::kTipo:
      return tipoBadge(r);
    case facturas::kCliente:
      // Stands in for a null name; an empty one is shown empty.
      return r.clientName.isNull() ? QStringLiteral("N/A") : r.clientName;
    case facturas::kMoneda:
      return r.moneda;
    case facturas::kTotal:
      return totalText(r);
    case facturas::kEstado:
      return estadoBadge(r);
    default:
      return {};
  }
}

QVariant FacturaListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // headings_ sets the valid range, so a section outside it gets an empty answer instead of an
  // out-of-range read.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headings_.size()) return {};
  return headings_.at(section);
}

// ---------------------------------------------------------------- table cells

void FacturaCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The cast works when the view reads this model directly. With another model, such as a proxy in
  // between, it gives null and the cell falls back to the standard painting.
  const auto* model = qobject_cast<const FacturaListModel*>(index.model());
  const int column = index.column();
  if (!model || column == facturas::kOpciones) {
    QStyledItemDelegate::paint(p, option, index);
    return;
  }
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  // Draws the item's background alone, such as the selection; the text is left out because the
  // switch below paints it.
  QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, opt.widget);
  const FacturaRow& r = model->row(index.row());
  // The cases leave by break and not by return, so that the restore at the end is reached and no
  // pen or font leaks into the next cell.
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QRect cell = option.rect.adjusted(8, 4, -6, -4);
  const int mid = cell.center().y();
  switch (column) {
    case facturas::kTipo: {
      const bool vto = showsVencimiento(r);
      // The badge is 22 high: mid - 11 centres it when alone. With a due date it moves to the top,
      // covers 1 to 23, and the second line follows at 25 and ends at 43. With the 4 pixel inset
      // above and below, that takes a row of 51 pixels.
      paintBadge(p, QPoint(cell.left(), vto ? cell.top() + 1 : mid - 11), FacturaListModel::tipoBadge(r),
                 r.isCredito() ? kCredito : kContado);
      if (vto)
        paintText(p, QRect(cell.left(), cell.top() + 25, cell.width(), 18), QStringLiteral("Vto: ") + r.fechaven,
                  font(11), kCredito);
      break;
    }
    case facturas::kCliente: {
      const QString name = r.clientName.isNull() ? QStringLiteral("N/A") : r.clientName;
      const QString code = cod(r);
      // Without a client number the name takes the full height and is centred; with one, name and
      // code stack as 24 + 18 pixels.
      if (code.isEmpty()) {
        paintText(p, cell, name, font(13, QFont::DemiBold), kInk);
      } else {
        paintText(p, QRect(cell.left(), cell.top(), cell.width(), 24), name, font(13, QFont::DemiBold), kInk);
        paintText(p, QRect(cell.left(), cell.top() + 24, cell.width(), 18), code, font(11), kGrey);
      }
      break;
    }
    case facturas::kId:
      paintText(p, cell, index.data().toString(), font(13, QFont::DemiBold), AppTheme::primary());
      break;
    case facturas::kFecha:
    case facturas::kMoneda:
      paintText(p, cell, index.data().toString(), font(13), kInk);
      break;
    case facturas::kTotal:
      paintText(p, cell, FacturaListModel::totalText(r), font(13, QFont::Bold), kTotal);
      break;
    case facturas::kEstado: {
      const QString line = FacturaListModel::estadoLine(r);
      const bool paid = r.isPaid();
      // Same two positions as the type badge, chosen here by whether there is a payment line to
      // put underneath.
      paintBadge(p, QPoint(cell.left(), line.isEmpty() ? mid - 11 : cell.top() + 1), FacturaListModel::estadoBadge(r),
                 paid ? kPaid : kPending, paid ? QStringLiteral("check_circle") : QStringLiteral("pending"));
      if (!line.isEmpty()) paintText(p, QRect(cell.left(), cell.top() + 25, cell.width(), 18), line, font(11), kGrey);
      break;
    }
    default:
      break;
  }
  p->restore();
}

// ---------------------------------------------------------------- cards

FacturaCardDelegate::FacturaCardDelegate(const FacturaListModel* model, QObject* parent)
    : ButtonRowDelegate(parent), model_(model) {}

QRect FacturaCardDelegate::cardRect(const QRect& item) const {
  // The margins lie inside the item's own rectangle, so the list needs no spacing. Positions in
  // this class start from the item and pass through here, for painting and clicks alike.
  return item.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
}

QRect FacturaCardDelegate::buttonRect(const QRect& item, const QString& id) const {
  const QRect inner = cardRect(item).adjusted(kPad, kPad, -kPad, -kPad);
  // Packs the buttons against the right edge. QRect::right() is the last pixel inside, hence the +
  // 1: with a right edge of 299 and three buttons, x = 299 - 102 + 1 = 198, and the third ends at
  // 299.
  int x = inner.right() - int(buttons_.size()) * kButton + 1;
  for (const reflist::IconButton& b : buttons_) {
    if (b.id == id) return QRect(x, inner.top() + 32, kButton, kButton);
    x += kButton;
  }
  // An unknown id gives a null rectangle, which contains no point.
  return {};
}

// Repeats the first line of paint() in numbers. With a chip 40 wide and a type badge 60 wide, the
// payment badge starts at 40 + 6 + 60 + 6 = 112 from the inner left. Fonts, gaps and paddings must
// match those in paint(), or clicks land beside the visible badge.
QRect FacturaCardDelegate::estadoRect(const QRect& item, const FacturaRow& r) const {
  const QRect inner = cardRect(item).adjusted(kPad, kPad, -kPad, -kPad);
  const QString chip = QStringLiteral("#") + QString::number(r.facturaid);
  const int chipW = QFontMetrics(font(12, QFont::Bold)).horizontalAdvance(chip) + 16;
  const int x = inner.left() + chipW + 6 + badgeWidth(FacturaListModel::tipoBadge(r), false) + 6;
  return QRect(x, inner.top(), badgeWidth(FacturaListModel::estadoBadge(r), true), 22);
}

QSize FacturaCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for every invoice, with or without a due date, so no row has to be read
  // to lay out the list.
  const int width = reflist::cardWidth(option);
  return QSize(width, kCardHeight);
}

void FacturaCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Reads from model_ and not from index.model(), so the view has to show that same model for the
  // row numbers to agree. The pointer is not owned and must stay valid as long as the delegate
  // paints.
  const FacturaRow& r = model_->row(index.row());
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QRect card = cardRect(option.rect);
  QPainterPath shadow;
  // Painted first and 1.5 pixels lower, so that the white card covers all but a thin edge of it.
  shadow.addRoundedRect(QRectF(card).translated(0, 1.5), 10, 10);
  p->fillPath(shadow, QColor(0, 0, 0, 28));
  QPainterPath path;
  path.addRoundedRect(QRectF(card), 10, 10);
  p->fillPath(path, Qt::white);
  const QRect inner = card.adjusted(kPad, kPad, -kPad, -kPad);

  // Line 1: number chip, type badge, payment badge, the date at the far end.
  const QString chip = QStringLiteral("#") + QString::number(r.facturaid);
  const QFont chipFont = font(12, QFont::Bold);
  const QRect chipRect(inner.left(), inner.top(), QFontMetrics(chipFont).horizontalAdvance(chip) + 16, 22);
  QPainterPath chipPath;
  chipPath.addRoundedRect(QRectF(chipRect), 11, 11);
  p->fillPath(chipPath, AppTheme::chipFill());
  paintText(p, chipRect, chip, chipFont, AppTheme::primary(), Qt::AlignCenter);
  // right() is the last pixel of the chip, so + 7 leaves a gap of 6; estadoRect adds 6 to a width
  // and arrives at the same place.
  const QRect tipo = paintBadge(p, QPoint(chipRect.right() + 7, inner.top()), FacturaListModel::tipoBadge(r),
                                r.isCredito() ? kCredito : kContado);
  const bool paid = r.isPaid();
  const QRect estado = paintBadge(p, QPoint(tipo.right() + 7, inner.top()), FacturaListModel::estadoBadge(r),
                                  paid ? kPaid : kPending, paid ? QStringLiteral("check_circle") : QStringLiteral("pending"));
  if (!r.fechafac.isEmpty()) {
    // The date gets what the badges leave over and is shortened with an ellipsis on a narrow card.
    const int left = estado.right() + 8;
    paintText(p, QRect(left, inner.top(), inner.right() - left, 22), r.fechafac, font(12), kGrey,
              Qt::AlignRight | Qt::AlignVCenter);
  }

  // Line 2: the client, and the buttons at the right.
  const int y2 = inner.top() + 34;
  reflist::paintIcon(p, QRect(inner.left(), y2, 20, 22), QStringLiteral("person"), kGrey, 18);
  // The name and the code stop 6 pixels short of the first button, however many buttons are set.
  const int textRight = inner.right() - int(buttons_.size()) * kButton - 6;
  const QString name = r.clientName.isNull() ? QStringLiteral("Sin Cliente") : r.clientName;
  paintText(p, QRect(inner.left() + 26, y2, textRight - inner.left() - 26, 22), name, font(14, QFont::Bold), kInk);
  const QString code = cod(r);
  if (!code.isEmpty())
    paintText(p, QRect(inner.left() + 26, y2 + 22, textRight - inner.left() - 26, 18), code, font(12), kGrey);
  // Takes the whole item rectangle and not the card, because buttonRect applies the margins
  // itself.
  paintButtons(p, option.rect);

  // Divider, then the total and the due date.
  const int y3 = inner.top() + 82;
  p->setPen(AppTheme::divider());
  p->drawLine(inner.left(), y3, inner.right(), y3);
  paintText(p, QRect(inner.left(), y3 + 8, inner.width() / 2, 16), QStringLiteral("Total Facturado"), font(11), kGrey);
  // Without a currency the text would begin with the joining space; the trimmed() below removes
  // it.
  const QString total = (r.moneda.isNull() ? QString() : r.moneda) + QLatin1Char(' ') + FacturaListModel::totalText(r);
  paintText(p, QRect(inner.left(), y3 + 24, inner.width() * 2 / 3, 22), total.trimmed(), font(15, QFont::Bold), kTotal);
  if (showsVencimiento(r)) {
    const QRect right(inner.left() + inner.width() / 2, y3 + 8, inner.width() / 2, 16);
    paintText(p, right, QStringLiteral("Vencimiento"), font(11), kGrey, Qt::AlignRight | Qt::AlignVCenter);
    // Shifted by 16 and made 6 taller, the rectangle covers y3 + 24 to y3 + 46, the same band as
    // the total on the left, so the two values line up.
    paintText(p, right.translated(0, 16).adjusted(0, 0, 0, 6), r.fechaven, font(13, QFont::DemiBold), kCredito,
              Qt::AlignRight | Qt::AlignVCenter);
  }
  p->restore();
}

bool FacturaCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  QPoint pos;
  bool released = false;
  // Reports through its two outputs as well: the result can be null while released is true, when
  // the release was beside the buttons.
  const reflist::IconButton* b = buttonAt(event, option.rect, &pos, &released);
  // Other events are reported as not handled, which leaves them to the view.
  if (!released) return false;
  if (b) {
    activate(option, index, b->id, buttonRect(option.rect, b->id).bottomLeft());
    return true;
  }
  // Tested after the buttons, so a button wins if the two areas ever meet. A release elsewhere on
  // the card returns false.
  if (estadoRect(option.rect, model_->row(index.row())).contains(pos)) {
    activate(option, index, QStringLiteral("estado"), pos);
    return true;
  }
  return false;
}
