#include "widgets/suggestion_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include "widgets/app_theme.h"

namespace {

enum Role { SubtitleRole = Qt::UserRole + 1, BadgeRole };

class SuggestionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool two = !index.data(SubtitleRole).toString().isEmpty();
    return QSize(option.rect.width(), two ? 50 : 36);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    const bool current = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    p->fillRect(r, current ? AppTheme::rowHover() : Qt::white);
    p->setPen(QColor(0xEE, 0xEE, 0xEE));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    int x = r.left() + 10;
    const QString badge = index.data(BadgeRole).toString();
    if (!badge.isEmpty()) {
      QFont bf = QApplication::font();
      bf.setPixelSize(10);
      bf.setBold(true);
      const int d = std::max(28, QFontMetrics(bf).horizontalAdvance(badge) + 8);
      const QRect circle(x, r.center().y() - 14, d, 28);
      QPainterPath path;
      path.addRoundedRect(QRectF(circle), 14, 14);
      p->fillPath(path, AppTheme::chipFill());
      p->setFont(bf);
      p->setPen(AppTheme::primary());
      p->drawText(circle, Qt::AlignCenter, badge);
      x = circle.right() + 10;
    }
    const QString subtitle = index.data(SubtitleRole).toString();
    QFont tf = QApplication::font();
    tf.setPixelSize(13);
    const QRect textRect(x, r.top(), r.right() - x - 8, r.height());
    p->setFont(tf);
    p->setPen(AppTheme::text());
    const QFontMetrics fm(tf);
    const QString title =
        fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    if (subtitle.isEmpty()) {
      p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
      p->drawText(textRect.adjusted(0, 6, 0, -r.height() / 2), Qt::AlignLeft | Qt::AlignVCenter, title);
      QFont sf = tf;
      sf.setPixelSize(11);
      p->setFont(sf);
      p->setPen(AppTheme::mutedText());
      p->drawText(textRect.adjusted(0, r.height() / 2, 0, -6), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(sf).elidedText(subtitle, Qt::ElideRight, textRect.width()));
    }
    p->restore();
  }
};

}  // namespace

SuggestionField::SuggestionField(const QString& objectName, QWidget* parent)
    : FormTextField(objectName, parent), model_(new QStandardItemModel(this)) {
  edit()->installEventFilter(this);
  connect(edit(), &QLineEdit::textEdited, this, &SuggestionField::refresh);
}

SuggestionField::~SuggestionField() {
  if (list_) list_->deleteLater();
}

void SuggestionField::refresh(const QString& text) {
  QList<Suggestion> items = suggester_ ? suggester_(text) : QList<Suggestion>();
  model_->clear();
  for (const Suggestion& s : items) {
    auto* item = new QStandardItem(s.title);
    item->setData(s.subtitle, SubtitleRole);
    item->setData(s.badge, BadgeRole);
    item->setEditable(false);
    model_->appendRow(item);
  }
  if (items.isEmpty()) {
    hideSuggestions();
    return;
  }
  if (!list_) {
    list_ = new QListView(window());
    list_->setObjectName(edit()->objectName() + QStringLiteral("Suggestions"));
    list_->setModel(model_);
    list_->setItemDelegate(new SuggestionDelegate(list_));
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setMouseTracking(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setProperty("role", "suggestions");
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
  }
  list_->setCurrentIndex(model_->index(0, 0));
  place();
  list_->show();
  list_->raise();
}

void SuggestionField::place() {
  if (!list_) return;
  QWidget* host = list_->parentWidget();
  const QPoint below = edit()->mapTo(host, QPoint(0, edit()->height() + 2));
  int width = edit()->width();
  if (maxWidth_ > 0) width = std::min(width, maxWidth_);
  int height = 4;
  for (int r = 0; r < model_->rowCount() && height < maxHeight_; ++r)
    height += list_->sizeHintForRow(r) > 0 ? list_->sizeHintForRow(r) : 36;
  list_->setGeometry(below.x(), below.y(), width, std::min(height, maxHeight_));
}

QStringList SuggestionField::shownSuggestions() const {
  QStringList out;
  if (!list_ || list_->isHidden()) return out;
  for (int r = 0; r < model_->rowCount(); ++r) out << model_->item(r)->text();
  return out;
}

int SuggestionField::highlighted() const {
  return list_ && list_->isVisible() ? list_->currentIndex().row() : -1;
}

void SuggestionField::choose(int index) {
  if (index < 0 || index >= model_->rowCount()) return;
  hideSuggestions();
  emit chosen(index);
  showFromStart();
}

void SuggestionField::showFromStart() { edit()->setCursorPosition(0); }

void SuggestionField::hideSuggestions() {
  if (list_) list_->hide();
}

bool SuggestionField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit()) {
    const bool open = list_ && list_->isVisible();
    if (event->type() == QEvent::KeyPress && !open) {
      // Enter's job here is choosing: with no list there is nothing to
      // choose, and the key goes no further (it saves no form).
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return true;
      }
    }
    if (event->type() == QEvent::KeyPress && open) {
      auto* ke = static_cast<QKeyEvent*>(event);
      const int row = list_->currentIndex().row();
      switch (ke->key()) {
        case Qt::Key_Down:
          list_->setCurrentIndex(model_->index(std::min(row + 1, model_->rowCount() - 1), 0));
          return true;
        case Qt::Key_Up:
          list_->setCurrentIndex(model_->index(std::max(row - 1, 0), 0));
          return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          choose(std::max(row, 0));
          return true;
        case Qt::Key_Escape:
          hideSuggestions();
          return true;
        default:
          break;
      }
    } else if (event->type() == QEvent::FocusOut && open) {
      // A click on the list takes no focus; wait for it before closing.
      QTimer::singleShot(150, this, [this] {
        if (!edit()->hasFocus()) hideSuggestions();
      });
    } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
      place();
    }
  }
  return FormTextField::eventFilter(watched, event);
}
