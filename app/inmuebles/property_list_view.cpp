/*
 * Configures the generic reference list for properties. The constructor passes it a single
 * ListSpec from _spec, which holds the texts, the load and delete callbacks, the columns, the card
 * layout, the row actions and the report. The free functions supply what the spec plugs in: key
 * text, tag colours and the painted card body, whose height is computed separately and has to
 * agree with the painting. The options menu is built anew for each request and opens its dialogs
 * over the list.
 */
#include "inmuebles/property_list_view.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "database_helper.h"
#include "inmuebles/property_feature_dialogs.h"
#include "inmuebles/property_ficha_pdf_generator.h"
#include "inmuebles/property_form_dialog.h"
#include "inmuebles/property_format.h"
#include "inmuebles/property_overview_dialog.h"
#include "inmuebles/property_owner_dialogs.h"
#include "l10n/app_localizations.h"
#include "widgets/app_fonts.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/painted_table/table_cell.h"
#include "widgets/reference_list/reference_list_delegates.h"

using namespace reflist;
namespace pf = property_format;

namespace {

// Shared by the ID column, the card's chip and the report, so a key reads the same in all three.
QString idText(const Property& p) { return keyText(p.idIn); }

// Starts from the application's font, so the family follows the application and only size and
// weight differ.
QFont fontOf(int pixelSize, int weight) {
  QFont f = QApplication::font();
  f.setPixelSize(pixelSize);
  f.setWeight(QFont::Weight(weight));
  return f;
}

ptable::Tone toneOf(const pf::MarkColors& colors) { return {colors.text, colors.background, colors.border}; }

Column<Property>::Tag markOf(QString Property::*field, pf::MarkColors (*colors)(const QString&)) {
  // Both pointers are captured by value, so the callback stays valid after this function returns.
  // For tipoIn with pf::typeMark, a cell's colours are those of typeMark(p.tipoIn).
  return [field, colors](const Property& p) { return toneOf(colors(p.*field)); };
}

// The word before the sale value of a card, by the language code in force.
QString saleWord() {
  const QString code = AppLocalizations::of().localeName();
  if (code == QLatin1String("pt")) return QStringLiteral("Venda");
  if (code == QLatin1String("en")) return QStringLiteral("Sale");
  // Spanish is the fallback for every code other than "pt" and "en".
  return QStringLiteral("Venta");
}

constexpr int kChipLine = 24;
constexpr int kAddressLine = 22;
constexpr int kSaleLine = 20;
constexpr int kUnderChip = 4;        // under the chip line
constexpr int kDividerRoom = 8 + 9;  // above and below the divider

// The body's height: with the address line only when there is an address.
int cardBodyHeight(const Property& p) {
  // With an address this is 24 + 4 + 22 + 17 + 20 = 87, without one 65. paintCardBody moves down
  // by the same amounts, partly as plain numbers (the 8 and 9 around the divider), so a change in
  // one place has to be made in the other or the sale line leaves the body.
  return kChipLine + kUnderChip + (p.direccionIn.isEmpty() ? 0 : kAddressLine) + kDividerRoom + kSaleLine;
}

// Under the card's top line: the status chip with type and city, the address
// (only when there is one: the card is lower without it), a divider, the
// sale value and the area.
void paintCardBody(QPainter* painter, const QRect& rect, const Property& p) {
  // The fonts and pens set below are undone by the restore at the end, so the caller gets its
  // painter back in the state it was in.
  painter->save();
  int y = rect.top();
  ptable::TagLook chip = markLook();
  chip.height = 22;
  const QRect chipLine(rect.left(), y, rect.width(), kChipLine);
  const QRect chipRect =
      ptable::tagRect(chip, p.estadoIn, false, chipLine.left(), chipLine.center().y() + 1, chipLine.width());
  ptable::paintTag(painter, chip, chipRect, p.estadoIn, toneOf(pf::cardStatusChip(p.estadoIn)));
  const int chipWidth = chipRect.width();
  const QFont small = fontOf(13, QFont::Normal);
  painter->setFont(small);
  painter->setPen(QColor(0x61, 0x61, 0x61));
  const QRect rest = chipLine.adjusted(chipWidth + 8, 0, 0, 0);
  painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(small).elidedText(p.tipoIn + QStringLiteral(" • ") + p.ciudadIn,
                                                   Qt::ElideRight, rest.width()));
  y += kChipLine + kUnderChip;
  // This condition has to match the one in cardBodyHeight: y moves down only when the address line
  // was counted there.
  if (!p.direccionIn.isEmpty()) {
    paintIcon(painter, QRect(rect.left(), y, 18, kAddressLine), QStringLiteral("location_on"),
              AppTheme::lineIcon(), 16);
    const QRect text(rect.left() + 24, y, rect.width() - 24, kAddressLine);
    painter->setFont(small);
    painter->setPen(AppTheme::lineText());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(small).elidedText(p.direccionIn, Qt::ElideRight, text.width()));
    y += kAddressLine;
  }
  y += 8;
  painter->setPen(AppTheme::divider());
  painter->drawLine(rect.left(), y, rect.right(), y);
  y += 9;
  const QRect sale(rect.left(), y, rect.width(), kSaleLine);
  const QString area = pf::area(p.superficiet, 1) + QStringLiteral(" m²");
  const QFont areaFont = fontOf(13, QFont::Normal);
  // The area is measured before the sale text is drawn because it keeps its full width and the
  // amount gives way: in 300 pixels an area 60 wide leaves 300 - 60 - 12 = 228 for the amount.
  const int areaWidth = QFontMetrics(areaFont).horizontalAdvance(area);
  painter->setFont(areaFont);
  painter->setPen(QColor(0x61, 0x61, 0x61));
  painter->drawText(sale, Qt::AlignRight | Qt::AlignVCenter, area);
  const QFont saleFont = fontOf(14, QFont::Bold);
  painter->setFont(saleFont);
  painter->setPen(AppTheme::success());
  const QString saleText =
      saleWord() + QStringLiteral(": ") + p.moneda + QLatin1Char(' ') + pf::number(p.valorven);
  painter->drawText(
      sale.adjusted(0, 0, -areaWidth - 12, 0), Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(saleFont).elidedText(saleText, Qt::ElideRight, sale.width() - areaWidth - 12));
  painter->restore();
}

}  // namespace

PropertyListView::PropertyListView(QWidget* parent) : ReferenceListView(_spec(), parent) {}

QMenu* PropertyListView::showOptionsMenu(QWidget* screen, const Property& property, const QPoint& globalPos) {
  auto* menu = new QMenu(screen);
  menu->setObjectName(QStringLiteral("propertyOptionsMenu"));
  // The menu deletes itself when closed, and popup below returns while it is still open, so the
  // returned pointer must not be kept beyond the menu's closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Each entry opens its dialog over the list; the list does not reload after it.
  struct Entry {
    const char* value;
    const char* label;
    const char* icon;
    std::function<QDialog*(QWidget*, const Property&)> open;
  };
  const Entry entries[] = {
      {"caracteristicas", "Características", "star_half",
       [](QWidget* s, const Property& p) { return new PropertyFeatureManagementDialog(s, p); }},
      {"propietarios", "Propietarios", "person_pin",
       [](QWidget* s, const Property& p) { return new PropertyOwnerManagementDialog(s, p); }},
      {"vision_general", "Visión General", "visibility",
       [](QWidget* s, const Property& p) { return new PropertyOverviewDialog(s, p); }},
  };
  for (const Entry& e : entries) {
    // The label holds accented letters and needs fromUtf8; the icon names and values are plain
    // ASCII, for which QLatin1String is enough.
    QAction* action =
        menu->addAction(Icons::icon(QLatin1String(e.icon), AppTheme::primary()), QString::fromUtf8(e.label));
    action->setObjectName(QLatin1String(e.value));
    // The action fires after this function has returned, so the property and the entry's function
    // are captured as copies; references would point to a row and a local array that may be gone.
    // With `screen` as the context object, the connection ends if the screen is destroyed.
    QObject::connect(action, &QAction::triggered, screen,
                     [screen, property, open = e.open] { open(screen, property)->open(); });
  }
  menu->popup(globalPos);
  return menu;
}

ListSpec<Property> PropertyListView::_spec() {
  ListSpec<Property> s;
  s.name = QStringLiteral("propertyList");
  s.title = Text3("Listado de Inmuebles", "Property List", "Lista de Imóveis");
  s.headerIcon = QStringLiteral("home_work");
  s.searchLabel = Text3("Buscar Inmueble", "Search Property", "Buscar Imóvel");
  s.searchHint = QStringLiteral("Descripción, tipo, estado, dirección o ciudad");
  s.load = [](const QString& search) { return DatabaseHelper::instance().getProperties(search); };
  s.newLabel = Text3("Nuevo Inmueble", "New Property", "Novo Imóvel");
  s.openForm = [](QWidget* parent, const Property* property, auto) {
    return new PropertyFormDialog(parent, property);
  };
  // Turns a pointer to a member into a column callback: text(&Property::moneda) gives a function
  // that returns p.moneda for the property it is handed.
  auto text = [](QString Property::*field) { return [field](const Property& p) { return p.*field; }; };
  // Hands the sort the raw double instead of the formatted text, since as text "1000" would come
  // before "200".
  auto number = [](double Property::*field) {
    return [field](const Property& p) { return QVariant(p.*field); };
  };
  // These three formatters serve both the table and the report, so the same figure reads alike in
  // each. The card formats its area separately, with 1 instead of 2 as the second argument.
  const auto area = [](const Property& p) { return pf::area(p.superficiet, 2); };
  const auto appraisal = [](const Property& p) { return pf::number(p.valortasa); };
  const auto sale = [](const Property& p) { return pf::number(p.valorven); };
  // Each marked column passes {} for the sort value merely to reach the tag argument after it. The
  // numeric columns pair a display text with a separate value to sort by.
  s.columns = {
      Column<Property>("ID", idText, SortKey::Numeric, [](const Property& p) { return keyValue(p.idIn); }),
      Column<Property>(Text3("Descripción", "Description", "Descrição"), text(&Property::descripcionIn)),
      Column<Property>(Text3("Tipo", "Type", "Tipo"), text(&Property::tipoIn), SortKey::Text, {},
                       markOf(&Property::tipoIn, pf::typeMark)),
      Column<Property>(Text3("Estado", "Status", "Status"), text(&Property::estadoIn), SortKey::Text, {},
                       markOf(&Property::estadoIn, pf::statusMark)),
      Column<Property>(Text3("Dirección", "Address", "Endereço"), text(&Property::direccionIn)),
      Column<Property>(Text3("Ciudad", "City", "Cidade"), text(&Property::ciudadIn)),
      Column<Property>("Sup. T", area, SortKey::Numeric, number(&Property::superficiet)),
      Column<Property>("V. Tasación", appraisal, SortKey::Numeric, number(&Property::valortasa)),
      Column<Property>("V. Venta", sale, SortKey::Numeric, number(&Property::valorven)),
      Column<Property>(Text3("Moneda", "Currency", "Moeda"), text(&Property::moneda)),
  };
  s.card.chip = [](const Property& p) { return "#" + idText(p); };
  s.card.title = text(&Property::descripcionIn);
  s.card.bodyHeight = cardBodyHeight;
  // paintCardBody draws the divider itself, because its position depends on whether there is an
  // address line.
  s.card.bodyDivider = false;
  s.card.paintBody = paintCardBody;

  RowAction<Property> ficha;
  ficha.id = QStringLiteral("ficha");
  ficha.icon = QStringLiteral("picture_as_pdf");
  ficha.color = QColor(0x8E, 0x24, 0xAA);
  ficha.tooltip = Text3("Imprimir Ficha PDF");
  ficha.tableSlot = Slot::BeforeDelete;
  ficha.cardSlot = Slot::BeforeDelete;
  ficha.trigger = [](QWidget* screen, const Property& p, const QPoint&) {
    PropertyFichaPdfGenerator::showPreview(screen, p);
  };

  RowAction<Property> options;
  options.id = QStringLiteral("opciones");
  options.icon = QStringLiteral("more_vert");
  options.color = AppTheme::primary();
  options.tooltip = Text3("Otras Opciones");
  options.cardTooltip = Text3("Más Opciones");
  options.tableSlot = Slot::AfterDelete;
  options.cardSlot = Slot::AfterDelete;
  // `at` is handed on as the menu's global position, so it has to be in screen coordinates and not
  // relative to the list.
  options.trigger = [](QWidget* screen, const Property& p, const QPoint& at) {
    showOptionsMenu(screen, p, at);
  };
  s.actions = {ficha, options};

  s.emptyText = QStringLiteral("No hay inmuebles registrados o no se encontraron resultados.");
  s.emptyOnCard = true;
  // A property without a key is passed on as 0; the call is made in that case too.
  s.remove = [](const Property& p) { return DatabaseHelper::instance().deleteProperty(p.idIn.value_or(0)); };
  s.deletedMessage = QStringLiteral("Inmueble eliminado correctamente");
  s.reportTitle = QStringLiteral("Reporte de Inmuebles");
  // The headings are fixed Spanish texts, unlike the translated ones of the table. The order
  // repeats that of s.columns, and the two lists are independent: a new column appears in both
  // only if it is added to both.
  s.reportColumns = {
      {QStringLiteral("ID"), idText},
      {QStringLiteral("Descripción"), text(&Property::descripcionIn)},
      {QStringLiteral("Tipo"), text(&Property::tipoIn)},
      {QStringLiteral("Estado"), text(&Property::estadoIn)},
      {QStringLiteral("Dirección"), text(&Property::direccionIn)},
      {QStringLiteral("Ciudad"), text(&Property::ciudadIn)},
      {QStringLiteral("Sup. T"), area},
      {QStringLiteral("V. Tasación"), appraisal},
      {QStringLiteral("V. Venta"), sale},
      {QStringLiteral("Moneda"), text(&Property::moneda)},
  };
  s.emptyReportMessage = QStringLiteral("No hay inmuebles para generar el reporte.");
  return s;
}
