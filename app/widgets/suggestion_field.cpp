/*
 * Offers suggestions while the user types: each edit runs the suggester, refills one shared model
 * and places a list view just below the line edit. The view is made at the first non-empty result
 * and reused from then on. Keyboard focus stays in the line edit, so an event filter on it handles
 * the list's keys. Enter and clicks both end in choose(), which reports a row number, so the
 * model's rows must keep the suggester's order.
 */
#include "widgets/suggestion_field.h"

#include <QKeyEvent>
#include <QListView>
#include <QStandardItemModel>
#include <QTimer>

#include "widgets/app_theme.h"
#include "widgets/entry_row_delegate.h"

SuggestionField::SuggestionField(const QString& objectName, QWidget* parent)
    : FormTextField(objectName, parent), model_(new QStandardItemModel(this)) {
  edit()->installEventFilter(this);
  // textEdited, unlike textChanged, stays silent on setText(), so a `chosen` handler can fill the
  // field without starting a new search.
  connect(edit(), &QLineEdit::textEdited, this, &SuggestionField::refresh);
}

SuggestionField::~SuggestionField() {
  // The list belongs to the window, not to this field, so it would outlive the field; the QPointer
  // is null if the window deleted it first.
  if (list_) list_->deleteLater();
}

void SuggestionField::refresh(const QString& text) {
  QList<Suggestion> items = suggester_ ? suggester_(text) : QList<Suggestion>();
  model_->clear();
  for (const Suggestion& s : items) {
    auto* item = new QStandardItem(s.title);
    item->setData(s.subtitle, EntryRowDelegate::SubtitleRole);
    item->setData(s.badge, EntryRowDelegate::BadgeRole);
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
    list_->setItemDelegate(new EntryRowDelegate(list_));
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setMouseTracking(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setProperty("role", "suggestions");
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
  }
  // Clearing the model dropped the current index, so Enter needs the first row selected again.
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
  // Measuring stops once the limit is reached: with rows of 36 and a limit of 200, six rows give
  // 220, cut to 200 below; two rows give 76.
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
  // Closed before the signal, so handlers find no open list; the cursor moves afterwards because
  // setting the text in a handler puts it at the end.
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
          // Clamped, not wrapped: Down on the last row stays there.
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
        // Focus may have come back during the delay, and then the list stays open.
        if (!edit()->hasFocus()) hideSuggestions();
      });
    } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
      place();
    }
  }
  return FormTextField::eventFilter(watched, event);
}
