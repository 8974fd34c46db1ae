#include "dashboard/cuotas_table.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "l10n/app_localizations.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"

namespace dashboard {

CuotasModel::CuotasModel(Kind kind, QObject* parent) : QAbstractTableModel(parent), kind_(kind) {}

const std::vector<DashboardCuota>& CuotasModel::list() const {
  static const std::vector<DashboardCuota> kNone;
  if (!split_) return kNone;
  return kind_ == Vencidas ? split_->vencidas : split_->porVencer;
}

void CuotasModel::setRows(std::shared_ptr<const CuotaSplit> split, int count, const QString& query) {
  beginResetModel();
  split_ = std::move(split);
  const std::vector<DashboardCuota>& rows = list();
  count_ = std::min<int>(count, int(rows.size()));
  filtered_ = !query.isEmpty();
  shown_.clear();
  if (filtered_) {
    for (int i = 0; i < count_; ++i)
      if (passesSearch(*split_->cuotas, rows[i], query)) shown_.push_back(i);
  }
  endResetModel();
}

int CuotasModel::columnWidth(int column) {
  static const int kWidths[ColumnCount] = {130, 170, 230, 120, 150, 170, 150};
  return column >= 0 && column < ColumnCount ? kWidths[column] : 0;
}

void fitColumns(QTableView* table) {
  int others = 0;
  for (int c = 0; c < CuotasModel::ColumnCount; ++c) {
    if (c == CuotasModel::Cliente) continue;
    const int w = CuotasModel::columnWidth(c);
    if (table->columnWidth(c) != w) table->setColumnWidth(c, w);
    others += w;
  }
  const int client =
      std::max(CuotasModel::columnWidth(CuotasModel::Cliente), table->viewport()->width() - others);
  if (table->columnWidth(CuotasModel::Cliente) != client) table->setColumnWidth(CuotasModel::Cliente, client);
}

void CuotasModel::retranslate() { emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1); }

const DashboardCuota& CuotasModel::cuotaAt(int row) const { return list()[sourceRow(row)]; }

const CuotaOperation& CuotasModel::operationAt(int row) const {
  return split_->cuotas->operationOf(cuotaAt(row));
}

int CuotasModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return filtered_ ? int(shown_.size()) : count_;
}

int CuotasModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

namespace {

QString daysText(CuotasModel::Kind kind, int days) {
  if (kind == CuotasModel::Vencidas) return QString::number(days) + QStringLiteral(" d\u00EDas vencida");
  if (days == 0) return QStringLiteral("Vence Hoy");
  if (days == 1) return QStringLiteral("Vence Ma\u00F1ana");
  return QStringLiteral("En %1 d\u00EDas").arg(days);
}

QColor daysAccent(CuotasModel::Kind kind, int days) {
  if (kind == CuotasModel::Vencidas || days == 0) return AppTheme::danger();
  if (days == 1) return AppTheme::amber();
  return AppTheme::info();
}

QString tipoOpeText(const CuotaOperation& op) {
  return op.tipoOpe.isNull() ? QStringLiteral("Alquiler") : op.tipoOpe;
}

}  // namespace

QVariant CuotasModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DashboardCuota& c = cuotaAt(index.row());
  const Cuotas& all = *split_->cuotas;
  const CuotaOperation& op = all.operationOf(c);
  const CuotaClient& client = all.clientOf(c);
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      switch (column) {
        case Cuota:
          return QStringLiteral("Cuota ") + c.nroCuota + QStringLiteral(" de ") + op.cantidadC;
        case Operacion:
          return QLatin1Char('#') + op.codigoConText;
        case Cliente:
          return client.name.isNull() ? QStringLiteral("Cliente #") + op.codigoConText : client.name;
        case Vencimiento:
          return c.due.isValid() ? c.due.toString(QStringLiteral("dd/MM/yyyy"))
                                 : (c.fechaVenText.isNull() ? QStringLiteral("-") : c.fechaVenText);
        case Dias:
          return daysText(kind_, c.dias);
        case Monto:
          return op.moneda + QLatin1Char(' ') + formatAmount(c.monto);
        case Accion:
          return AppLocalizations::of().pick(QStringLiteral("Gestionar"), QStringLiteral("Manage"),
                                             QStringLiteral("Gerenciar"));
      }
      break;
    case SubTextRole:
      if (column == Operacion) return tipoOpeText(op);
      if (column == Cliente && !client.phone.isEmpty()) return QStringLiteral("Tel: ") + client.phone;
      break;
    case AccentRole:
      if (column == Operacion)
        return tipoOpeText(op) == QLatin1String("Alquiler") ? AppTheme::rental() : AppTheme::info();
      if (column == Dias) return daysAccent(kind_, c.dias);
      break;
    case Qt::ForegroundRole:
      if (column == Monto) return kind_ == Vencidas ? AppTheme::danger() : AppTheme::headerBand();
      if (column == Vencimiento) return AppTheme::tableHeadingText();
      return AppTheme::text();
    case Qt::ToolTipRole:
      if (column == Cliente) return client.name;
      break;
    default:
      break;
  }
  return {};
}

QVariant CuotasModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const AppLocalizations& l = AppLocalizations::of();
  switch (section) {
    case Cuota:
      return l.pick("Cuota", "Installment", "Parcela");
    case Operacion:
      return l.pick("Operaci\u00F3n", "Operation", "Opera\u00E7\u00E3o");
    case Cliente:
      return QStringLiteral("Cliente");
    case Vencimiento:
      return l.pick("Vencimiento", "Due Date", "Vencimento");
    case Dias:
      return kind_ == Vencidas ? l.pick("Atraso", "Delay", "Atraso") : l.pick("Plazo", "Term", "Prazo");
    case Monto:
      return l.pick("Monto Cuota", "Installment Amt", "Valor Parcela");
    case Accion:
      return l.pick("Acci\u00F3n", "Action", "A\u00E7\u00E3o");
  }
  return {};
}

// --- painting ---

namespace {

constexpr int kPad = 10;

// A small rounded tag: a light fill of the accent with the text in it.
void paintTag(QPainter* p, const QFont& base, const QRect& cell, int x, const QString& text,
              const QColor& accent) {
  QFont f = base;
  f.setPointSizeF(f.pointSizeF() * 0.8);
  f.setBold(true);
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(text) + 14;
  const int h = fm.height() + 6;
  const QRect tag(x, cell.center().y() - h / 2, std::min(w, cell.right() - x - 2), h);
  p->setPen(Qt::NoPen);
  p->setBrush(AppTheme::tint(accent, 0.14));
  p->drawRoundedRect(tag, 6, 6);
  p->setPen(accent);
  p->setFont(f);
  p->drawText(tag, Qt::AlignCenter, fm.elidedText(text, Qt::ElideRight, tag.width() - 8));
}

}  // namespace

QRect CuotaCellDelegate::buttonRect(const QRect& cell) {
  const int h = std::min(32, cell.height() - 8);
  const int w = std::min(cell.width() - 2 * kPad + 4, 124);
  return QRect(cell.left() + kPad - 2, cell.center().y() - h / 2, w, h);
}

void CuotaCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const QRect cell = option.rect;
  if (option.state & QStyle::State_MouseOver) p->fillRect(cell, AppTheme::tint(AppTheme::primary(), 0.05));
  p->setPen(AppTheme::neutralBorder());
  p->drawLine(cell.bottomLeft(), cell.bottomRight());

  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect inner = cell.adjusted(kPad, 0, -kPad, 0);
  QFont font = option.font;
  font.setBold(index.column() == CuotasModel::Cuota || index.column() == CuotasModel::Monto);
  const QColor fg = index.data(Qt::ForegroundRole).value<QColor>();

  switch (index.column()) {
    case CuotasModel::Operacion: {
      QFont bold = option.font;
      bold.setBold(true);
      p->setFont(bold);
      p->setPen(AppTheme::text());
      const int w = QFontMetrics(bold).horizontalAdvance(text);
      p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, text);
      paintTag(p, option.font, cell, inner.left() + w + 8, index.data(CuotasModel::SubTextRole).toString(),
               index.data(CuotasModel::AccentRole).value<QColor>());
      break;
    }
    case CuotasModel::Cliente: {
      const QString sub = index.data(CuotasModel::SubTextRole).toString();
      QFont name = option.font;
      name.setWeight(QFont::DemiBold);
      const QFontMetrics fm(name);
      if (sub.isEmpty()) {
        p->setFont(name);
        p->setPen(AppTheme::text());
        p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                    fm.elidedText(text, Qt::ElideRight, inner.width()));
      } else {
        QFont small = option.font;
        small.setPointSizeF(small.pointSizeF() * 0.85);
        const QFontMetrics sm(small);
        const int top = cell.center().y() - (fm.height() + sm.height()) / 2;
        p->setFont(name);
        p->setPen(AppTheme::text());
        p->drawText(QRect(inner.left(), top, inner.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(text, Qt::ElideRight, inner.width()));
        p->setFont(small);
        p->setPen(AppTheme::mutedText());
        p->drawText(QRect(inner.left(), top + fm.height(), inner.width(), sm.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, sm.elidedText(sub, Qt::ElideRight, inner.width()));
      }
      break;
    }
    case CuotasModel::Dias:
      paintTag(p, option.font, cell, inner.left(), text, index.data(CuotasModel::AccentRole).value<QColor>());
      break;
    case CuotasModel::Accion: {
      const QRect button = buttonRect(cell);
      // The button fills most of its cell: it lights up while the cell is hovered.
      const bool hover = option.state & QStyle::State_MouseOver;
      p->setPen(Qt::NoPen);
      p->setBrush(hover ? AppTheme::darkTeal() : AppTheme::teal());
      p->drawRoundedRect(button, 6, 6);
      const QPixmap icon = Icons::pixmap("payments", Qt::white, 16, p->device()->devicePixelRatioF());
      QFont bold = option.font;
      bold.setBold(true);
      const QFontMetrics fm(bold);
      const int contentW = 16 + 6 + fm.horizontalAdvance(text);
      const int x = button.left() + std::max(6, (button.width() - contentW) / 2);
      p->drawPixmap(QRect(x, button.center().y() - 8, 16, 16), icon);
      p->setFont(bold);
      p->setPen(Qt::white);
      p->drawText(QRect(x + 22, button.top(), button.right() - x - 22, button.height()),
                  Qt::AlignVCenter | Qt::AlignLeft,
                  fm.elidedText(text, Qt::ElideRight, button.right() - x - 24));
      break;
    }
    default:
      p->setFont(font);
      p->setPen(fg.isValid() ? fg : AppTheme::text());
      p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                  QFontMetrics(font).elidedText(text, Qt::ElideRight, inner.width()));
      break;
  }
  p->restore();
}

bool CuotaCellDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  if (index.column() != CuotasModel::Accion) return false;
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    auto* e = static_cast<QMouseEvent*>(event);
    return e->button() == Qt::LeftButton && buttonRect(option.rect).contains(e->position().toPoint());
  }
  if (event->type() != QEvent::MouseButtonRelease) return false;
  auto* e = static_cast<QMouseEvent*>(event);
  if (e->button() != Qt::LeftButton || !buttonRect(option.rect).contains(e->position().toPoint()))
    return false;
  emit manageClicked(index.row());
  return true;
}

}  // namespace dashboard
