// The items area of the invoice form: the concept picker, the entry fields
// of the next line, the line table (wide) or cards (narrow), and the totals.
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "clientes/concept_search_dialog.h"
#include "clientes/facturacion_form_dialog.h"
#include "l10n/app_localizations.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/painted_table/column_fitter.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/suggestion_field.h"

namespace {

// Builds one flat icon button for the table cells and the cards alike. `parent` owns it, and
// `name` carries the row number, so the button of one line can be found by its object name.
QToolButton* iconButton(QWidget* parent, const QString& name, const QString& icon, const QColor& color,
                        const QString& tooltip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(Icons::icon(icon, color));
  b->setToolTip(tooltip);
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

// Creates the widgets of the items area with the dialog as parent and connects them. It has to run
// before redrawItems() and redrawTotals(), because the pointers they use have no initial value in
// the class.
void FacturacionFormDialog::buildItemFields() {
  const AppLocalizations& l = AppLocalizations::of(parentWidget());
  conceptField_ = new SuggestionField(QStringLiteral("conceptField"), this);
  conceptField_->setLabel(l.pick("Concepto", "Concept", "Conceito"));
  conceptField_->setHint(QStringLiteral("Buscar por código o descripción..."));
  conceptField_->setPrefixIcon(QStringLiteral("sell"));
  conceptField_->setMaxListSize(250, 420);
  clearConcept_ = conceptField_->edit()->addAction(Icons::icon(QStringLiteral("close"), AppTheme::mutedText()),
                                                   QLineEdit::TrailingPosition);
  clearConcept_->setObjectName(QStringLiteral("clearConcept"));
  clearConcept_->setToolTip(QStringLiteral("Limpiar selección"));
  clearConcept_->setVisible(false);
  QAction* search = conceptField_->edit()->addAction(Icons::icon(QStringLiteral("manage_search"), AppTheme::primary()),
                                                     QLineEdit::TrailingPosition);
  search->setObjectName(QStringLiteral("searchConcept"));
  search->setToolTip(QStringLiteral("Buscar en lista de conceptos"));
  connect(search, &QAction::triggered, this, &FacturacionFormDialog::_showConceptSearchDialog);
  // The chosen concept is reset by hand here: QLineEdit emits textEdited for what the user types,
  // not for a text set by code, so the handler below cannot be relied on to do it.
  connect(clearConcept_, &QAction::triggered, this, [this] {
    conceptField_->setText({});
    conceptField_->hideSuggestions();
    _selectedConcept.reset();
    clearConcept_->setVisible(false);
  });
  // The matches are kept in conceptMatches_ in the order in which they are offered, because
  // `chosen` later reports just an index into that list. For concept 5, "Alquiler", with rate 10,
  // the three texts are "#5 - Alquiler", "Impuesto: 10.0%" and "#5".
  conceptField_->setSuggester([this](const QString& text) {
    conceptMatches_ = FacturacionLineas::matching(text, _concepts);
    QList<SuggestionField::Suggestion> out;
    for (const Concept& c : conceptMatches_) {
      out << SuggestionField::Suggestion{FacturacionLineas::conceptTitle(c),
                                         QStringLiteral("Impuesto: ") + FacturacionLineas::realText(c.impuesto) +
                                             QLatin1Char('%'),
                                         QLatin1Char('#') + (c.id ? QString::number(*c.id) : QString())};
    }
    return out;
  });
  // Typing clears the chosen concept; the suggestions follow the text.
  connect(conceptField_->edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // Once the text is changed it no longer stands for the concept picked before. _addDetail()
    // then passes no chosen concept, and FacturacionLineas::add looks for an exact match of the
    // text instead.
    _selectedConcept.reset();
    clearConcept_->setVisible(!text.isEmpty());
  });
  connect(conceptField_, &SuggestionField::chosen, this, [this](int index) {
    // The range check covers an index that does not fit the latest list of matches.
    if (index >= 0 && index < conceptMatches_.size()) chooseConcept(conceptMatches_.at(index), true);
  });

  _notaController = new FormTextField(QStringLiteral("notaField"), this);
  _notaController->setLabel(l.pick("Nota", "Note", "Observação"));
  _notaController->setHint(QStringLiteral("Máx. 200 car."));
  _notaController->setLimit(200);  // a longer note taken back from a stored line shows whole

  imprimirCombo_ = new QComboBox(this);
  imprimirCombo_->setObjectName(QStringLiteral("imprimirCombo"));
  // The item data, not the translated text, is what ends up in _imprimir: 1 for yes, 0 for no.
  imprimirCombo_->addItem(_tr("yes"), 1);
  imprimirCombo_->addItem(_tr("no"), 0);
  // `activated` comes from a choice by the user and not from setCurrentIndex, so redrawItems() can
  // set the combo from _imprimir without ending up here.
  connect(imprimirCombo_, &QComboBox::activated, this, [this](int index) {
    const QVariant v = imprimirCombo_->itemData(index);
    _imprimir = v.isValid() ? v.toLongLong() : 1;
  });

  _quantityController = new FormTextField(QStringLiteral("cantidadField"), this);
  _quantityController->setLabel(l.pick("Cant", "Qty", "Qtd"));
  _unitPriceController = new FormTextField(QStringLiteral("precioField"), this);
  _unitPriceController->setLabel(l.pick("Precio Unit.", "Unit Price", "Preço Unit."));

  addDetail_ = new QPushButton(this);
  addDetail_->setObjectName(QStringLiteral("addDetailButton"));
  addDetail_->setIcon(Icons::icon(QStringLiteral("add"), AppTheme::onPrimary()));
  addDetail_->setToolTip(QStringLiteral("Agregar Detalle"));
  connect(addDetail_, &QPushButton::clicked, this, &FacturacionFormDialog::_addDetail);

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("detailsTable"));
  ptable::elideHeadings(table_);
  // The six columns of FacturacionLineas::Column, in that order, and a seventh (index 6) for the
  // edit and delete buttons.
  table_->setColumnCount(7);
  QFont tableFont = table_->font();
  tableFont.setPixelSize(13);
  table_->setFont(tableFont);
  table_->horizontalHeader()->setFont(tableFont);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(42);
  // sectionClicked is emitted for clickable sections, and the sorting below depends on it.
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setHighlightSections(false);
  // The concept gives way; the figures and the buttons keep their width.
  ptable::keepFitted(table_, ptable::textColumn(0));
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // The buttons column has nothing to sort by.
    if (column > FacturacionLineas::TotalColumn) return;
    // Another column starts ascending, the same one flips. Clicking column 1 three times gives
    // ascending, descending, ascending.
    _onSortDetails(column, _sortColumnIndex != column || !_sortAscending);
  });

  cards_ = new QWidget(this);
  cards_->setObjectName(QStringLiteral("detailCards"));
  cardsLayout_ = new QVBoxLayout(cards_);
  cardsLayout_->setContentsMargins(0, 0, 0, 0);
  cardsLayout_->setSpacing(8);

  // AppTheme::setText is given points, so 26 pixels become 19.5 points. The object name tells the
  // four labels apart, since the totals exist in two pairs.
  auto amountLabel = [this](const QString& name, int px) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    AppTheme::setText(label, {px * 0.75, QFont::Bold});  // pixels to points at 96 dpi
    return label;
  };
  totalLabel_ = amountLabel(QStringLiteral("totalAmount"), 26);
  totalImpLabel_ = amountLabel(QStringLiteral("totalTaxAmount"), 15);
  barTotalLabel_ = amountLabel(QStringLiteral("barTotalAmount"), 17);
  barTotalImpLabel_ = amountLabel(QStringLiteral("barTotalTaxAmount"), 14);
}

// The code put before the amounts. "N/A" stands in its place until a currency is selected.
QString FacturacionFormDialog::currencyCode() const {
  return _selectedMoneda ? _selectedMoneda->codigoMon : QStringLiteral("N/A");
}

// Writes the same two texts into both pairs of labels, so it does not matter which pair the
// current layout shows. With PYG and one line of 3 x 550 at 10%, they read "PYG 1.815,00" and "PYG
// 165,00".
void FacturacionFormDialog::redrawTotals() {
  const QString code = currencyCode() + QLatin1Char(' ');
  const QString total = code + FacturacionLineas::amountText(lineas_.total());
  const QString tax = code + FacturacionLineas::amountText(lineas_.totalImp());
  totalLabel_->setText(total);
  totalImpLabel_->setText(tax);
  barTotalLabel_->setText(total);
  barTotalImpLabel_->setText(tax);
}

// Rebuilds the view of the current width from lineas_ and hides the other one, whose content then
// goes stale, so a change of wide_ needs another call. The row buttons remember the index they
// were built with. Any change to the number or order of the lines must therefore be followed by a
// redraw, or a click would act on the wrong line.
void FacturacionFormDialog::redrawItems() {
  const AppLocalizations& l = AppLocalizations::of(parentWidget());
  const QString code = currencyCode() + QLatin1Char(' ');
  const QList<FacturacionDet>& lines = lineas_.lines();
  // Shows _imprimir in the combo. A stored value other than 1 or 0 is not found, which gives index
  // -1 and an empty combo, while _imprimir keeps the value.
  const int index = imprimirCombo_->findData(_imprimir);
  imprimirCombo_->setCurrentIndex(index);

  if (wide_) {
    cards_->hide();
    table_->show();
    table_->setHorizontalHeaderLabels({l.pick("Concepto", "Concept", "Conceito"), l.pick("Cant", "Qty", "Qtd"),
                                       l.pick("Precio Unit.", "Unit Price", "Preço Unit."), QStringLiteral("Subtotal"),
                                       QStringLiteral("Imp"), QStringLiteral("Total"),
                                       l.pick("Opciones", "Options", "Opções")});
    QHeaderView* header = table_->horizontalHeader();
    // QHeaderView may move its arrow by itself on a click, so the arrow is set again from the two
    // sort members, which hold the state that counts. Without a sort there is no arrow.
    header->setSortIndicatorShown(_sortColumnIndex.has_value());
    if (_sortColumnIndex)
      header->setSortIndicator(*_sortColumnIndex, _sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // An empty invoice still needs one row, to hold the message.
    const int rows = lines.isEmpty() ? 1 : int(lines.size());
    // The message for an empty invoice spans the whole first row. Without this call the span would
    // outlive it and cover the cells of the first line added.
    table_->clearSpans();
    table_->setRowCount(rows);
    if (lines.isEmpty()) {
      // Row 0 survives setRowCount(1), so after the last line is removed its buttons would still
      // sit on top of the message.
      for (int c = 0; c < 7; ++c) table_->removeCellWidget(0, c);
      auto* item = new QTableWidgetItem(_tr("emptyItems"));
      item->setTextAlignment(Qt::AlignCenter);
      item->setForeground(AppTheme::mutedText());
      table_->setItem(0, 0, item);
      // The span also covers items that a former line may have left in columns 1 to 5.
      table_->setSpan(0, 0, 1, 7);
    }
    for (int r = 0; r < lines.size(); ++r) {
      const FacturacionDet& d = lines.at(r);
      // The order must follow FacturacionLineas::Column, because a click on a heading passes its
      // position on as the sort column. For 3 x 550 at 10% in PYG the figures are "3", "PYG
      // 550,00", "PYG 1.650,00", "PYG 165,00" and "PYG 1.815,00".
      const QStringList cells{d.codigocon,
                              FacturacionLineas::quantityText(d.cantidad),
                              code + FacturacionLineas::amountText(d.preciouni),
                              code + FacturacionLineas::amountText(d.subtotal),
                              code + FacturacionLineas::amountText(d.imp),
                              code + FacturacionLineas::amountText(FacturacionLineas::lineTotal(d))};
      for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells.at(c));
        if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table has no column for the note, so it is shown as a tooltip on the concept. The
        // cards print it.
        if (c == 0) item->setToolTip(FacturacionLineas::noteTooltip(d));
        if (c == 5) {
          QFont f = item->font();
          f.setBold(true);
          item->setFont(f);
        }
        // The table takes ownership of the item and deletes the one that was in the cell.
        table_->setItem(r, c, item);
      }
      // Made without a parent, because setCellWidget below hands it to the table, which also
      // disposes of the buttons left there by the previous redraw.
      auto* buttons = new QWidget;
      auto* bl = new QHBoxLayout(buttons);
      bl->setContentsMargins(4, 0, 4, 0);
      bl->setSpacing(2);
      auto* edit = iconButton(buttons, QStringLiteral("editDetail%1").arg(r), QStringLiteral("edit"),
                              AppTheme::editAction(), QStringLiteral("Modificar"));
      auto* del = iconButton(buttons, QStringLiteral("removeDetail%1").arg(r), QStringLiteral("delete"),
                             AppTheme::danger(), QStringLiteral("Eliminar"));
      // `r` is captured by value and is the index in lineas_, as the rows are filled in the order
      // of lines().
      connect(edit, &QToolButton::clicked, this, [this, r] { _editDetail(r); });
      connect(del, &QToolButton::clicked, this, [this, r] { _removeDetail(r); });
      bl->addWidget(edit);
      bl->addWidget(del);
      table_->setCellWidget(r, 6, buttons);
    }
    ptable::fitColumns(table_);  // the buttons are in their cells now
    return;
  }

  table_->hide();
  cards_->show();
  // A layout item does not own its widget, so both have to be disposed of. The widget goes with
  // deleteLater because this redraw can be running inside the click of a button on one of these
  // cards, and deleting that button at once would destroy the sender of the signal being handled.
  while (QLayoutItem* item = cardsLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  if (lines.isEmpty()) {
    auto* box = new QLabel(_tr("emptyItems"), cards_);
    box->setObjectName(QStringLiteral("emptyItems"));
    box->setAlignment(Qt::AlignCenter);
    box->setWordWrap(true);
    box->setObjectName(QStringLiteral("emptyItems"));
    cardsLayout_->addWidget(box);
    return;
  }
  for (int r = 0; r < lines.size(); ++r) {
    const FacturacionDet& d = lines.at(r);
    auto* card = new QFrame(cards_);
    card->setObjectName(QStringLiteral("detailCard%1").arg(r));
    card->setProperty("role", "detailCard");
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(12, 8, 8, 10);
    cl->setSpacing(4);
    auto* top = new QHBoxLayout;
    auto* name = new QLabel(d.codigocon, card);
    name->setProperty("role", "strongText");
    top->addWidget(name, 1);
    auto* edit = iconButton(card, QStringLiteral("editDetail%1").arg(r), QStringLiteral("edit"),
                            AppTheme::editAction(), QStringLiteral("Modificar"));
    auto* del = iconButton(card, QStringLiteral("removeDetail%1").arg(r), QStringLiteral("delete"), AppTheme::danger(),
                           QStringLiteral("Eliminar"));
    connect(edit, &QToolButton::clicked, this, [this, r] { _editDetail(r); });
    connect(del, &QToolButton::clicked, this, [this, r] { _removeDetail(r); });
    top->addWidget(edit);
    top->addWidget(del);
    cl->addLayout(top);
    if (!d.nota.isEmpty()) {
      auto* nota = new QLabel(d.nota, card);
      nota->setWordWrap(true);
      nota->setProperty("role", "mutedText");
      cl->addWidget(nota);
    }
    auto* bottom = new QHBoxLayout;
    // The currency code is left to the line total: "3 × 550,00" on the left, "PYG 1.815,00" on the
    // right.
    auto* qty = new QLabel(FacturacionLineas::quantityText(d.cantidad) + QStringLiteral(" × ") +
                               FacturacionLineas::amountText(d.preciouni),
                           card);
    auto* total = new QLabel(code + FacturacionLineas::amountText(FacturacionLineas::lineTotal(d)), card);
    total->setProperty("role", "strongText");
    bottom->addWidget(qty, 1);
    bottom->addWidget(total, 0, Qt::AlignRight);
    cl->addLayout(bottom);
    cardsLayout_->addWidget(card);
  }
}

// Makes `chosen` the concept of the next line and writes its text. A suggestion is written with
// the rate, "#5 - Alquiler (10%)", a pick from the search dialog without it, "#5 - Alquiler". That
// text is for reading: add() takes _selectedConcept first and does not parse the field while one
// is set.
void FacturacionFormDialog::chooseConcept(const Concept& chosen, bool withRate) {
  _selectedConcept = chosen;
  conceptField_->setText(withRate ? FacturacionLineas::conceptFieldText(chosen)
                                  : FacturacionLineas::conceptTitle(chosen));
  conceptField_->showFromStart();
  clearConcept_->setVisible(true);
}

// open() returns at once, so the choice is handled when `finished` arrives. Cancelling, or
// accepting without a concept, leaves the entry fields as they were.
void FacturacionFormDialog::_showConceptSearchDialog() {
  auto* dialog = new ConceptSearchDialog(this, _concepts);
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    if (result == QDialog::Accepted && dialog->chosen()) chooseConcept(*dialog->chosen(), false);
  });
  dialog->open();
}

void FacturacionFormDialog::_addDetail() {
  // FacturacionLineas::setLoaded clears the list, so a line added before the stored ones arrive
  // would be lost.
  if (isLoading()) return;
  // The members must stay in the order of FacturacionLineas::Entry, since four of them are plain
  // texts that could be swapped unnoticed.
  const FacturacionLineas::Entry entry{_selectedConcept,      conceptField_->text(),   _quantityController->text(),
                                       _unitPriceController->text(), _notaController->text(), _imprimir};
  const FacturacionLineas::AddError error = lineas_.add(entry, _concepts);
  // Nothing was added, and the fields keep what was typed so that it can be corrected.
  if (error != FacturacionLineas::AddError::None) {
    MessageBar::show(this, FacturacionLineas::messageFor(error));
    return;
  }
  _selectedConcept.reset();
  conceptField_->setText({});
  conceptField_->hideSuggestions();
  clearConcept_->setVisible(false);
  _quantityController->setText({});
  _unitPriceController->setText({});
  _notaController->setText({});
  // The next line starts as printed again. The combo follows in redrawItems().
  _imprimir = 1;
  redraw();
}

// Editing moves the line out of the list and into the entry fields. It counts in the totals again
// once it is added, and then stands at the end. When takeBack() refuses, neither the list nor the
// fields change.
void FacturacionFormDialog::_editDetail(int index) {
  const std::optional<FacturacionLineas::TakenBack> back = lineas_.takeBack(index, _concepts);
  if (!back) return;
  _selectedConcept = back->chosen;
  conceptField_->setText(back->conceptText);
  // The text was set by code, so the clear action has to be shown here as well.
  clearConcept_->setVisible(true);
  _quantityController->setText(back->quantity);
  _unitPriceController->setText(back->price);
  _notaController->setText(back->nota);
  _imprimir = back->imprimir;
  redraw();
}

void FacturacionFormDialog::_removeDetail(int index) {
  // An index outside the list is ignored by remove().
  lineas_.remove(index);
  redraw();
}

// Keeps column and direction for the arrow and for the next click, then reorders the lines
// themselves. The order is therefore not just a matter of display: toMaps() returns the lines in
// it too.
void FacturacionFormDialog::_onSortDetails(int column, bool ascending) {
  _sortColumnIndex = column;
  _sortAscending = ascending;
  lineas_.sort(column, ascending);
  redraw();
}
