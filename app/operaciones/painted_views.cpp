#include "operaciones/painted_views.h"

#include <QHeaderView>
#include <QListView>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

namespace PaintedViews {

QTableView* table(QWidget* parent, const char* objectName, QAbstractItemModel* model, int rowHeight) {
  auto* t = new QTableView(parent);
  t->setObjectName(QLatin1String(objectName));
  t->setModel(model);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  t->setFocusPolicy(Qt::NoFocus);
  t->setMouseTracking(true);
  t->setShowGrid(false);
  t->setWordWrap(false);
  t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  t->verticalHeader()->hide();
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setDefaultSectionSize(rowHeight);
  t->horizontalHeader()->setHighlightSections(false);
  t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return t;
}

QListView* cards(QWidget* parent, const char* objectName) {
  auto* c = new QListView(parent);
  c->setObjectName(QLatin1String(objectName));
  c->setFrameShape(QFrame::NoFrame);
  c->setSelectionMode(QAbstractItemView::NoSelection);
  c->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c->setFocusPolicy(Qt::NoFocus);
  c->setMouseTracking(true);
  c->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  c->setUniformItemSizes(true);
  c->setProperty("role", "cardList");
  return c;
}

QWidget* busyPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* l = new QVBoxLayout(page);
  auto* spinner = new QProgressBar(page);
  spinner->setObjectName(QStringLiteral("loadingIndicator"));
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(160);
  l->addWidget(spinner, 0, Qt::AlignCenter);
  return page;
}

}  // namespace PaintedViews
