/*
 * Builds a page of fixed texts in one column and opens three dialogs from its buttons. _redraw
 * makes the whole content widget anew when the language or the light/dark shade changes, while a
 * change of screen type merely turns the row of the two specification cards through
 * _placeSpecCards. The module tiles are sized from the inside out: ClampedText measures its
 * wrapped lines, ModuleTileFrame adds margins and icon, and ModuleGrid gives all tiles the height
 * of the neediest one. The constructor has to set page_, column_ and watcher_ before the first
 * _redraw, which uses all three.
 */
#include "herramientas/about_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include "herramientas/tool_widgets.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/responsive_layout.h"
#include "widgets/shadow_card.h"
#include "widgets/zelo_prax_logo.h"

namespace {

// Language code, then key, then text. The three languages carry the same keys, and a new key
// belongs in each of them. The keys "m1t" to "m6d" are also named as plain strings in kModules, so
// renaming one here means renaming it there.
const AppLocalizations::KeyedTexts kTexts = {
    {"es",
     {{"subtitle", "Gestión Vodizevudore"},
      {"product", "Plataforma de Gestión Inmobiliaria"},
      {"version", "Versión"},
      {"stable", "Estable"},
      {"purposeTitle", "Propósito de la Plataforma"},
      {"purposeBody",
       "zeloPRAX es una solución empresarial de vanguardia diseñada para digitalizar y simplificar el ciclo "
       "completo "
       "de la administración zeruzeliaria. Facilita el inventario dinámico de inmuebles, la gestión "
       "centralizada de "
       "clientes y propietarios, el seguimiento estricto de contratos con cobranzas, y la facturación formal "
       "con "
       "generación directa de comprobantes en PDF."},
      {"modulesTitle", "Módulos y Capacidades Clave"},
      {"m1t", "Gestión de Inmuebles"},
      {"m1d", "Inventario completo con fotos, características y vinculación por ciudades."},
      {"m2t", "Clientes y Propietarios"},
      {"m2d", "Expedientes comerciales y categorización por ciudades y tipos de cliente."},
      {"m3t", "Operaciones y Contratos"},
      {"m3d", "Contratos de alquiler y venta, cálculo de cuotas y seguimiento de cobranzas."},
      {"m4t", "Facturación y Recibos"},
      {"m4d", "Comprobantes fiscales cabecera/detalle con exportación en PDF."},
      {"m5t", "Dashboard Ejecutivo"},
      {"m5d", "Métricas operativas, cuotas vencidas y por vencer en tiempo real."},
      {"m6t", "Copia de Seguridad"},
      {"m6d", "Respaldo seguro en formato SQLite y restauración íntegra con un clic."}}},
    {"en",
     {{"subtitle", "Real Estate Management"},
      {"product", "Real Estate Management Platform"},
      {"version", "Version"},
      {"stable", "Stable"},
      {"purposeTitle", "Platform Purpose"},
      {"purposeBody",
       "zeloPRAX is a cutting-edge enterprise solution designed to digitize and simplify the complete real "
       "estate "
       "management cycle. It facilitates dynamic property inventory, centralized client and owner "
       "management, strict "
       "contract and collection tracking, and formal invoicing with direct PDF receipt generation."},
      {"modulesTitle", "Key Modules & Capabilities"},
      {"m1t", "Property Management"},
      {"m1d", "Complete inventory with photos, features, and city linking."},
      {"m2t", "Clients & Owners"},
      {"m2d", "Commercial records and categorization by cities and client types."},
      {"m3t", "Operations & Contracts"},
      {"m3d", "Rental and sale contracts, installment calculation, and collection tracking."},
      {"m4t", "Invoicing & Receipts"},
      {"m4d", "Header/detail fiscal documents with PDF export."},
      {"m5t", "Executive Dashboard"},
      {"m5d", "Operational metrics, overdue and upcoming installments in real time."},
      {"m6t", "Backup"},
      {"m6d", "Secure SQLite backup and full one-click restore."}}},
    {"pt",
     {{"subtitle", "Gestão Imobiliária"},
      {"product", "Plataforma de Gestão Imobiliária"},
      {"version", "Versão"},
      {"stable", "Estável"},
      {"purposeTitle", "Propósito da Plataforma"},
      {"purposeBody",
       "zeloPRAX é uma solução empresarial de vanguarda projetada para digitalizar e simplificar todo o "
       "ciclo da "
       "administração imobiliária. Facilita o inventário dinâmico de imóveis, a gestão centralizada de "
       "clientes e "
       "proprietários, o acompanhamento rigoroso de contratos e cobranças, e o faturamento formal com "
       "geração direta "
       "de comprovantes em PDF."},
      {"modulesTitle", "Módulos e Capacidades-Chave"},
      {"m1t", "Gestão de Imóveis"},
      {"m1d", "Inventário completo com fotos, características e vinculação por cidades."},
      {"m2t", "Clientes e Proprietários"},
      {"m2d", "Cadastros comerciais e categorização por cidades e tipos de cliente."},
      {"m3t", "Operações e Contratos"},
      {"m3d", "Contratos de aluguel e venda, cálculo de parcelas e controle de cobranças."},
      {"m4t", "Faturamento e Recibos"},
      {"m4d", "Comprovantes fiscais cabeçalho/detalhe com exportação em PDF."},
      {"m5t", "Painel Executivo"},
      {"m5d", "Métricas operacionais, parcelas vencidas e a vencer em tempo real."},
      {"m6t", "Cópia de Segurança"},
      {"m6d", "Backup seguro em formato SQLite e restauração completa com um clique."}}},
};

// One row of the module table. title and description hold keys of kTexts, not texts, so the table
// serves every language. accent is a function that is called while a tile is built, so each redraw
// asks for the colour again and no QColor is made at program start.
struct ModuleTile {
  const char* icon;
  QColor (*accent)();
  const char* title;
  const char* description;
};

// The order sets both the place in the grid and the number in the object name: "handshake" is
// third, so it becomes "aboutModule3" at the right end of the first row.
const ModuleTile kModules[] = {
    {"apartment", &AppTheme::indigo, "m1t", "m1d"},     {"people", &AppTheme::teal, "m2t", "m2d"},
    {"handshake", &AppTheme::deepPurple, "m3t", "m3d"}, {"receipt_long", &AppTheme::blue, "m4t", "m4d"},
    {"analytics", &AppTheme::darkAmber, "m5t", "m5d"},  {"security", &AboutView::brandTeal, "m6t", "m6d"},
};

// Shown by the support card and by the contact dialog. Section 7 of the terms below states the
// same hours in its own words, so a change has to be made in both.
const char* const kHours = "Lunes a Viernes de 08:00 a 18:00";

// One paragraph a line; the label wraps them.
const char* const kTermsText = R"(LICENCIA Y TÉRMINOS DE USO DE zeloPRAX

1. Licencia de uso
Quorvel S.A. concede a la empresa que adquirió el sistema una licencia de uso no exclusiva e intransferible de zeloPRAX, para la gestión de su propia actividad inmobiliaria, en los equipos en los que lo instale. La licencia no transfiere la propiedad del programa ni de su código, y no permite venderlo, alquilarlo, sublicenciarlo ni distribuirlo a terceros.

2. Uso permitido
El sistema se usa para registrar inmuebles, clientes, propietarios, operaciones de venta y alquiler, cuotas, facturas y sus comprobantes. Cada usuario accede con su propio código y contraseña y es responsable de mantenerlos en reserva. No está permitido descompilar el programa, eludir sus controles de acceso ni usarlo para fines contrarios a la ley.

3. Datos y respaldos
Toda la información se guarda en una base de datos local, en el equipo del usuario; el sistema no la envía a ningún servidor. La empresa usuaria es la única titular y responsable de esos datos, de su exactitud y del cumplimiento de las normas de protección de datos personales que le correspondan. Se recomienda crear copias de seguridad con regularidad desde el módulo de Copia de Seguridad y guardarlas en un lugar distinto del equipo. Restaurar una copia reemplaza todos los datos vigentes.

4. Comprobantes y documentos
Las facturas, recibos, contratos y reportes que el sistema genera se basan en los datos cargados por el usuario. La empresa usuaria debe verificar que cumplan los requisitos fiscales y legales aplicables antes de emitirlos.

5. Actualizaciones
El sistema consulta periódicamente si existe una versión nueva. Las actualizaciones pueden corregir errores o agregar funciones; algunas pueden ser obligatorias para seguir usando el sistema.

6. Garantía y responsabilidad
El sistema se entrega tal como está, con el soporte técnico descrito en la ficha de contacto. Quorvel S.A. no responde por pérdidas de información causadas por fallas del equipo, por el uso indebido del sistema o por la falta de copias de seguridad, ni por daños indirectos o lucro cesante. Su responsabilidad total no supera el importe pagado por la licencia.

7. Soporte
Las consultas técnicas se atienden por correo electrónico y por el portal web corporativo, de lunes a viernes de 08:00 a 18:00.

8. Aceptación
El uso del sistema implica la aceptación de estos términos. Quorvel S.A. puede actualizarlos con las nuevas versiones del sistema.)";

// The line has no parent yet; the layout it is added to gives it one, and with that an owner.
QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setProperty("role", "hairline");
  return line;
}

// Text of at most `lines` lines, the last one cut with an ellipsis when the text goes on.
class ClampedText : public QLabel {
 public:
  // The text is kept twice: QLabel holds it so that text() returns it whole, and text_ is what
  // gets measured and drawn. A later setText would therefore not change the drawing.
  ClampedText(const QString& text, int lines) : text_(text), lines_(lines) {
    setText(text);
    // Ignored lets the layout set the width freely, so a long title cannot widen its tile.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  // The lines as they are drawn at the current size.
  QStringList shownLines() const {
    // Whole lines that fit the height, between 1 and the limit. With a limit of 3, a height of 40
    // and a line spacing of 16, 40 / 16 gives 2 lines, and the second one is elided if text
    // remains.
    return layoutLines(width(), qBound(1, height() / fontMetrics().lineSpacing(), lines_));
  }
  // The height of the lines the text takes at that width, at most its limit.
  int heightFor(int width) const {
    // Counts at least one line, because layoutLines returns an empty list for a width of zero or
    // less, which happens when ModuleGrid measures itself at width 0.
    return int(qMax<qsizetype>(1, layoutLines(width, lines_).size())) * fontMetrics().lineSpacing();
  }
  // Asks for the full number of lines even if the text is shorter. The width of 100 carries no
  // weight, since the horizontal policy ignores it.
  QSize sizeHint() const override { return {100, fontMetrics().lineSpacing() * lines_}; }
  // One line is the least height, so a layout may squeeze the label; shownLines then draws fewer
  // lines instead of cutting one through the middle.
  QSize minimumSizeHint() const override { return {0, fontMetrics().lineSpacing()}; }

 protected:
  // Replaces the drawing of QLabel entirely, as QLabel can wrap text but has no limit on lines
  // with an ellipsis.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour comes from the palette, which is why _buildModulesSection sets WindowText to give
    // the description its shade.
    painter.setPen(palette().color(QPalette::WindowText));
    int y = 0;
    for (const QString& line : shownLines()) {
      painter.drawText(QRect(0, y, width(), fontMetrics().lineSpacing()), Qt::AlignLeft | Qt::AlignTop, line);
      y += fontMetrics().lineSpacing();
    }
  }

 private:
  // The text broken into at most `lines` lines, the last one elided when text remains.
  QStringList layoutLines(int width, int lines) const {
    QStringList out;
    // Without a positive width there is nothing to break the text against.
    if (width <= 0) return out;
    QTextLayout layout(text_, font());
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      // createLine returns an invalid line once the whole text is laid out, which ends the loop
      // for texts shorter than the limit.
      if (!line.isValid()) break;
      // The width has to be set before textLength is read, since it decides how many characters
      // the line takes.
      line.setLineWidth(width);
      // The last allowed line takes all the remaining text, not just its own part, and elidedText
      // cuts it to the width. With a limit of 2, the second line receives everything after the
      // first; if that fits, it comes back unchanged and without an ellipsis.
      if (out.size() == lines - 1) {
        out << fontMetrics().elidedText(text_.mid(line.textStart()), Qt::ElideRight, width);
        break;
      }
      // Trimming removes the space at which the line was broken.
      out << text_.mid(line.textStart(), line.textLength()).trimmed();
    }
    // Both ways out of the loop lead here, so each beginLayout gets its endLayout.
    layout.endLayout();
    return out;
  }

  QString text_;
  // Must be at least 1, because shownLines uses it as the upper bound of a range that starts at 1.
  int lines_;
};

// A module tile: its icon in a tinted box, the title (up to two lines) and
// up to three lines of description. A tile too low for the icon box drops it.
class ModuleTileFrame : public QFrame {
 public:
  // Takes over the three widgets: adding them to the layout makes them children of the tile, which
  // then deletes them.
  ModuleTileFrame(QWidget* icon, ClampedText* title, ClampedText* description)
      : icon_(icon), title_(title), description_(description) {
    auto* inner = new QVBoxLayout(this);
    inner->setContentsMargins(14, 12, 14, 10);
    inner->setSpacing(6);
    inner->addWidget(icon_);
    inner->addWidget(title_);
    // The stretch hands all spare height to the description, and that height decides how many of
    // its lines are drawn.
    inner->addWidget(description_, 1);
  }

  // The height that shows the icon, the title and the description whole (up
  // to their limits) at that width.
  int neededHeight(int width) const {
    // 28 is the left and right margin of 14 each, so the texts are measured at the width they
    // really get.
    const int inner = width - 28;
    // 22 is the top and bottom margin (12 + 10), 12 the two gaps of 6, and the last 4 is slack.
    // With an icon of 38, a title of 18 and a description of 30, the tile needs 22 + 38 + 12 + 18
    // + 30 + 4 = 124.
    return 22 + icon_->height() + 12 + title_->heightFor(inner) + description_->heightFor(inner) + 4;
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    // Tiles under 100 high get tighter margins. A margin of 12 gives 14, 12, 14, 10 as in the
    // constructor; a margin of 8 gives 10, 8, 10, 6.
    const int margin = height() < 100 ? 8 : 12;
    layout()->setContentsMargins(margin + 2, margin, margin + 2, margin - 2);
    // The least height with an icon: margins, icon, the title at its inner width, one line of
    // description and the two gaps. For a tile 90 high with a title of 18 and a line of 15 this is
    // 16 + 38 + 18 + 15 + 12 = 99, so the icon goes.
    const int needed = 2 * margin + icon_->height() + title_->heightFor(width() - 2 * margin - 4) +
                       description_->fontMetrics().lineSpacing() + 12;
    // A hidden widget takes no room in the layout, so the texts move up. The icon keeps its fixed
    // height while hidden, so the same sum can bring it back when the tile grows.
    icon_->setVisible(height() >= needed);
  }

 private:
  // All three are children of the tile through its layout; the tile needs the pointers for
  // measuring.
  QWidget* icon_;
  ClampedText* title_;
  ClampedText* description_;
};

// Three columns that always stay three, 14 apart both ways; each tile 1.55
// times wider than high, or, where that is too low for its content (narrow
// windows), as high as the highest tile's content. Its height follows its width.
class ModuleGrid : public QWidget {
 public:
  static constexpr int kGap = 14;
  static constexpr double kAspect = 1.55;

  explicit ModuleGrid(const QList<ModuleTileFrame*>& tiles) : tiles_(tiles) {
    setObjectName("aboutModuleGrid");
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the parent layout to ask heightForWidth instead of relying on the size hint alone.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The grid has no layout of its own, so it has to become the parent here; this also makes it
    // the owner of the tiles.
    for (QWidget* tile : tiles_) tile->setParent(this);
  }
  // At a width of 600 this is (600 - 28) / 3 = 190, and the pixels lost in the division stay free
  // at the right. The lower bound of 0 covers widths smaller than the two gaps.
  static int tileWidth(int width) { return qMax(0, (width - 2 * kGap) / 3); }
  int tileHeight(int width) const {
    // A tile 190 wide starts at 190 / 1.55, rounded to 123. If one tile needs 124 for its content,
    // all of them become 124 high, which keeps the rows even.
    int h = qRound(tileWidth(width) / kAspect);
    for (const ModuleTileFrame* tile : tiles_) h = qMax(h, tile->neededHeight(tileWidth(width)));
    return h;
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // Rounds up to full rows: 6 tiles give 8 / 3 = 2 rows, 7 would give 3. With two rows of 123
    // the height is 246 + 14 = 260.
    const int rows = int((tiles_.size() + 2) / 3);
    return rows * tileHeight(width) + (rows - 1) * kGap;
  }
  QSize sizeHint() const override { return {600, heightForWidth(600)}; }
  // At width 0 each text counts as one line, so the minimum is the height of tiles with a one-line
  // title and a one-line description.
  QSize minimumSizeHint() const override { return {0, heightForWidth(0)}; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int w = tileWidth(width());
    const int h = tileHeight(width());
    // The remainder is the column and the quotient the row. Tile 4 lands in column 1 of row 1,
    // which for tiles of 190 by 123 is x = 204 and y = 137.
    for (int i = 0; i < tiles_.size(); ++i)
      tiles_[i]->setGeometry((i % 3) * (w + kGap), (i / 3) * (h + kGap), w, h);
  }

 private:
  // In reading order, left to right and then down.
  QList<ModuleTileFrame*> tiles_;
};

// A scroll area on the dialog's own background.
QScrollArea* dialogScroll(const QString& name) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(name);
  // The content follows the width of the viewport, so wrapped text breaks anew instead of
  // scrolling sideways.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setProperty("role", "transparentScroll");
  return scroll;
}

// A dialog as wide as the window allows with its side margins.
void fitToWindow(ToolDialog* dialog, QWidget* owner, int preferredWidth) {
  // The sizes are taken from the owner's window at the moment of the call and are not followed
  // afterwards.
  const int available = owner->window()->width() - 2 * ToolDialog::sideMargin(owner);
  dialog->setMaximumWidth(qMax(240, available));
  // The preferred width is capped by the same bound as the maximum, so the minimum never exceeds
  // it. With 920 available and 440 preferred the dialog may range from 440 to 920; with 220
  // available both become 240. A preferred width of 0 sets no minimum.
  dialog->setMinimumWidth(qMin(preferredWidth, qMax(240, available)));
  // Leaves 48 pixels of the window's height free, but does not go below 240.
  dialog->setMaximumHeight(qMax(240, owner->window()->height() - 48));
}

// A list entry of the contact dialog: an icon beside a main line over a caption.
QWidget* contactEntry(const QString& name, const QString& icon, const QString& main, const QString& caption) {
  // The given name is also the stem for the names of the two labels: "aboutContactEmail" leads to
  // "aboutContactEmailMain" and "aboutContactEmailCaption".
  auto* entry = new QWidget;
  entry->setObjectName(name);
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(14);
  row->addWidget(iconLabel(icon, AboutView::brandTeal(), 24), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(styledLabel(main, {0, QFont::DemiBold}, name + QStringLiteral("Main")));
  texts->addWidget(
      styledLabel(caption, {9, QFont::Normal, AppTheme::mutedText()}, name + QStringLiteral("Caption")));
  row->addLayout(texts, 1);
  return entry;
}

}  // namespace

AboutView::AboutView(QWidget* parent) : QWidget(parent) {
  setObjectName("aboutView");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  const ScrollingColumn page = scrollingColumn("about", 860);
  page_ = page.page;
  // A plain child widget does not paint its palette's Window colour unless told to, and _redraw
  // sets the page background through exactly that colour.
  page_->setAutoFillBackground(true);
  column_ = page.column;
  root->addWidget(page.scroll);

  // Has to exist before _redraw below, which ends in _placeSpecCards and reads the watcher's
  // context.
  watcher_ = new ResponsiveWatcher(this);
  connect(watcher_, &ResponsiveWatcher::screenTypeChanged, this, &AboutView::_placeSpecCards);
  // The texts are copied into labels while these are built, so a new language needs a full redraw.
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &AboutView::_redraw);
  _redraw();
}

QString AboutView::_tr(const QString& key) const { return AppLocalizations::of(this).lookup(kTexts, key); }

// Lightness runs from 0 to 255, so 128 splits it in the middle: a window colour of lightness 240
// counts as light, one of 32 as dark. It reads the view's own palette, not that of page_, so the
// colour _redraw sets on the page does not feed back into the answer.
bool AboutView::_isDark() const { return palette().color(QPalette::Window).lightness() < 128; }

// Answers false as long as no drawing has created the row.
bool AboutView::specCardsSideBySide() const {
  return specRow_ && specRow_->direction() == QBoxLayout::LeftToRight;
}

void AboutView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A change of theme between light and dark redraws the screen in the new shades.
  if (event->type() == QEvent::PaletteChange && _isDark() != drawnDark_) _redraw();
}

void AboutView::_redraw() {
  const bool dark = _isDark();
  // Remembers the shade of this drawing, against which changeEvent compares the next palette.
  drawnDark_ = dark;
  QPalette pagePalette = page_->palette();
  pagePalette.setColor(QPalette::Window, dark ? AppTheme::slate900() : AppTheme::background());
  page_->setPalette(pagePalette);
  if (content_) {
    // Deletion waits for the event loop, because a redraw can start inside an event or signal that
    // still involves the old widgets. Until then the old content is hidden and out of the column,
    // so it neither shows nor takes up room beside the new one.
    content_->hide();
    column_->removeWidget(content_);
    content_->deleteLater();
  }
  content_ = new QWidget;
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);
  layout->addWidget(_buildHeroCard());
  layout->addWidget(_buildOverviewCard());
  layout->addWidget(_buildModulesSection());
  auto* specs = new QWidget;
  specs->setObjectName("aboutSpecRow");
  // Replaces the pointer to the previous row, which goes away with the old content. The direction
  // is provisional; _placeSpecCards sets the right one at the end of the redraw.
  specRow_ = new QBoxLayout(QBoxLayout::LeftToRight, specs);
  specRow_->setContentsMargins(0, 0, 0, 0);
  specRow_->setSpacing(16);
  // Equal stretch shares the row evenly between the two cards.
  specRow_->addWidget(_buildTechSpecsCard(), 1);
  specRow_->addWidget(_buildSupportCard(), 1);
  layout->addWidget(specs);
  layout->addWidget(_buildActionButtons());
  layout->addWidget(_buildFooter());
  // Takes the spare height of a tall page, so the cards stay together at the top.
  layout->addStretch();
  column_->addWidget(content_);
  _placeSpecCards();
}

void AboutView::_placeSpecCards() {
  // There is no row to turn before the first drawing.
  if (!specRow_) return;
  const auto direction = watcher_->context().isMobile() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  // Turning the row moves the existing cards, so a change of screen type needs no rebuild.
  if (specRow_->direction() != direction) specRow_->setDirection(direction);
}

QWidget* AboutView::_buildTag(const QString& name, const QColor& color, const QString& icon,
                              const QString& text) {
  auto* tag = new QFrame;
  tag->setObjectName(name);
  AppTheme::setBox(tag, {AppTheme::tint(color, 0.10), QColor(), 8});
  auto* row = new QHBoxLayout(tag);
  row->setContentsMargins(10, 5, 12, 5);
  row->setSpacing(6);
  row->addWidget(iconLabel(icon, color, 15));
  QLabel* label = styledLabel(text, {9, QFont::DemiBold, color}, name + QStringLiteral("Text"));
  // The text stays on one line, so the tag keeps a single-line height.
  label->setWordWrap(false);
  row->addWidget(label);
  return tag;
}

QWidget* AboutView::_buildHeroCard() {
  const bool dark = _isDark();
  auto* hero = new QFrame;
  hero->setObjectName("aboutHeroCard");
  // The shade is fixed when the card is built; a later change replaces the card instead of
  // updating this property.
  hero->setProperty("dark", dark);
  auto* layout = new QVBoxLayout(hero);
  layout->setContentsMargins(24, 28, 24, 24);
  layout->setSpacing(14);
  auto* logo = new ZeloPraxLogo({105, true, 34, dark, _tr("subtitle")});
  logo->setObjectName("aboutLogo");
  layout->addWidget(logo, 0, Qt::AlignHCenter);

  auto* pill = new QFrame;
  pill->setObjectName("aboutProductPill");
  AppTheme::setBox(pill, {AppTheme::tint(brandTeal(), 0.10), AppTheme::tint(brandTeal(), 0.35), 14});
  auto* pillRow = new QHBoxLayout(pill);
  pillRow->setContentsMargins(12, 5, 14, 5);
  pillRow->setSpacing(6);
  pillRow->addWidget(iconLabel("verified", brandTeal(), 16));
  QLabel* product = styledLabel(_tr("product"), {0, QFont::Bold, brandTeal()}, "aboutProductPillText");
  product->setWordWrap(false);
  pillRow->addWidget(product);
  // The alignment keeps the pill at the width of its content; without it the layout would stretch
  // it across the card.
  layout->addWidget(pill, 0, Qt::AlignHCenter);

  auto* tags = new QWidget;
  auto* flow = new FlowLayout(tags, 8, 8, Qt::AlignHCenter);
  // The translated word and the constant are joined here, which gives "Versión 1.0.0" in Spanish
  // and "Version 1.0.0" in English.
  flow->addWidget(_buildTag("aboutVersionTag", AppTheme::primary(), "sell",
                            _tr("version") + QLatin1Char(' ') + QLatin1String(kVersion)));
  flow->addWidget(_buildTag("aboutBuildTag", AppTheme::blueGrey(), "layers", QLatin1String(kBuild)));
  flow->addWidget(_buildTag("aboutStableTag", AppTheme::teal(), "check_circle", _tr("stable")));
  layout->addWidget(tags);
  return hero;
}

QWidget* AboutView::_buildOverviewCard() {
  ShadowCard* c = toolCard("aboutPurposeCard");
  // headedCard puts in the icon and the title and returns the layout to which the body is added.
  QVBoxLayout* layout = headedCard(c, iconLabel("lightbulb", AppTheme::primary(), 24), _tr("purposeTitle"),
                                   "aboutPurposeTitle", 13, AppTheme::dialogTitle());
  layout->addWidget(
      styledLabel(_tr("purposeBody"), {0, QFont::Normal, AppTheme::text()}, "aboutPurposeBody"));
  return c;
}

QWidget* AboutView::_buildModulesSection() {
  const bool dark = _isDark();
  auto* section = new QWidget;
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(styledLabel(_tr("modulesTitle"),
                                {14, QFont::Bold, dark ? AppTheme::slate200() : AppTheme::dialogTitle()},
                                "aboutModulesTitle"));
  QList<ModuleTileFrame*> tiles;
  int index = 0;
  for (const ModuleTile& m : kModules) {
    // Counted before use, so the names start at "aboutModule1".
    ++index;
    const QString name = QStringLiteral("aboutModule%1").arg(index);
    const QColor accent = m.accent();
    auto* icon = new QLabel;
    icon->setObjectName(name + QStringLiteral("Icon"));
    icon->setPixmap(Icons::pixmap(QLatin1String(m.icon), accent, 22));
    icon->setAlignment(Qt::AlignCenter);
    // A pixmap of 22 in a box of 38 leaves 8 around it. The size must be fixed, since
    // ModuleTileFrame counts the icon's height into the tile's, even while the icon is hidden.
    icon->setFixedSize(38, 38);
    AppTheme::setBox(icon, {AppTheme::tint(accent, 0.12), QColor(), 9});
    auto* title = new ClampedText(_tr(QLatin1String(m.title)), 2);
    title->setObjectName(name + QStringLiteral("Title"));
    AppTheme::setText(title, {0, QFont::Bold});
    auto* description = new ClampedText(_tr(QLatin1String(m.description)), 3);
    description->setObjectName(name + QStringLiteral("Desc"));
    QFont small = description->font();
    // Nine tenths of the inherited size, so 10 points become 9. The smaller line spacing also
    // enters the tile height, as ClampedText measures with its own font.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    description->setFont(small);
    QPalette pal = description->palette();
    // Set through the palette because ClampedText paints with WindowText.
    pal.setColor(QPalette::WindowText, dark ? AppTheme::slate400() : AppTheme::mutedText());
    description->setPalette(pal);
    auto* tile = new ModuleTileFrame(icon, title, description);
    tile->setObjectName(name);
    tile->setProperty("role", "moduleTile");
    tile->setProperty("dark", dark);
    tiles << tile;
  }
  // The grid becomes the parent of the tiles, which have had none until here.
  layout->addWidget(new ModuleGrid(tiles));
  return section;
}

QWidget* AboutView::_buildSpecRow(const QString& label, const QString& value) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 3, 0, 3);
  layout->setSpacing(12);
  QLabel* caption = styledLabel(label, {0, QFont::Normal, AppTheme::mutedText()});
  // The caption keeps its full width on one line, and the value wraps in what is left.
  caption->setWordWrap(false);
  layout->addWidget(caption, 0, Qt::AlignTop);
  QLabel* shown = styledLabel(value, {0, QFont::DemiBold});
  // Aligned to the top like the caption, so the caption stays level with the first line of a value
  // that wraps.
  shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
  layout->addWidget(shown, 1);
  return row;
}

QWidget* AboutView::_buildTechSpecsCard() {
  ShadowCard* c = toolCard("aboutTechSheet");
  QVBoxLayout* layout =
      headedCard(c, iconLabel("tune", AppTheme::primary(), 22), QStringLiteral("Ficha Técnica"),
                 "aboutTechSheetTitle", 12, AppTheme::text());
  layout->setSpacing(6);
  layout->addWidget(divider());
  layout->addWidget(_buildSpecRow(QStringLiteral("Desarrollador:"), QStringLiteral("Quorvel S.A.")));
  layout->addWidget(_buildSpecRow(QStringLiteral("Motor de BD:"), QStringLiteral("SQLite 3 (Local FFI)")));
  // QT_VERSION_STR is the version of the Qt headers at build time, which may differ from the
  // library loaded at run time.
  layout->addWidget(_buildSpecRow(QStringLiteral("Framework:"),
                                  QStringLiteral("Qt %1 Widgets").arg(QLatin1String(QT_VERSION_STR))));
  layout->addWidget(
      _buildSpecRow(QStringLiteral("Plataformas:"), QStringLiteral("macOS, Windows, Web, Móvil")));
  layout->addWidget(_buildSpecRow(QStringLiteral("Actualización:"), QStringLiteral("Septiembre 2026")));
  // Side by side the two cards can be given more height than their rows need; the stretch takes it
  // and keeps the rows at the top.
  layout->addStretch(1);
  return c;
}

QWidget* AboutView::_buildSupportCard() {
  ShadowCard* c = toolCard("aboutSupportCard");
  QVBoxLayout* layout =
      headedCard(c, iconLabel("support_agent", brandTeal(), 22), QStringLiteral("Soporte y Contacto"),
                 "aboutSupportCardTitle", 12, AppTheme::text());
  layout->setSpacing(6);
  layout->addWidget(divider());
  layout->addWidget(
      _buildSpecRow(QStringLiteral("Correo electrónico oficial:"), QLatin1String(kSupportEmail)));
  layout->addWidget(_buildSpecRow(QStringLiteral("Portal web corporativo:"), QLatin1String(kWebSite)));
  // Texts that may hold accents are read as UTF-8; QLatin1String is used for the plain ASCII
  // constants and would garble accented letters.
  layout->addWidget(_buildSpecRow(QStringLiteral("Horario de atención:"), QString::fromUtf8(kHours)));
  layout->addStretch(1);
  return c;
}

QWidget* AboutView::_buildActionButtons() {
  auto* row = new QWidget;
  row->setObjectName("aboutActions");
  auto* flow = new FlowLayout(row, 12, 10, Qt::AlignHCenter);
  // Makes a button and connects it to the member function passed as open. The lambda itself is
  // needed just during this call, while the connection lasts until a redraw deletes the button.
  const auto button = [this, flow](const char* name, const QString& icon, const QColor& iconColor,
                                   const QString& text, const char* variant, void (AboutView::*open)()) {
    auto* b = new QPushButton(Icons::icon(icon, iconColor), text);
    b->setObjectName(QLatin1String(name));
    b->setProperty("variant", QLatin1String(variant));
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, open);
    flow->addWidget(b);
  };
  button("aboutTermsButton", "description", AppTheme::primary(), QStringLiteral("Licencia y Términos"),
         "outline", &AboutView::_showTermsDialog);
  button("aboutChangelogButton", "history", AppTheme::primary(), QStringLiteral("Novedades de la Versión"),
         "outline", &AboutView::_showChangelogDialog);
  button("aboutContactButton", "email", Qt::white, QStringLiteral("Contactar a Soporte"), "teal",
         &AboutView::_showContactDialog);
  return row;
}

QWidget* AboutView::_buildFooter() {
  QLabel* footer = styledLabel(
      QStringLiteral("Diseñado y desarrollado con excelencia para la gestión zeruzeliaria profesional."),
      {9, QFont::Normal, AppTheme::mutedText()}, "aboutFooter");
  footer->setAlignment(Qt::AlignCenter);
  return footer;
}

// --- dialogs ---

void AboutView::_showContactDialog() {
  auto* dialog = new ToolDialog(this, "aboutContactDialog", "support_agent", brandTeal(),
                                QStringLiteral("Contacto con Soporte"));
  fitToWindow(dialog, this, 440);
  dialog->body()->addWidget(contactEntry("aboutContactEmail", "email", QLatin1String(kSupportEmail),
                                         QStringLiteral("Correo electrónico oficial")));
  dialog->body()->addWidget(contactEntry("aboutContactWeb", "language", QLatin1String(kWebSite),
                                         QStringLiteral("Portal web corporativo")));
  dialog->body()->addWidget(contactEntry("aboutContactHours", "schedule", QString::fromUtf8(kHours),
                                         QStringLiteral("Horario de atención")));
  dialog->body()->addWidget(toolLabel(
      QStringLiteral("Estamos disponibles para atender tus consultas técnicas y requerimientos de soporte."),
      "aboutContactNote"));
  dialog->addButton("aboutContactAccept", QStringLiteral("Aceptar"), "teal", QDialog::Accepted);
  // open returns at once and the dialog stays on the screen, so it has to live on the heap; a
  // local object would be destroyed at the end of this function.
  dialog->open();
}

void AboutView::_showChangelogDialog() {
  // The version is written out here and not taken from kVersion, so the title has to be changed
  // along with that constant.
  auto* dialog = new ToolDialog(this, "aboutChangelogDialog", "new_releases", brandTeal(),
                                QStringLiteral("Novedades de la Versión 1.0.0"));
  const bool desktop = ResponsiveContext::of(this).isDesktop();
  // On a desktop the dialog asks for 528, the 480 of the content column plus 48 around it.
  // Otherwise 0 leaves the minimum open and the content follows the viewport.
  fitToWindow(dialog, this, desktop ? 480 + 48 : 0);
  QScrollArea* scroll = dialogScroll("aboutChangelogScroll");
  auto* content = new QWidget;
  if (desktop) content->setFixedWidth(480);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(styledLabel(QStringLiteral("✨ Novedades recientes:"), {0, QFont::Bold}));
  // The bullets and accents are UTF-8 bytes, hence fromUtf8 for each line.
  for (const char* line : {"• Módulo de Copia de Seguridad y Restauración con respaldo SQLite.",
                           "• Normalización integral de Ciudades en Inmuebles y Clientes.",
                           "• Dashboard ejecutivo con resumen de facturas y cuotas vencidas.",
                           "• Nueva identidad visual vectorizada con el logotipo de zeloPRAX.",
                           "• Formularios de doble columna ergonómicos y responsivos."})
    layout->addWidget(toolLabel(QString::fromUtf8(line)));
  layout->addStretch();
  // Handed over after its layout is filled, since QScrollArea expects the layout to be in place
  // before setWidget.
  scroll->setWidget(content);
  // The height of wrapped labels depends on their width, so it is asked for at 480 and not taken
  // from the plain size hint.
  const int contentHeight =
      layout->hasHeightForWidth() ? layout->totalHeightForWidth(480) : content->sizeHint().height();
  // The area fits its content with 4 to spare, up to 320: a content of 200 gives 204, one of 400
  // gives 320 and scrolls.
  scroll->setFixedHeight(qMin(contentHeight + 4, 320));
  dialog->body()->addWidget(scroll);
  dialog->addButton("aboutChangelogAccept", QStringLiteral("Entendido"), "teal", QDialog::Accepted);
  dialog->open();
}

void AboutView::_showTermsDialog() {
  auto* dialog =
      new ToolDialog(this, "aboutTermsDialog", "gavel", brandTeal(), QStringLiteral("Licencia y Términos"));
  fitToWindow(dialog, this, 620);
  QScrollArea* scroll = dialogScroll("aboutTermsScroll");
  QLabel* text = toolLabel(QString::fromUtf8(kTermsText), "aboutTermsText");
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The margin at the right keeps the text clear of the scroll bar.
  text->setContentsMargins(0, 0, 8, 0);
  scroll->setWidget(text);
  // Follows the window between 200 and 420: a window 600 high gives 380, one of 900 gives 420 and
  // one of 300 gives 200.
  scroll->setMinimumHeight(qMin(420, qMax(200, window()->height() - 220)));
  dialog->body()->addWidget(scroll, 1);
  // Closes with Rejected, unlike the other two dialogs, as reading the terms confirms nothing;
  // none of the three results is read here.
  dialog->addButton("aboutTermsClose", QStringLiteral("Cerrar"), "teal", QDialog::Rejected);
  dialog->open();
}
