/*
 * Nests two stacks: the outer one switches between the loading page and the content, the inner one
 * between the empty text, the error text, the table and the cards. The constructor makes
 * everything but the two views of the rows; setViews() must supply those before showRows(), which
 * uses them unchecked. showRows() alone turns the pages, and shownView() and bodyViewport() read
 * their answer off the page it left current.
 */
#include "widgets/painted_table/dated_list_frame.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/painted_table/table_card.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

namespace ptable {

namespace {

QLabel* centredText(QWidget* parent, const QString& name, const char* role) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  // QLabel would otherwise detect a text that looks like HTML and render it as such.
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setProperty("role", role);
  return l;
}

}  // namespace

DatedListFrame::DatedListFrame(QWidget* parent, const QString& cardName, const QString& titleIcon,
                               DatedFilterBar::Texts texts, const QString& newName, int newWidth,
                               const QString& emptyText)
    : QWidget(parent) {
  // The card's shadow is painted in the room the frame leaves around it.
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(AppTheme::cardShadowRoom());
  auto* card = new QFrame(this);
  card->setObjectName(cardName);
  AppTheme::makeCard(card);
  root->addWidget(card);
  // The card's inner margin is 16; the cards' shadows take the part of it next to the sides.
  const int room = cardMargins().left();
  auto* cardLayout = new QVBoxLayout(card);
  // The side margin of 16 is split in two: the layout gives 16 - 8 = 8, and whatever should line
  // up with the cards' faces adds `room`, the other 8, itself. The card list adds none, as each
  // card keeps that margin inside its item.
  cardLayout->setContentsMargins(16 - room, 16, 16 - room, 16);
  stack_ = new QStackedWidget(card);
  cardLayout->addWidget(stack_);
  // Must stay the first page: showRows() finds it as widget(0), and a stacked widget shows its
  // first page until told otherwise, so a new frame starts out as loading.
  stack_->addWidget(reflist::loadingPage(stack_));

  content_ = new QWidget(stack_);
  auto* content = new QVBoxLayout(content_);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(14);
  stack_->addWidget(content_);

  auto* head = new QVBoxLayout;
  head->setContentsMargins(room, 0, room, 0);
  head->setSpacing(14);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* icon = new QLabel(content_);
  icon->setPixmap(Icons::pixmap(titleIcon, AppTheme::primary(), 28));
  title_ = new QLabel(content_);
  title_->setObjectName(QStringLiteral("listTitle"));
  title_->setProperty("role", "pageTitle");
  header->addWidget(icon);
  header->addWidget(title_, 1);
  head->addLayout(header);
  filterBar_ = new DatedFilterBar(content_, std::move(texts), newName, newWidth);
  head->addWidget(filterBar_);
  content->addLayout(head);

  body_ = new QStackedWidget(content_);
  body_->setObjectName(QStringLiteral("listBody"));
  empty_ = centredText(body_, QStringLiteral("emptyText"), "emptyText");
  empty_->setText(emptyText);
  body_->addWidget(empty_);
  // A failed load: the rows are not known, so the empty text would mislead.
  error_ = centredText(body_, QStringLiteral("loadErrorText"), "errorText");
  body_->addWidget(error_);
  content->addWidget(body_, 1);
}

// Call it once, before the first showRows(): each call adds pages to the body and removes none.
// Both views become children of the frame's widgets, which delete them.
void DatedListFrame::setViews(QTableView* table, QListView* cards) {
  table_ = table;
  cards_ = cards;
  // The table lines up with the filter bar; the cards' list reaches past it by their shadows.
  const int room = cardMargins().left();
  tablePage_ = new QWidget(body_);
  auto* l = new QVBoxLayout(tablePage_);
  l->setContentsMargins(room, 0, room, 0);
  table->setParent(tablePage_);
  l->addWidget(table);
  body_->addWidget(tablePage_);
  cards->setParent(body_);
  body_->addWidget(cards);
}

void DatedListFrame::setError(const QString& text) { error_->setText(text); }

// The body's page is chosen even while the progress indicator hides it, so `model` must be valid
// during loading too; it goes unread only when `failed` is set.
void DatedListFrame::showRows(bool loading, bool failed, QAbstractItemModel* model) {
  const bool compact = !ResponsiveContext::of(this).isDesktop();
  // An unset property reads as false, so the first call on a desktop-class window restyles
  // nothing.
  if (title_->property("compact").toBool() != compact) {
    AppTheme::setStyleClass(title_, "compact", compact);
    geometryChanged(title_);
  }
  stack_->setCurrentWidget(loading ? stack_->widget(0) : content_);
  // The order decides: a failed load with no rows shows the error and not the empty text, and the
  // window's class counts only once there are rows.
  QWidget* page = failed                                   ? static_cast<QWidget*>(error_)
                  : model->rowCount() == 0                 ? static_cast<QWidget*>(empty_)
                  : ResponsiveContext::of(this).isMobile() ? static_cast<QWidget*>(cards_)
                                                           : tablePage_;
  QAbstractItemModel* cardModel = page == cards_ ? model : nullptr;
  // A list without a model answers null here, so the test holds from the first call on. Each
  // setModel() gives the list a new selection model; connections to the former one do not carry
  // over.
  if (cards_->model() != cardModel) cards_->setModel(cardModel);
  if (body_->currentWidget() != page) body_->setCurrentWidget(page);
}

// Looks at the body alone: while the progress indicator is up, it still names the view behind it.
QWidget* DatedListFrame::shownView() const {
  QWidget* page = body_->currentWidget();
  if (page == cards_) return cards_;
  return page == tablePage_ ? table_ : nullptr;
}

// Unlike shownView(), answers with the table's viewport when a text is showing. Needs setViews()
// to have been called.
QWidget* DatedListFrame::bodyViewport() const {
  return body_->currentWidget() == cards_ ? cards_->viewport() : table_->viewport();
}

}  // namespace ptable
