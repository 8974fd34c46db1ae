/*
 * Lets the user narrow a list of concepts by typing and pick one with a click. Each change of the
 * text runs filter, which recomputes shown_ and rebuilds the list in the same order, so a row
 * number in the list is also an index into shown_. A click copies that concept into chosen_ and
 * accepts the dialog; closing by the button leaves chosen_ empty.
 */
#include "clientes/concept_search_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "clientes/facturacion_lineas.h"
#include "widgets/app_theme.h"
#include "widgets/entry_row_delegate.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/responsive_layout.h"

ConceptSearchDialog::ConceptSearchDialog(QWidget* parent, QList<Concept> concepts)
    : ModalDialog(parent, ClosesOnOutsideClick), concepts_(std::move(concepts)) {
  setObjectName(QStringLiteral("conceptSearchDialog"));
  setTitle(QStringLiteral("Buscar Concepto"));
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  // Off the desktop the dialog leaves 24 pixels of the screen width but never goes below 280: a
  // width of 360 gives 336, and 290 gives 280, not 266.
  setFixedSize(rc.isDesktop() ? 550 : std::max(280, rc.screenWidth() - 24), 450);

  search_ = new FormTextField(QStringLiteral("conceptSearchField"), this);
  search_->setLabel(QStringLiteral("Buscar por código o descripción..."));
  search_->setHint(QStringLiteral("Escriba código o descripción..."));
  search_->setPrefixIcon(QStringLiteral("search"));
  clear_ = search_->edit()->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                      QLineEdit::TrailingPosition);
  clear_->setObjectName(QStringLiteral("clearConceptSearch"));
  clear_->setVisible(false);
  // Clearing the edit emits textChanged, so the full list comes back without a direct call to
  // filter.
  connect(clear_, &QAction::triggered, search_->edit(), &QLineEdit::clear);
  connect(search_->edit(), &QLineEdit::textChanged, this, &ConceptSearchDialog::filter);
  contentLayout()->addWidget(search_);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("conceptSearchList"));
  list_->setItemDelegate(new EntryRowDelegate(list_));
  list_->setMouseTracking(true);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = list_->row(item);
    if (row < 0 || row >= shown_.size()) return;
    // The choice is stored before accept(), since a handler of finished reads chosen() straight
    // away.
    chosen_ = shown_.at(row);
    accept();
  });
  contentLayout()->addWidget(list_, 1);
  empty_ = new QLabel(QStringLiteral("No se encontraron conceptos con ese criterio."), this);
  empty_->setObjectName(QStringLiteral("conceptSearchEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setProperty("role", "mutedText");
  contentLayout()->addWidget(empty_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
  close->setObjectName(QStringLiteral("conceptSearchClose"));
  close->setProperty("variant", "text");
  connect(close, &QPushButton::clicked, this, &ModalDialog::reject);
  buttons->addWidget(close);
  contentLayout()->addLayout(buttons);

  // The first fill must come after all widgets exist, because filter uses clear_, list_ and
  // empty_.
  filter(QString());
  search_->edit()->setFocus();  // the search field has the keyboard as the dialog opens
}

void ConceptSearchDialog::filter(const QString& text) {
  clear_->setVisible(!text.isEmpty());
  // Text of spaces only lists every concept, although the clear button shows as soon as anything
  // is typed.
  shown_ = text.trimmed().isEmpty() ? concepts_ : FacturacionLineas::matching(text, concepts_);
  list_->clear();
  for (const Concept& c : shown_) {
    const QString id = c.id ? QString::number(*c.id) : QString();
    // The badge and title of a suggestion; the code and the rate as a second line.
    auto* item = new QListWidgetItem(FacturacionLineas::conceptTitle(c));
    item->setData(EntryRowDelegate::BadgeRole, QStringLiteral("#") + id);
    item->setData(EntryRowDelegate::SubtitleRole,
                  QStringLiteral("Código: ") + id + QStringLiteral(" | Impuesto: ") +
                      FacturacionLineas::realText(c.impuesto) + QStringLiteral("%"));
    item->setData(EntryRowDelegate::ArrowRole, true);
    list_->addItem(item);
  }
  // Both widgets take the stretch of the same area, so just one of them is visible at a time.
  list_->setVisible(!shown_.isEmpty());
  empty_->setVisible(shown_.isEmpty());
}
