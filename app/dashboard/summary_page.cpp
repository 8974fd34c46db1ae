/*
 * Draws one summary page, for operations or for invoices, from a map of plain values. The
 * constructor builds the widgets without texts; setSummary then writes the texts, rebuilds the
 * tiles from "breakdown" and the table from "recent", and finally places the link. The kind fixed
 * at construction selects the object-name prefix, the wording, the map keys and the column set.
 * Every call of setSummary replaces what the former one drew, so it also serves to redraw after a
 * change of language.
 */
#include "dashboard/summary_page.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "dashboard/dashboard_data.h"
#include "l10n/app_localizations.h"
#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/painted_table/column_fitter.h"
#include "widgets/painted_table/table_views.h"

namespace dashboard {

namespace {

// A key absent from a row yields an invalid QVariant, so missing and null values both take the
// fallback; anything else goes through fields::textForm.
QString textOf(const QVariant& v, const QString& fallback) {
  return v.isNull() || !v.isValid() ? fallback : fields::textForm(v);
}

// An index into both column arrays and into the cells of fillRecent. It picks the column that
// gives way in width and the one set in semi-bold, so the client must stand at the same place in
// all of them.
constexpr int kClientColumn = 2;  // in both tables

// One heading in three languages, held as UTF-8 bytes and decoded in fillRecent.
struct Column {
  const char* es;
  const char* en;
  const char* pt;
};

// The order must match the order in which fillRecent appends its cells, and the lengths of the two
// arrays, 6 and 5, must match its column count.
const Column kOpsColumns[] = {{"ID", "ID", "ID"},
                              {"Fecha", "Date", "Data"},
                              {"Cliente", "Client", "Cliente"},
                              {"Tipo", "Type", "Tipo"},
                              {"Modalidad", "Modality", "Modalidade"},
                              {"Monto Total", "Total Amount", "Valor Total"}};
const Column kFacsColumns[] = {{"Nro Factura", "Invoice No.", "Nro Fatura"},
                               {"Fecha", "Fecha", "Fecha"},
                               {"Cliente", "Cliente", "Cliente"},
                               {"Condici\u00F3n", "Condition", "Condi\u00E7\u00E3o"},
                               {"Total Factura", "Invoice Total", "Total Fatura"}};

}  // namespace

SummaryPage::SummaryPage(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), prefix_(kind == Operaciones ? "ops" : "facs") {
  setObjectName(prefix_ + "Page");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);

  // A plain QBoxLayout rather than a QHBoxLayout member, because placeLink switches its direction
  // between row and column.
  headRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
  headRow_->setSpacing(8);
  heading_ = new QLabel(this);
  heading_->setObjectName(prefix_ + "Heading");
  heading_->setProperty("role", "sectionTitle");
  headRow_->addWidget(heading_);
  headRow_->addStretch(1);
  link_ = new QPushButton(this);
  link_->setObjectName(prefix_ + "Link");
  link_->setProperty("variant", "text");
  link_->setProperty("tone", "teal");
  link_->setCursor(Qt::PointingHandCursor);
  link_->setIcon(Icons::icon("open_in_new", AppTheme::teal()));
  connect(link_, &QPushButton::clicked, this, &SummaryPage::openListClicked);
  headRow_->addWidget(link_, 0, Qt::AlignLeft);
  column->addLayout(headRow_);

  tiles_ = new QWidget(this);
  tiles_->setObjectName(prefix_ + "Tiles");
  auto* flow = new FlowLayout(tiles_, 10, 10);
  flow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tiles_);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setProperty("role", "hairline");
  column->addWidget(divider);

  recentHeading_ = new QLabel(this);
  recentHeading_->setObjectName(prefix_ + "RecentHeading");
  recentHeading_->setProperty("role", "sectionTitle");
  column->addWidget(recentHeading_);

  empty_ = new QLabel(this);
  empty_->setObjectName(prefix_ + "Empty");
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setProperty("role", "emptyText");
  column->addWidget(empty_);

  table_ = new QTableWidget(this);
  table_->setObjectName(prefix_ + "Recent");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // fillRecent counts on this height of 44 when it reserves room for the rows.
  table_->verticalHeader()->setDefaultSectionSize(44);
  table_->setShowGrid(false);
  table_->setWordWrap(false);
  AppTheme::setHeadingTone(table_, "summary");
  ptable::elideHeadings(table_);
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The client's name gives way; the number, date, kinds and amount keep their width.
  ptable::keepFitted(table_, ptable::textColumn(kClientColumn));
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  column->addWidget(table_, 1);
  column->addStretch(0);
}

// The texts are set before placeLink runs, since it measures the heading and the link by their
// size hints, which depend on the language.
void SummaryPage::setSummary(const QVariantMap& summary) {
  const AppLocalizations& l = AppLocalizations::of(this);
  const bool ops = kind_ == Operaciones;
  heading_->setText(
      ops ? l.pick("Desglose por Modalidad y Moneda:", "Breakdown by Modality & Currency:",
                   "Resumo por Modalidade e Moeda:")
          : l.pick("Desglose por Condici\u00F3n y Moneda:", "Breakdown by Condition & Currency:",
                   "Resumo por Condi\u00E7\u00E3o e Moeda:"));
  link_->setText(
      ops ? l.pick("Ver todas las operaciones", "View all operations", "Ver todas as opera\u00E7\u00F5es")
          : l.pick("Ver todas las facturas", "View all invoices", "Ver todas as faturas"));
  recentHeading_->setText(
      ops ? l.pick("\u00DAltimas Operaciones Registradas:", "Latest Registered Operations:",
                   "\u00DAltimas Opera\u00E7\u00F5es Registradas:")
          : l.pick("\u00DAltimas Facturas Emitidas:", "Latest Issued Invoices:",
                   "\u00DAltimas Faturas Emitidas:"));
  empty_->setText(ops ? QStringLiteral("No hay operaciones registradas a\u00FAn.")
                      : QStringLiteral("No hay facturas emitidas a\u00FAn."));
  fillTiles(listOf(summary, QStringLiteral("breakdown")));
  fillRecent(listOf(summary, QStringLiteral("recent")));
  placeLink();
}

void SummaryPage::fillTiles(const QVariantList& breakdown) {
  QLayout* flow = tiles_->layout();
  // takeAt hands over the layout item but not the widget it holds, so the two are disposed of
  // separately. The old tiles leave the parent right away because the new ones reuse their object
  // names, and a lookup by name could otherwise find a tile still waiting for deletion.
  while (QLayoutItem* item = flow->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->setParent(nullptr);  // out of the tree at once
      w->deleteLater();
    }
    delete item;
  }
  const QString lang = AppLocalizations::of(this).localeName();
  const bool ops = kind_ == Operaciones;
  int n = 0;
  for (const QVariant& entry : breakdown) {
    const QVariantMap row = entry.toMap();
    QString first;
    QString second;
    const QString count = QString::number(row.value("count").toLongLong());
    const QString amount = formatAmount(row.value("totalMonto").toDouble());
    // An operations row with count 3 and no "Moneda" gives a second line of "3 ops: USD " and the
    // amount. Its first line joins two translated terms, the second in brackets. The key names
    // differ in case between the kinds: "Moneda" here, "moneda" for invoices.
    if (ops) {
      first = translateDbTerm(lang, textOf(row.value("TipoOpe"), "")) + QStringLiteral(" (") +
              translateDbTerm(lang, textOf(row.value("TipoVen"), "")) + QLatin1Char(')');
      second =
          count + QStringLiteral(" ops: ") + textOf(row.value("Moneda"), "USD") + QLatin1Char(' ') + amount;
    } else {
      first = textOf(row.value("tipofac"), "");
      second = count + QStringLiteral(" facturas: ") + textOf(row.value("moneda"), "USD") + QLatin1Char(' ') +
               amount;
    }
    auto* tile = new QLabel(tiles_);
    tile->setObjectName(prefix_ + QStringLiteral("Tile%1").arg(n++));
    tile->setTextFormat(Qt::RichText);
    // The label renders rich text, so the data is escaped to keep "<" or "&" literal. Both values
    // go into a single arg call, which fills the places in one pass: a "%2" inside the first value
    // is not replaced.
    tile->setText(QStringLiteral("<b>%1</b><br/>%2").arg(first.toHtmlEscaped(), second.toHtmlEscaped()));
    tile->setProperty("role", "summaryTile");
    if (!ops) tile->setProperty("tone", "invoices");
    // The lines are also kept unescaped and without markup, readable as properties of the tile.
    tile->setProperty("firstLine", first);
    tile->setProperty("secondLine", second);
    flow->addWidget(tile);
  }
  // Without entries the whole tile area is hidden and takes no room in the column.
  tiles_->setVisible(n > 0);
}

// Shows either the notice or the table, then refills the table even when it is hidden, so no rows
// of an earlier summary remain.
void SummaryPage::fillRecent(const QVariantList& recent) {
  const AppLocalizations& l = AppLocalizations::of(this);
  const bool ops = kind_ == Operaciones;
  empty_->setVisible(recent.isEmpty());
  table_->setVisible(!recent.isEmpty());
  const int columns = ops ? 6 : 5;
  // clear drops items and headings but keeps the dimensions, so both counts are set anew. The
  // headings follow the column count, as labels are applied only to columns that exist.
  table_->clear();
  table_->setColumnCount(columns);
  table_->setRowCount(int(recent.size()));
  QStringList headings;
  for (int c = 0; c < columns; ++c) {
    const Column& col = ops ? kOpsColumns[c] : kFacsColumns[c];
    headings << l.pick(QString::fromUtf8(col.es), QString::fromUtf8(col.en), QString::fromUtf8(col.pt));
  }
  table_->setHorizontalHeaderLabels(headings);

  // The two fonts below are copies of the table's font. Taken before the style sheet is applied,
  // they would keep the default family and size.
  table_->ensurePolished();  // the style sheet's font
  QFont semi = table_->font();
  semi.setWeight(QFont::DemiBold);
  QFont bold = table_->font();
  bold.setBold(true);
  for (int r = 0; r < recent.size(); ++r) {
    const QVariantMap row = recent[r].toMap();
    QStringList cells;
    QString money;
    if (ops) {
      cells << QLatin1Char('#') + textOf(row.value("CodigoCon"), "") << formatDate(row.value("Fecha"))
            << textOf(row.value("clientName"), "Cliente") << textOf(row.value("TipoOpe"), "Alquiler")
            << textOf(row.value("TipoVen"), "Contado");
      money = textOf(row.value("Moneda"), "USD") + QLatin1Char(' ') +
              formatAmount(row.value("ValorOpe").toDouble());
    } else {
      cells << QLatin1Char('#') + textOf(row.value("facturaid"), "") << formatDate(row.value("fechafac"))
            << textOf(row.value("clientName"), "Cliente") << textOf(row.value("tipofac"), "Contado");
      money = textOf(row.value("moneda"), "USD") + QLatin1Char(' ') +
              formatAmount(row.value("totalfac").toDouble());
    }
    cells << money;
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c == kClientColumn) item->setFont(semi);
      // The amount is always the last cell: index 5 for operations, 4 for invoices.
      if (c == cells.size() - 1) {
        item->setFont(bold);
        item->setForeground(ops ? AppTheme::teal() : AppTheme::darkTeal());
      }
      // The table takes ownership of the item.
      table_->setItem(r, c, item);
    }
  }
  // Reserves the full height of the rows plus 48 for what lies around them: five records ask for
  // 44 * 5 + 48 = 268.
  table_->setMinimumHeight(44 * int(recent.size()) + 48);
}

// With a heading 260 wide and a link of 180, needed is 488: a page of 487 stacks them, one of 488
// keeps them side by side. Of the 48, the column's side margins use 32.
void SummaryPage::placeLink() {
  // On a narrow page the link goes under the heading.
  const int needed = heading_->sizeHint().width() + link_->sizeHint().width() + 48;
  headRow_->setDirection(width() < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// The width decides the link's place, so it is checked at each resize as well as after the texts
// change.
void SummaryPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeLink();
}

}  // namespace dashboard
