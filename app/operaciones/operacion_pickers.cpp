/*
 * Turns clients and properties into picker entries and offers them in two ways: a text field with
 * a suggestion list under it, and a search dialog with a longer list. Both narrow the entries with
 * pickerFilter, fill an item model with fillModel and draw it with EntryDelegate. The filter
 * yields positions in the entry list rather than copies, and a picked row is led back to its entry
 * through such a position. The field keeps its choice as an id, drops it when the text stops
 * naming it and signals chosenChanged; the dialog stores the id and then accepts.
 */
#include "operaciones/operacion_pickers.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "utils/number_format.h"
#include "widgets/app_theme.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/responsive_layout.h"

namespace {

// IndexRole holds the position in the full entry list, which differs from the row number once a
// filter is on.
enum Role { BadgeRole = Qt::UserRole + 1, SubtitleRole, TrailingRole, IndexRole };

// Sizes are in pixels because the delegate lays its rows out in fixed pixel heights. Family and
// other traits come from the application font.
QFont sized(int px, int weight = QFont::Normal) {
  QFont f = QApplication::font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

// One entry: a circular badge, the title, a grey line and a green amount.
class EntryDelegate : public QStyledItemDelegate {
 public:
  // `arrow` selects the layout: true for the search dialog, with a chevron and the amount on a
  // third line; false for the suggestion list, with the amount at the right edge. The parent owns
  // the delegate, as a view does not take ownership of it.
  EntryDelegate(bool arrow, QObject* parent) : QStyledItemDelegate(parent), arrow_(arrow) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // Title and grey line end 45 pixels down (8 + 19 + 18). The third line adds 16, which makes 61
    // and needs the taller row; it exists only with an arrow and an amount.
    return QSize(300, index.data(TrailingRole).toString().isEmpty() || !arrow_ ? 54 : 70);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The view uses the same painter for its other rows, so font, pen and render hint are put back
    // by the restore() at the end. A new early return would have to restore too.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
      p->fillRect(r, AppTheme::rowHover());
    p->setPen(AppTheme::divider());
    p->drawLine(r.bottomLeft(), r.bottomRight());
    const QRect badge(r.left() + 10, r.center().y() - 17, 34, 34);
    QPainterPath circle;
    circle.addEllipse(QRectF(badge));
    p->fillPath(circle, AppTheme::chipFill());
    // Longer numbers get a smaller font to fit the 34 pixel circle. The dialog's "#" counts:
    // "#1234" has five characters and is drawn at 9 pixels, while "1234" in the suggestion list
    // stays at 11.
    p->setFont(sized(index.data(BadgeRole).toString().size() > 4 ? 9 : 11, QFont::Bold));
    p->setPen(AppTheme::primary());
    p->drawText(badge, Qt::AlignCenter, index.data(BadgeRole).toString());
    const int left = badge.right() + 12;
    const QString trailing = index.data(TrailingRole).toString();
    int right = r.right() - (arrow_ ? 30 : 10);
    const QFont trailingFont = sized(12, QFont::Bold);
    // Makes room for the amount, so that a long title is cut before it instead of running under
    // it. With the row ending at 400 and an amount 80 wide, `right` goes from 390 to 300; the
    // amount is then drawn from 310, 80 wide.
    if (!trailing.isEmpty() && !arrow_) right -= QFontMetrics(trailingFont).horizontalAdvance(trailing) + 10;
    // Keeps the text width positive when the row is very narrow or the amount very long.
    const int width = std::max(10, right - left);
    int y = r.top() + 8;
    const QFont titleFont = sized(13, QFont::Bold);
    p->setFont(titleFont);
    p->setPen(AppTheme::text());
    p->drawText(
        QRect(left, y, width, 19), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(titleFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
    y += 19;
    const QFont subFont = sized(11);
    p->setFont(subFont);
    p->setPen(AppTheme::mutedText());
    p->drawText(QRect(left, y, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(subFont).elidedText(index.data(SubtitleRole).toString(), Qt::ElideRight, width));
    y += 18;
    // With an arrow the amount goes under the grey line; without one it is centred over the full
    // row height, in the space taken off `right` above.
    if (!trailing.isEmpty()) {
      p->setFont(trailingFont);
      p->setPen(AppTheme::success());
      if (arrow_)
        p->drawText(QRect(left, y, width, 16), Qt::AlignLeft | Qt::AlignVCenter, trailing);
      else
        p->drawText(QRect(right + 10, r.top(), r.right() - right - 20, r.height()),
                    Qt::AlignRight | Qt::AlignVCenter, trailing);
    }
    if (arrow_) reflistArrow(p, QRect(r.right() - 28, r.top(), 20, r.height()));
    p->restore();
  }

 private:
  // Shifts by half of the 18 pixel icon to centre it in the rectangle.
  static void reflistArrow(QPainter* p, const QRect& r) {
    p->drawPixmap(r.center() - QPoint(9, 9),
                  Icons::pixmap(QStringLiteral("chevron_right"), AppTheme::mutedText(), 18));
  }
  bool arrow_;
};

// `shown` holds positions in `entries`, and each must be in range. The dialog gets a "#" before
// the number and the longer detail line. The model owns the items; the stored positions hold only
// as long as the entry list stays the same.
void fillModel(QStandardItemModel* model, const QList<PickerEntry>& entries, const QList<int>& shown,
               bool dialog) {
  model->clear();
  for (int i : shown) {
    const PickerEntry& e = entries.at(i);
    auto* item = new QStandardItem(e.title);
    item->setData(dialog ? QStringLiteral("#") + QString::number(e.id) : QString::number(e.id), BadgeRole);
    item->setData(dialog ? e.detail : e.subtitle, SubtitleRole);
    item->setData(e.trailing, TrailingRole);
    item->setData(i, IndexRole);
    item->setEditable(false);
    model->appendRow(item);
  }
}

// The line edit makes a button for the action. That button gets the name as well, so it can be
// found as a widget; the edit itself is among the associated objects and is skipped to keep its
// own name.
QAction* trailingAction(QLineEdit* edit, const QString& icon, const QString& name) {
  QAction* a = edit->addAction(Icons::icon(icon, AppTheme::mutedText()), QLineEdit::TrailingPosition);
  a->setObjectName(name);
  for (QObject* o : a->associatedObjects())
    if (auto* w = qobject_cast<QWidget*>(o); w && w != edit) w->setObjectName(name);
  return a;
}

}  // namespace

// A match anywhere in a key counts. The comparison is case-sensitive, so the query has to arrive
// in lower case like the keys; pickerFilter sees to that.
bool pickerMatches(const PickerEntry& entry, const QString& query) {
  for (const QString& k : entry.keys)
    if (k.contains(query)) return true;
  return false;
}

// Returns positions in entry order. The limit applies to an empty query only, and a negative one
// means no limit: with 40 entries and a limit of 25, blank text gives 0 to 24, while a query that
// matches 30 entries gives all 30. Text of spaces alone counts as empty.
QList<int> pickerFilter(const QList<PickerEntry>& entries, const QString& typed, int limitWhenEmpty) {
  const QString q = typed.trimmed().toLower();
  QList<int> out;
  for (int i = 0; i < entries.size(); ++i) {
    if (q.isEmpty()) {
      if (limitWhenEmpty >= 0 && out.size() >= limitWhenEmpty) break;
      out << i;
    } else if (pickerMatches(entries.at(i), q)) {
      out << i;
    }
  }
  return out;
}

QString clientFieldText(const Client& c) {
  return QStringLiteral("#") + QString::number(c.id.value_or(0)) + QStringLiteral(" - ") + c.nombreap +
         QStringLiteral(" (Doc: ") + c.nrodocumento + QLatin1Char(')');
}

// The currency is only written before the amount; nothing is converted. As the text is stored in
// the entry, another currency needs the entries built anew.
QString propertyFieldText(const Property& p, const QString& currency) {
  return QStringLiteral("#") + QString::number(p.idIn.value_or(0)) + QStringLiteral(" - ") + p.descripcionIn +
         QStringLiteral(" (") + p.tipoIn + QStringLiteral(", ") + p.ciudadIn + QStringLiteral(") - ") +
         currency + QLatin1Char(' ') + formatAmount(p.valorven);
}

QList<PickerEntry> clientEntries(const QList<Client>& clients) {
  QList<PickerEntry> out;
  out.reserve(clients.size());
  for (const Client& c : clients) {
    PickerEntry e;
    e.id = c.id.value_or(0);
    e.title = c.nombreap;
    e.subtitle = QStringLiteral("Doc: ") + c.nrodocumento + QStringLiteral(" | Ciudad: ") + c.ciudad;
    // The dialog's line adds the phone to what the suggestion list shows.
    e.detail = e.subtitle + QStringLiteral(" | Tel: ") + c.telefono;
    e.fieldText = clientFieldText(c);
    // These are the texts a search looks in, in lower case to suit pickerFilter. City and phone
    // are displayed but not searched, so typing a city finds no client by it.
    e.keys = {QString::number(e.id), c.nombreap.toLower(), c.nrodocumento.toLower()};
    out << e;
  }
  return out;
}

QList<PickerEntry> propertyEntries(const QList<Property>& properties, const QString& currency) {
  QList<PickerEntry> out;
  out.reserve(properties.size());
  for (const Property& p : properties) {
    PickerEntry e;
    e.id = p.idIn.value_or(0);
    e.title = p.descripcionIn;
    e.subtitle = p.tipoIn + QStringLiteral(" | ") + p.ciudadIn + QStringLiteral(" - ") + p.direccionIn;
    e.detail = e.subtitle;
    e.trailing = currency + QLatin1Char(' ') + formatAmount(p.valorven);
    e.fieldText = propertyFieldText(p, currency);
    // Unlike for clients, the city is searched here, along with type and address; the price is
    // not.
    e.keys = {QString::number(e.id), p.descripcionIn.toLower(), p.tipoIn.toLower(), p.ciudadIn.toLower(),
              p.direccionIn.toLower()};
    out << e;
  }
  return out;
}

// ---------------------------------------------------------------- field

PickerField::PickerField(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName + QStringLiteral("Picker"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  field_ = new FormTextField(objectName, this);
  layout->addWidget(field_);
  QLineEdit* e = field_->edit();
  clear_ = trailingAction(e, QStringLiteral("close"), objectName + QStringLiteral("Clear"));
  clear_->setVisible(false);
  search_ = trailingAction(e, QStringLiteral("search"), objectName + QStringLiteral("Search"));
  connect(clear_, &QAction::triggered, this, &PickerField::clear);
  // The handler is looked up at the click, so it may be set after construction. The test matters
  // because calling an empty std::function throws.
  connect(search_, &QAction::triggered, this, [this] {
    if (onSearch_) onSearch_();
  });

  model_ = new QStandardItemModel(this);
  completer_ = new QCompleter(model_, this);
  // The model is already filtered by pickerFilter. The completer's own prefix matching would hide
  // entries found by another key or in the middle of a word.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  // Attached with setWidget rather than QLineEdit::setCompleter, which would also write the
  // completion into the edit; here choose() writes the text.
  completer_->setWidget(e);
  completer_->setMaxVisibleItems(4);
  auto* popup = new QListView;
  popup->setObjectName(objectName + QStringLiteral("Suggestions"));
  completer_->setPopup(popup);
  popup->setItemDelegate(new EntryDelegate(false, popup));
  popup->setUniformItemSizes(false);
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) {
            // The row comes from the filtered model, so the entry is found through the stored
            // position, which is checked against the present entries.
            const int i = index.data(IndexRole).toInt();
            if (i >= 0 && i < entries_.size()) choose(entries_.at(i).id);
          });
  // textEdited fires for typing only. With textChanged, the setText() in choose() would land in
  // onEdited and open the list again right after a choice.
  connect(e, &QLineEdit::textEdited, this, &PickerField::onEdited);
  e->installEventFilter(this);
  // This one has to follow programmatic changes as well, so that the clear button also appears
  // after choose() has set a text.
  connect(e, &QLineEdit::textChanged, this, [this](const QString& t) { clear_->setVisible(!t.isEmpty()); });
}

void PickerField::setLabel(const QString& label) { field_->setLabel(label); }
void PickerField::setHint(const QString& hint) { field_->setHint(hint); }
void PickerField::setPrefixIcon(const QString& icon) { field_->setPrefixIcon(icon); }
void PickerField::setTooltips(const QString& clear, const QString& search) {
  clear_->setToolTip(clear);
  search_->setToolTip(search);
}

QLineEdit* PickerField::edit() const { return field_->edit(); }
QString PickerField::text() const { return field_->text(); }
void PickerField::setError(const QString& message) { field_->setError(message); }
QString PickerField::error() const { return field_->error(); }
QListView* PickerField::suggestionList() const { return qobject_cast<QListView*>(completer_->popup()); }

// Replaces the entries and keeps the choice if its id is still there. The shown text is not
// rewritten here; choose() does that.
void PickerField::setEntries(QList<PickerEntry> entries) {
  entries_ = std::move(entries);
  // A choice whose entry is gone is no choice.
  if (chosen_) {
    bool found = false;
    for (const PickerEntry& e : entries_) found = found || e.id == *chosen_;
    if (!found) {
      chosen_.reset();
      emit chosenChanged();
    }
  }
}

// An id that is not among the entries acts like no id: choice and text are both cleared. So the
// entries have to be set before an id can be chosen. The signal goes out even when the same id is
// chosen again.
void PickerField::choose(std::optional<qint64> id) {
  const PickerEntry* entry = nullptr;
  if (id)
    for (const PickerEntry& e : entries_)
      if (e.id == *id) entry = &e;
  chosen_ = entry ? std::optional<qint64>(entry->id) : std::nullopt;
  field_->edit()->setText(entry ? entry->fieldText : QString());
  field_->edit()->setCursorPosition(0);  // a long choice shows from its start
  completer_->popup()->hide();
  // Sent last, so a receiver finds the new choice and its text already in place.
  emit chosenChanged();
}

void PickerField::clear() { choose(std::nullopt); }

QList<int> PickerField::suggestions() const { return pickerFilter(entries_, field_->text(), 25); }

// Uses the same limit of 25 as suggestions(), which keeps that list equal to the rows shown.
void PickerField::refreshModel(const QString& text) {
  fillModel(model_, entries_, pickerFilter(entries_, text, 25), false);
}

// The model is refilled before the popup opens, and the highlight is set after that. With no
// match, index(0, 0) is invalid and nothing is highlighted.
void PickerField::showSuggestions() {
  refreshModel(field_->text());
  QLineEdit* e = field_->edit();
  completer_->complete(QRect(0, 0, std::min(e->width(), popupWidth_), e->height()));
  // The first suggestion highlighted: Enter chooses it.
  completer_->popup()->setCurrentIndex(completer_->completionModel()->index(0, 0));
}

bool PickerField::eventFilter(QObject* watched, QEvent* event) {
  // With the list shown the completer takes Enter (it chooses); without it
  // Enter has nothing to choose and goes no further (it saves no form).
  if (watched == field_->edit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !completer_->popup()->isVisible()) {
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PickerField::onEdited(const QString& text) {
  // The text no longer names the choice: the choice goes.
  if (chosen_) {
    bool same = false;
    // The text must equal the entry's field text exactly, so deleting one character of a chosen
    // entry drops the choice. What the user typed stays in the field and becomes the new query.
    for (const PickerEntry& e : entries_)
      if (e.id == *chosen_) same = e.fieldText == text;
    if (!same) {
      chosen_.reset();
      emit chosenChanged();
    }
  }
  showSuggestions();
}

// ---------------------------------------------------------------- search dialog

PickerSearchDialog::PickerSearchDialog(QWidget* parent, const QString& title, const QString& icon,
                                       const QString& searchLabel, const QString& emptyText,
                                       QList<PickerEntry> entries, int desktopWidth, int height)
    : ModalDialog(parent, ClosesOnOutsideClick), entries_(std::move(entries)) {
  setObjectName(QStringLiteral("pickerSearchDialog"));
  setTitle(title);
  setTitleIcon(icon, AppTheme::primary(), 24);

  search_ = new FormTextField(QStringLiteral("pickerSearchField"), this);
  search_->setLabel(searchLabel);
  search_->setPrefixIcon(QStringLiteral("search"));
  clear_ = trailingAction(search_->edit(), QStringLiteral("close"), QStringLiteral("pickerSearchClear"));
  clear_->setVisible(false);
  connect(clear_, &QAction::triggered, this, [this] { search_->edit()->clear(); });
  // textChanged rather than textEdited, because the clear button empties the field from code and
  // the list has to follow that too.
  connect(search_->edit(), &QLineEdit::textChanged, this, [this](const QString& t) {
    clear_->setVisible(!t.isEmpty());
    refresh(t);
  });
  contentLayout()->addWidget(search_);

  model_ = new QStandardItemModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("pickerSearchList"));
  list_->setModel(model_);
  list_->setItemDelegate(new EntryDelegate(true, list_));
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without tracking, the view hears of mouse moves only while a button is held, and the row under
  // the pointer would not light up.
  list_->setMouseTracking(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
  empty_ = new QLabel(emptyText, this);
  empty_->setObjectName(QStringLiteral("pickerSearchEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setProperty("role", "mutedText");
  // List and empty text have the same stretch and take the same place; refresh() shows one and
  // hides the other.
  contentLayout()->addWidget(list_, 1);
  contentLayout()->addWidget(empty_, 1);

  auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
  close->setObjectName(QStringLiteral("pickerSearchClose"));
  close->setProperty("variant", "text");
  connect(close, &QPushButton::clicked, this, &ModalDialog::reject);
  addButtonRow({close});
  setCancelButton(close);

  // The content `desktopWidth` wide on a desktop window, else as wide as the
  // window allows (the dialog 12 from its sides).
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  // A desktopWidth of 600 gives a dialog 648 wide; in a window 390 wide that is not a desktop one
  // it is 366.
  setFixedWidth(rc.isDesktop() ? desktopWidth + 48 : rc.screenWidth() - 24);
  list_->setMinimumHeight(height - 120);
  // Fills the list for the first time. The search field starts out empty, so no textChanged would
  // do it, and the list and empty label must exist by now.
  refresh({});
  search_->edit()->setFocus();
}

QLineEdit* PickerSearchDialog::searchField() const { return search_->edit(); }

// Without a limit, since this list is meant to be scrolled through. `shown_` is kept in step with
// the model rows because chooseRow() relies on it.
void PickerSearchDialog::refresh(const QString& text) {
  shown_ = pickerFilter(entries_, text, -1);
  fillModel(model_, entries_, shown_, true);
  list_->setVisible(!shown_.isEmpty());
  empty_->setVisible(shown_.isEmpty());
}

// Goes from row to position to entry: with `shown_` holding 2 and 5, row 1 picks entry 5. A row
// out of range is ignored and the dialog stays open. The id is stored before accept(), so it is
// there for whoever reacts to the closing.
void PickerSearchDialog::chooseRow(int listedRow) {
  if (listedRow < 0 || listedRow >= shown_.size()) return;
  chosen_ = entries_.at(shown_.at(listedRow)).id;
  accept();
}
