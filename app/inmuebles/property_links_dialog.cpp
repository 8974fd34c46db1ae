/*
 * Builds the frame of a dialog that lists linked records and switches its body between three
 * stacked pages: loading, empty text and table. The constructor ends in the loading state; a
 * subclass then hands its rows to showRows, which refills the table, chooses the page and emits
 * rowsLoaded. When showLoading is called again before a reload, the old rows stay in the hidden
 * table until the next showRows.
 */
#include "inmuebles/property_links_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/painted_table/column_fitter.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

PropertyLinksDialog::PropertyLinksDialog(QWidget* parent, const Look& look)
    : ModalDialog(parent, ClosesOnOutsideClick) {
  setWindowTitle(look.title);
  const ResponsiveContext rc = ResponsiveContext::of(parent);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setFixedSize(40, 40);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(Icons::pixmap(look.icon, AppTheme::primary(), 24));
  AppTheme::setBox(icon, {AppTheme::chipFill(), QColor(), 8});
  // On one line, cut with an ellipsis at the font it shows in and its width.
  title_ = new ElidedLabel(look.title, this);
  title_->setObjectName(QStringLiteral("linksTitle"));
  title_->setProperty("role", "dialogTitle");
  // With the Ignored policy the layout may shrink the title below the width of its text, so a long
  // title gives way to the action button; the minimum below keeps part of it in view.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title_->setMinimumWidth(80);
  title_->setToolTip(look.title);
  action_ = new QPushButton(Icons::icon(look.actionIcon, AppTheme::onPrimary()), look.actionText, this);
  action_->setObjectName(QStringLiteral("linksAction"));
  action_->setProperty("variant", "raised");
  action_->setFixedHeight(36);
  header->addWidget(icon);
  header->addWidget(title_, 1);
  header->addWidget(action_);
  contentLayout()->addLayout(header);

  body_ = new QStackedWidget(this);
  // Off the desktop the width follows the screen with a floor of 260: a width of 400 gives 400 -
  // 20 - 48 = 332, while 300 would give 232 and is raised to 260.
  const int width =
      rc.isDesktop() ? 680 : std::max(260, rc.screenWidth() - 2 * (rc.isDesktop() ? 32 : 10) - 48);
  body_->setFixedSize(width, rc.isDesktop() ? look.desktopHeight : look.otherHeight);
  loadingPage_ = reflist::loadingPage(body_);
  loadingPage_->setObjectName(QStringLiteral("linksLoading"));
  body_->addWidget(loadingPage_);
  empty_ = new QLabel(look.emptyText, body_);
  empty_->setObjectName(QStringLiteral("linksEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  empty_->setProperty("role", "emptyText");
  body_->addWidget(empty_);
  tableCard_ = new QFrame(body_);
  AppTheme::makeCard(tableCard_);
  auto* tl = new QVBoxLayout(tableCard_);
  // Inset so far that the table's square corners stay inside the card's round ones.
  tl->setContentsMargins(3, 3, 3, 3);
  table_ = new QTableWidget(0, int(look.headings.size()), tableCard_);
  AppTheme::setHeadingTone(table_, "brand");  // the brand colour, white and bold
  table_->setObjectName(QStringLiteral("linksTable"));
  ptable::elideHeadings(table_);
  table_->setHorizontalHeaderLabels(look.headings);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(44);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  table_->horizontalHeader()->setStretchLastSection(false);
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  tl->addWidget(table_);
  body_->addWidget(tableCard_);
  // The name after the key (the owner's, the feature's) gives way; the key,
  // the document or quantity and the row's buttons keep their width.
  ptable::keepFitted(table_, ptable::textColumn(1));
  contentLayout()->addWidget(body_, 1);

  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  auto* close = new QPushButton(look.closeText, this);
  close->setObjectName(QStringLiteral("linksClose"));
  close->setProperty("variant", "text");
  connect(close, &QPushButton::clicked, this, &ModalDialog::reject);
  footer->addWidget(close);
  contentLayout()->addLayout(footer);
  setCancelButton(close);
  // Comes last because it needs body_ and loadingPage_ to exist.
  showLoading();
}

void PropertyLinksDialog::showLoading() {
  loading_ = true;
  body_->setCurrentWidget(loadingPage_);
}

void PropertyLinksDialog::showRows(const QList<QStringList>& rows,
                                   const std::function<QList<QToolButton*>(int row)>& buttons) {
  loading_ = false;
  // Old texts go first; otherwise a new row with fewer texts would still show a former value in
  // its remaining cells.
  table_->clearContents();
  table_->setRowCount(int(rows.size()));
  const int last = table_->columnCount() - 1;
  for (int r = 0; r < rows.size(); ++r) {
    // The last column is kept for the buttons: with four headings, last is 3 and the texts fill
    // columns 0 to 2. Texts beyond that are dropped, and a short row leaves blank cells.
    for (int c = 0; c < last && c < rows[r].size(); ++c)
      table_->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    auto* cell = new QWidget(table_);
    auto* cl = new QHBoxLayout(cell);
    cl->setContentsMargins(4, 0, 4, 0);
    cl->setSpacing(2);
    for (QToolButton* b : buttons(r)) {
      b->setParent(cell);
      cl->addWidget(b);
    }
    cl->addStretch(1);
    // The table takes ownership of the cell, so the buttons inside are deleted with it.
    table_->setCellWidget(r, last, cell);
  }
  body_->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget*>(empty_) : tableCard_);
  ptable::fitColumns(table_);  // the buttons are in their cells now
  // Sent after the page switch and the fitting, so a listener finds the finished table; an empty
  // list sends it too.
  emit rowsLoaded();
}

QToolButton* PropertyLinksDialog::rowButton(const QString& name, const QString& icon, const QColor& color,
                                            const QString& tooltip) {
  // Created without a parent: showRows gives each button its cell as parent, so a button not
  // returned from the callback stays with whoever called this.
  auto* b = new QToolButton;
  b->setObjectName(name);
  b->setIcon(Icons::icon(icon, color));
  b->setIconSize(QSize(20, 20));
  b->setAutoRaise(true);
  b->setToolTip(tooltip);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}
