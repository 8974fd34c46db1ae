/*
 * Builds a row of five filter widgets once and afterwards only moves them between two grid
 * arrangements when the window's class changes. Picked days, the date clear buttons and the public
 * setters all run through setDate(), which brings the stored day, the field's text and its clear
 * button into step before changed() goes out; the search text has no copy and is read from its
 * field. Labels and button texts come from retranslate(), to be called again after a language
 * change, while the hint and the tooltips are set once in the constructor.
 */
#include "widgets/painted_table/dated_filter_bar.h"

#include <QAction>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "utils/number_format.h"
#include "widgets/app_theme.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

namespace ptable {

namespace {

const reflist::Text3 kStart("Fecha Inicio", "Start Date", "Data Início");
const reflist::Text3 kEnd("Fecha Fin", "End Date", "Data Fim");

// A clear button at the end of a field, hidden until the field holds something.
QAction* addClear(FormTextField* field, const QString& name, const QString& tooltip) {
  QAction* a = field->edit()->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                        QLineEdit::TrailingPosition);
  a->setObjectName(name);
  a->setToolTip(tooltip);
  // The line edit shows the action through a button of its own making, reachable only among the
  // action's associated objects. The field is one of those objects too and is skipped, so that it
  // keeps its own name.
  for (QObject* o : a->associatedObjects())
    if (auto* w = qobject_cast<QWidget*>(o); w && w != field->edit())
      w->setObjectName(name + QStringLiteral("Button"));
  a->setVisible(false);
  return a;
}

// Every layout below `layout` measures itself anew.
void invalidateAll(QLayout* layout) {
  // layout() is null for an item that holds a widget or a spacer, so the descent follows nested
  // layouts only and does not enter the layouts of child widgets.
  for (int i = 0; i < layout->count(); ++i)
    if (QLayout* inner = layout->itemAt(i)->layout()) invalidateAll(inner);
  layout->invalidate();
}

}  // namespace

// Climbs from `widget` itself up to the window, which is left out; a null widget does nothing. At
// each step the cached sizes are dropped before updateGeometry() notifies the parent, so that the
// parent gets fresh figures when it asks.
void geometryChanged(QWidget* widget) {
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    if (w->layout()) invalidateAll(w->layout());
    w->updateGeometry();
  }
}

DatedFilterBar::DatedFilterBar(QWidget* parent, Texts texts, const QString& newName, int newWidth)
    : QWidget(parent), texts_(std::move(texts)), newWidth_(newWidth) {
  // The `texts` parameter has been moved from by now: read texts_ from here on.
  setObjectName(QStringLiteral("filterBar"));
  search_ = new FormTextField(QStringLiteral("searchField"), this);
  search_->setHint(texts_.searchHint);
  search_->setPrefixIcon(QStringLiteral("search"));
  clearSearch_ = addClear(search_, QStringLiteral("clearSearch"), QStringLiteral("Limpiar búsqueda"));
  // Tied to the text and not to key presses, so typing, the clear button and a text set from code
  // all come through here.
  connect(search_->edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    clearSearch_->setVisible(!text.isEmpty());
    emit changed();
  });
  // No changed() here: emptying the text sets off the handler above, which hides the button and
  // emits it.
  connect(clearSearch_, &QAction::triggered, this, [this] { search_->edit()->clear(); });

  // Makes one date field. `start` names the bound it serves and is captured by value, because the
  // connections live on after this call.
  auto dateField = [this](const QString& name, const QString& clearName, const QString& tooltip, bool start) {
    auto* f = new FormTextField(name, this);
    f->setPrefixIcon(QStringLiteral("calendar_today"));
    QAction* clear = addClear(f, clearName, tooltip);
    connect(clear, &QAction::triggered, this, [this, start] { setDate(start, std::nullopt); });
    DatePickerDialog::attach(
        f->edit(), [this, start] { return (start ? startDate_ : endDate_).value_or(QDate::currentDate()); },
        [this, start](const QDate& day) { setDate(start, day); });
    return std::make_pair(f, clear);
  };
  std::tie(start_, clearStart_) =
      dateField(QStringLiteral("startDateField"), QStringLiteral("clearStartDate"), texts_.clearStart, true);
  std::tie(end_, clearEnd_) =
      dateField(QStringLiteral("endDateField"), QStringLiteral("clearEndDate"), texts_.clearEnd, false);

  filter_ =
      reflist::actionButton(this, QStringLiteral("filterButton"), QStringLiteral("filter_list"), "raised");
  connect(filter_, &QPushButton::clicked, this, &DatedFilterBar::filterClicked);
  new_ = reflist::actionButton(this, newName, QStringLiteral("add"), "success");
  connect(new_, &QPushButton::clicked, this, &DatedFilterBar::newClicked);

  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(12);
  grid_->setVerticalSpacing(10);
  auto* watcher = new ResponsiveWatcher(this);
  connect(watcher, &ResponsiveWatcher::resized, this, &DatedFilterBar::relayout);
  // The first arrangement: without this call the grid would stay empty until the watcher's first
  // signal. The grid must exist by now.
  relayout();
  retranslate();
}

QString DatedFilterBar::searchText() const { return search_->edit()->text(); }

void DatedFilterBar::retranslate() {
  search_->setLabel(texts_.search.now());
  start_->setLabel(kStart.now());
  end_->setLabel(kEnd.now());
  filter_->setText(texts_.filter.now());
  new_->setText(texts_.add.now());
}

// Returns at once while the window's class stays the same, so most steps of a resize cost one
// comparison. mobile_ starts empty, and an empty optional equals neither true nor false, so the
// first call gets through.
void DatedFilterBar::relayout() {
  const bool mobile = ResponsiveContext::of(this).isMobile();
  if (mobile_ == mobile) return;
  mobile_ = mobile;
  for (QWidget* w : std::initializer_list<QWidget*>{search_, start_, end_, filter_, new_})
    grid_->removeWidget(w);
  // A grid keeps its stretches when its widgets leave: the 1 of the end date's column would
  // otherwise live on in the two-column form.
  for (int c = 0; c < 5; ++c) grid_->setColumnStretch(c, 0);
  if (mobile) {
    grid_->addWidget(search_, 0, 0, 1, 2);
    grid_->addWidget(start_, 1, 0);
    grid_->addWidget(end_, 1, 1);
    grid_->addWidget(filter_, 2, 0);
    grid_->addWidget(new_, 2, 1);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, 1);
    // Undoes setFixedWidth(), which pins both the minimum and the maximum; a button fixed at 155
    // would otherwise not fill its half of the line.
    new_->setMinimumWidth(0);
    new_->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    grid_->addWidget(search_, 0, 0, Qt::AlignBottom);
    grid_->addWidget(start_, 0, 1, Qt::AlignBottom);
    grid_->addWidget(end_, 0, 2, Qt::AlignBottom);
    grid_->addWidget(filter_, 0, 3, Qt::AlignBottom);
    grid_->addWidget(new_, 0, 4, Qt::AlignBottom);
    grid_->setColumnStretch(0, 2);  // the search twice as wide as a date
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(2, 1);
    if (newWidth_ > 0) new_->setFixedWidth(newWidth_);
  }
  // One line and three lines differ in height, so the sizes cached by the ancestors are stale now.
  geometryChanged(this);
}

void DatedFilterBar::setStartDate(const std::optional<QDate>& day) { setDate(true, day); }
void DatedFilterBar::setEndDate(const std::optional<QDate>& day) { setDate(false, day); }

// The day is not compared with the stored one: setting the same day again, or clearing an empty
// bound, still emits changed(), and setting both bounds emits it twice.
void DatedFilterBar::setDate(bool start, const std::optional<QDate>& day) {
  (start ? startDate_ : endDate_) = day;
  (start ? start_ : end_)->setText(day ? formatDate(*day) : QString());
  (start ? clearStart_ : clearEnd_)->setVisible(day.has_value());
  emit changed();
}

}  // namespace ptable
