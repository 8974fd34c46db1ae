// What one reference list screen fills in: its texts, columns, card, row
// actions, form dialog and list report. The screen itself (search card,
// loading/empty/table/cards body, sorting, deleting, printing) is
// ReferenceListView<Record>, in reference_list_view.h, which documents how a
// member puts these together.
//
// Plain value types: build one ListSpec per screen, once, in its constructor.
#pragma once

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "widgets/app_theme.h"
#include "widgets/painted_table/table_cell.h"

class QDialog;
class QPainter;
class QWidget;
class PackedRows;

namespace reflist {

// One text in the three languages of the program; en and pt fall back to es
// when left empty.
struct Text3 {
  QString es;
  QString en;
  QString pt;
  Text3() = default;
  Text3(const char* all) : es(QString::fromUtf8(all)) {}  // NOLINT: one text in every language
  Text3(const QString& all) : es(all) {}                   // NOLINT
  Text3(const QString& es_, const QString& en_, const QString& pt_) : es(es_), en(en_), pt(pt_) {}
  Text3(const char* es_, const char* en_, const char* pt_)
      : es(QString::fromUtf8(es_)), en(QString::fromUtf8(en_)), pt(QString::fromUtf8(pt_)) {}
  // The text for a language code ("es", "en", "pt"); Spanish otherwise.
  QString in(const QString& language) const;
  // The text in the language in force.
  QString now() const;
};

// Cell helpers: an optional key in decimal digits (empty for none), and the
// non-empty texts joined by " • " (the cards' address lines).
inline QString keyText(const std::optional<qint64>& key) { return key ? QString::number(*key) : QString(); }
inline QString joinNonEmpty(const QStringList& parts) {
  QStringList kept;
  for (const QString& p : parts)
    if (!p.isEmpty()) kept << p;
  return kept.join(QStringLiteral(" • "));
}
inline QVariant keyValue(const std::optional<qint64>& key) { return QVariant(key ? double(*key) : 0.0); }

// How a table column sorts.
enum class SortKey {
  None,           // every pair compares equal
  Numeric,        // the column's sort value read as a number
  Text,           // the text turned to lower case, compared by character code
  CaseSensitive,  // the text as it is, compared by character code
};

// Paints a cell or a card body in place of the plain text.
template <typename Record>
using Painter = std::function<void(QPainter* painter, const QRect& rect, const Record& record)>;

template <typename Record>
struct Column {
  using Cell = std::function<QString(const Record&)>;
  using Key = std::function<QVariant(const Record&)>;
  using Tag = std::function<ptable::Tone(const Record&)>;
  Column(Text3 heading_, Cell cell_, SortKey sortKey_ = SortKey::Text, Key sortValue_ = Key(),
         Tag tag_ = Tag())
      : heading(std::move(heading_)),
        cell(std::move(cell_)),
        sortKey(sortKey_),
        sortValue(std::move(sortValue_)),
        tag(std::move(tag_)),
        width(sortKey_ == SortKey::Numeric ? ptable::Width::Keeps : ptable::Width::Gives) {}

  Text3 heading;
  Cell cell;
  SortKey sortKey;
  // The value the column sorts by; the cell text when left empty. For a
  // Numeric key it is read with QVariant::toDouble().
  Key sortValue;
  // Optional: the cell's text in a tag of this tone (coloured marks); the plain text otherwise.
  Tag tag;
  // How the column takes its width in the table (widgets/painted_table/column_fitter.h):
  // by default a text gives way and a number keeps its width.
  ptable::Width width;
};

// Where a row action stands: among the icon buttons of the "Opciones" column
// and of the card's top line, relative to the delete button.
enum class Slot { Hidden, BeforeDelete, AfterDelete };

template <typename Record>
struct RowAction {
  QString id;       // object-name suffix and what tests ask for ("cuentaCorriente")
  QString icon;     // Material icon name ("account_balance_wallet")
  QColor color;
  Text3 tooltip;
  Slot tableSlot = Slot::AfterDelete;
  Slot cardSlot = Slot::BeforeDelete;
  // Text3 shown as tooltip on the card when it differs ("Más Opciones").
  std::optional<Text3> cardTooltip;
  // `screen` is the list screen (parent for dialogs, the message bar);
  // `globalPos` is where the button sits on the screen (for pop-up menus).
  std::function<void(QWidget* screen, const Record&, const QPoint& globalPos)> trigger;
};

// One secondary line of a card, under the divider; shown when its text is not empty.
template <typename Record>
struct CardLine {
  CardLine(QString icon_, std::function<QString(const Record&)> text_, int maxLines_ = 1)
      : icon(std::move(icon_)), text(std::move(text_)), maxLines(maxLines_) {}
  QString icon;  // Material icon name
  std::function<QString(const Record&)> text;
  int maxLines;  // cut with an ellipsis after this many lines
};

template <typename Record>
struct Card {
  std::function<QString(const Record&)> chip;
  std::function<QString(const Record&)> title;
  bool titleSemiBold = false;  // bold otherwise
  // Small grey line under the title; none when it gives an empty text.
  std::function<QString(const Record&)> subtitle;
  // Small badge under the title (dark blue on light blue); none when empty.
  std::function<QString(const Record&)> badge;
  QList<CardLine<Record>> lines;
  // Optional: a body of its own under the top line, in place of `lines`
  // (drawn after a divider when `bodyDivider`), as high as `bodyHeight` gives
  // for the record.
  std::function<int(const Record&)> bodyHeight;
  bool bodyDivider = true;
  Painter<Record> paintBody;
};

template <typename Record>
struct ReportColumn {
  QString heading;  // reports are Spanish in every language
  std::function<QString(const Record&)> cell;
};

template <typename Record>
struct ListSpec {
  // Identity: object names of the screen's controls start with it ("clientList").
  QString name;
  Text3 title;
  QString headerIcon;  // Material icon name
  QColor headerIconColor = AppTheme::primary();

  // Search field.
  Text3 searchLabel;  // empty: no label
  QString searchHint;
  bool searchOnChange = false;  // true: every change searches; false: Enter does
  bool searchFilled = false;    // true: filled light grey without an outline; false: white, outlined

  // Loads the rows for a search text (untrimmed; empty means every row).
  std::function<QFuture<QList<Record>>(const QString& search)> load;
  // Optional, for lists that may grow long, in place of `load`: the same
  // rows as the data store packs them (dbpatterns::packedWithSearch). The
  // screen then keeps them as bytes and makes a Record (Record::fromMap) only
  // for the rows it paints, sorts or acts on.
  std::function<QFuture<std::shared_ptr<const PackedRows>>(const QString& search)> loadRows;

  // The green button and the form dialog. `openForm` returns the dialog, not
  // yet shown (the screen opens it with open()); it closes with Accepted when
  // it saved. `reload` starts a load of the list, for forms that want it.
  Text3 newLabel;
  QString newIcon = QStringLiteral("add");
  std::function<QDialog*(QWidget* parent, const Record* record, std::function<void()> reload)> openForm;

  QList<Column<Record>> columns;
  Card<Record> card;
  QList<RowAction<Record>> actions;
  Text3 editTooltip = Text3("Modificar", "Edit", "Alterar");
  Text3 deleteTooltip = Text3("Eliminar", "Delete", "Deletar");

  QString emptyText;
  bool emptyOnCard = false;

  // Deleting: the data-store call for a record, answering the number of rows
  // it deleted (0: the record was gone already), the confirmation body and
  // the message.
  std::function<QFuture<int>(const Record&)> remove;
  Text3 confirmBody = Text3("¿Estás seguro de que deseas eliminar este registro?",
                            "Are you sure you want to delete this record?",
                            "Você tem certeza que quer deletar este registro?");
  QString deletedMessage;

  // The list report; no print button when `reportColumns` is empty.
  QString reportTitle;
  QList<ReportColumn<Record>> reportColumns;
  QString emptyReportMessage;

  // Whether the record counters reload after a save and after a delete.
  bool reloadCounters = true;
  // Runs at the end of every applied load (the concept list reloads the counters there).
  std::function<void()> afterLoad;
};

}  // namespace reflist
