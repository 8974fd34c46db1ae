/*
 * Builds the home page's side menu from a fixed table of categories and entries, and turns a click
 * on an entry into a TabRequest for the opener given to the constructor. The order of the table
 * gives the category indexes that heads_, arrows_, bands_ and _expandedIndex share. The
 * constructor creates the widgets first; then _retranslate fills in texts, and _showState sets the
 * entry icons, the selection mark and the open band. A click does not move the mark itself: that
 * happens when setSelectedTabId is called with the new id.
 */
#include "app_drawer.h"

#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "login_screen.h"
#include "my_app.h"
#include "view_registry.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/zelo_prax_logo.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The table keeps UTF-8 literals and text() picks one at each call, so after a language change
// callers ask again instead of rebuilding the table.
struct Words {
  const char* es;
  const char* en;
  const char* pt;
  QString text() const {
    return AppLocalizations::of().pick(QString::fromUtf8(es), QString::fromUtf8(en), QString::fromUtf8(pt));
  }
};

// The id is the key for the tab, for the button in items_ and for createView. It must be unique
// over all categories: findEntry stops at the first match, and items_ holds one button per id.
struct Entry {
  const char* id;
  Words title;
  Words appBarTitle;
  const char* icon;
};

struct Category {
  Words name;
  const char* icon;
  QList<Entry> entries;
};

// Kept out of categories() because it sits in no collapsible section. Its title goes into the
// TabRequest, while its button shows a fixed text.
const Entry kDashboard = {"dashboard",
                          {"Panel de Control", "Dashboard", "Painel de Controle"},
                          {"Gestión de Clientes e Inmuebles", "Client & Property Management",
                           "Gestão de Clientes e Imóveis"},
                          "dashboard"};

// The list is built at the first call and never changes afterwards, so the pointers findEntry
// returns into it stay valid.
const QList<Category>& categories() {
  static const QList<Category> list = {
      {{"Clientes", "Clients", "Clientes"},
       "people",
       {{"clientes", {"Ver Clientes", "View Clients", "Ver Clientes"},
         {"Listado de Clientes", "Client List", "Lista de Clientes"}, "groups"},
        {"facturas", {"Facturas", "Invoices", "Faturas"},
         {"Facturas de Clientes", "Client Invoices", "Faturas de Clientes"}, "receipt_long"}}},
      {{"Inmuebles", "Properties", "Imóveis"},
       "apartment",
       {{"inmuebles", {"Ver Inmuebles", "View Properties", "Ver Imóveis"},
         {"Listado de Inmuebles", "Property List", "Lista de Imóveis"}, "holiday_village"},
        {"propietarios", {"Propietarios", "Owners", "Proprietários"},
         {"Listado de Propietarios", "Owner List", "Lista de Proprietários"}, "person_pin_circle"},
        {"estados", {"Estados", "Statuses", "Status"},
         {"Listado de Estados de Propiedad", "Property Statuses", "Lista de Status de Imóveis"}, "checklist"},
        {"caracteristicas", {"Características", "Features", "Características"},
         {"Listado de Características de Propiedad", "Property Features", "Lista de Características de Imóveis"},
         "star_half"},
        {"tipos", {"Tipos", "Types", "Tipos"},
         {"Listado de Tipos de Propiedad", "Property Types", "Lista de Tipos de Imóveis"}, "category"},
        {"ciudades", {"Ciudades", "Cities", "Cidades"}, {"Ciudades", "Cities", "Cidades"}, "location_city"}}},
      {{"Operaciones", "Operations", "Operações"},
       "real_estate_agent",
       {{"operaciones", {"Ver Operaciones", "View Operations", "Ver Operações"},
         {"Listado de Operaciones", "Operation List", "Lista de Operações"}, "real_estate_agent"},
        {"conceptos", {"Conceptos", "Concepts", "Conceitos"},
         {"Concepto de Operaciones", "Operation Concepts", "Conceito de Operações"}, "interests"},
        {"monedas", {"Monedas", "Currencies", "Moedas"},
         {"Monedas para Operaciones", "Operation Currencies", "Moedas para Operações"}, "monetization_on"}}},
      {{"Configuración", "Settings", "Configurações"},
       "settings",
       {{"usuarios", {"Lista de Usuarios", "User List", "Lista de Usuários"},
         {"Listado de Usuarios", "User List", "Lista de Usuários"}, "person_add"},
        {"otras_configs", {"Otras Configs", "Other Configs", "Outras Configs"},
         {"Otras Configuraciones", "Other Settings", "Outras Configurações"}, "settings_applications"}}},
      {{"Otras Herramientas", "Other Tools", "Outras Ferramentas"},
       "handyman",
       {{"backup", {"Backup", "Backup", "Backup"},
         {"Copia de Seguridad y Restauración", "Backup and Restore", "Cópia de Segurança e Restauração"}, "backup"},
        {"acerca_de", {"Acerca de zeloPRAX", "About zeloPRAX", "Sobre o zeloPRAX"},
         {"Acerca de zeloPRAX", "About zeloPRAX", "Sobre o zeloPRAX"}, "info"}}},
  };
  return list;
}

// Gives null for an unknown id. _retranslate and _showState use the result unchecked, which holds
// because the keys of items_ come from this same table.
const Entry* findEntry(const QString& id) {
  if (id == QLatin1String(kDashboard.id)) return &kDashboard;
  for (const Category& c : categories())
    for (const Entry& e : c.entries)
      if (id == QLatin1String(e.id)) return &e;
  return nullptr;
}

// The header band: the primary colour shading into #37474F.
class DrawerHeader : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, AppTheme::primary());
    g.setColorAt(1, AppTheme::drawerShade());
    p.fillRect(rect(), g);
  }
};

}  // namespace

// The texts are picked during the call, so a request keeps the language of that moment. An unknown
// id gives a request with an empty id and no content.
TabRequest AppDrawer::requestFor(const QString& id) {
  const Entry* e = findEntry(id);
  if (!e) return {};
  TabRequest r{QLatin1String(e->id), e->title.text(), e->appBarTitle.text(), QLatin1String(e->icon), {}};
  // The dashboard request carries no factory, so an opener must test content before calling it: an
  // empty std::function throws. The id is captured by value because the factory may run after this
  // call has returned.
  if (id != QLatin1String("dashboard")) r.content = [id] { return createView(id); };
  return r;
}

// The result is a position in categories(): "tipos" gives 1 and "backup" gives 4. "dashboard"
// gives -1, just like an unknown id.
int AppDrawer::categoryOf(const QString& id) {
  for (int i = 0; i < categories().size(); ++i)
    for (const Entry& e : categories()[i].entries)
      if (id == QLatin1String(e.id)) return i;
  return -1;
}

// The starting selection is stored here and marked by _showState, but opens no category:
// _expandedIndex stays -1 until a header is clicked or setSelectedTabId gets a different id.
AppDrawer::AppDrawer(OpenTabFn onItemSelected, const QString& selectedTabId, QWidget* parent)
    : QFrame(parent), onItemSelected_(std::move(onItemSelected)), selectedTabId_(selectedTabId) {
  setObjectName("appDrawer");
  setAttribute(Qt::WA_StyledBackground);
  setFixedWidth(kWidth);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* header = new DrawerHeader(this);
  header->setObjectName("drawerHeader");
  auto* hl = new QVBoxLayout(header);
  hl->setContentsMargins(12, 20, 12, 18);
  logo_ = new ZeloPraxLogo({46, true, 18, true, QString()}, header);
  hl->addWidget(logo_, 0, Qt::AlignCenter);
  root->addWidget(header);

  // Built once: a choice or a category toggle changes the entries in place,
  // so the list keeps where it was scrolled to.
  // Made without a parent: a scroll area made under a styled window works out
  // its scroll bars' look at once, before it carries its style class.
  scroll_ = new QScrollArea;
  scroll_->setObjectName("drawerScroll");
  scroll_->setProperty("surface", "dark");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  entries_ = new QWidget;
  entries_->setObjectName("drawerEntries");
  auto* list = new QVBoxLayout(entries_);
  list->setContentsMargins(0, 8, 0, 8);
  list->setSpacing(0);
  _buildDashboardButton(list);
  // Must run in index order: each call appends to heads_, arrows_ and bands_, which _showState
  // later reads by that index.
  for (int i = 0; i < categories().size(); ++i) _buildAccordionCategory(list, i);
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  list->addStretch(1);
  scroll_->setWidget(entries_);
  root->addWidget(scroll_, 1);
  root->addWidget(_buildUserFooter());

  // Comes after the footer is built, because it also sets the text of signOut_.
  _retranslate();
  _showState();
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &AppDrawer::_retranslate);
}

void AppDrawer::_retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  logo_->setSubtitle(l.pick("Gestión Vodizevudore", "Real Estate Management", "Gestão Imobiliária"));
  for (auto it = items_.cbegin(); it != items_.cend(); ++it)
    if (it.key() != QLatin1String("dashboard")) it.value()->setText(findEntry(it.key())->title.text());
  for (int i = 0; i < heads_.size(); ++i) heads_[i]->setText(categories()[i].name.text());
  signOut_->setText(l.pick("Cerrar Sesión", "Sign Out", "Sair"));
}

// Derives the look from selectedTabId_ and _expandedIndex, so callers change those first. Going
// over all entries and headers also clears the previous mark, with no need to remember where it
// was.
void AppDrawer::_showState() {
  for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
    const bool selected = it.key() == selectedTabId_;
    QPushButton* b = it.value();
    AppTheme::setStyleClass(b, "selected", selected);
    b->setIcon(Icons::icon(QLatin1String(findEntry(it.key())->icon),
                           selected ? AppTheme::onPrimary() : AppTheme::onPrimaryMuted()));
  }
  for (int i = 0; i < heads_.size(); ++i) {
    const bool open = i == _expandedIndex;
    AppTheme::setStyleClass(heads_[i], "expanded", open);
    // The arrow: up while open, down while closed.
    arrows_[i]->setPixmap(Icons::pixmap(open ? "keyboard_arrow_up" : "keyboard_arrow_down", Qt::white, 20));
    bands_[i]->setVisible(open);
  }
}

void AppDrawer::_buildDashboardButton(QVBoxLayout* into) {
  auto* b = _buildDrawerItem(QStringLiteral("dashboard"), false);
  b->setText(QStringLiteral("Dashboard"));  // the same in every language
  b->setObjectName("drawer_dashboard");
  into->addWidget(b);
}

// The button starts without text or icon; _retranslate and _showState reach it through items_.
QPushButton* AppDrawer::_buildDrawerItem(const QString& id, bool nested) {
  auto* b = new QPushButton(entries_);
  b->setObjectName(QStringLiteral("drawer_item_") + id);
  b->setProperty("role", "drawerEntry");
  b->setProperty("nested", nested);
  b->setCursor(Qt::PointingHandCursor);
  b->setIconSize(QSize(20, 20));
  // The request is made at the click, not here, so it carries the language then in force.
  connect(b, &QPushButton::clicked, this, [this, id] {
    if (onItemSelected_) onItemSelected_(requestFor(id));
  });
  items_.insert(id, b);
  return b;
}

void AppDrawer::_buildAccordionCategory(QVBoxLayout* into, int index) {
  const Category& c = categories()[index];
  auto* head = new QPushButton(entries_);
  head->setObjectName(QStringLiteral("drawer_category_%1").arg(index));
  head->setCursor(Qt::PointingHandCursor);
  head->setIcon(Icons::icon(QLatin1String(c.icon), Qt::white));
  head->setIconSize(QSize(20, 20));
  head->setLayoutDirection(Qt::LeftToRight);
  head->setProperty("role", "drawerEntry");
  // The button's own icon shows the category, so the arrow is a label placed at the right end by a
  // layout inside the button. A plain label lets mouse presses through, so a click on the arrow
  // toggles the category too.
  auto* arrow = new QLabel(head);
  arrow->setObjectName(head->objectName() + "_arrow");
  auto* hl = new QHBoxLayout(head);
  hl->setContentsMargins(0, 0, 12, 0);
  hl->addStretch(1);
  hl->addWidget(arrow);
  connect(head, &QPushButton::clicked, this, [this, index] { _toggleCategory(index); });
  into->addWidget(head);

  auto* band = new QFrame(entries_);
  band->setObjectName(QStringLiteral("drawer_category_%1_entries").arg(index));
  band->setAttribute(Qt::WA_StyledBackground);
  band->setProperty("role", "drawerBand");
  auto* bl = new QVBoxLayout(band);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->setSpacing(0);
  for (const Entry& e : c.entries) bl->addWidget(_buildDrawerItem(QLatin1String(e.id), true));
  into->addWidget(band);
  heads_ << head;
  arrows_ << arrow;
  bands_ << band;
}

// Reads currentUser once, while the drawer is built; a later change of user does not reach these
// labels.
QWidget* AppDrawer::_buildUserFooter() {
  auto* footer = new QFrame(this);
  footer->setObjectName("drawerFooter");
  footer->setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(footer);
  column->setContentsMargins(14, 12, 14, 14);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  auto* avatar = new QLabel(footer);
  avatar->setObjectName("drawerAvatar");
  avatar->setFixedSize(40, 40);
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setPixmap(Icons::pixmap("person", AppTheme::primary(), 24));
  row->addWidget(avatar);
  auto* names = new QVBoxLayout;
  names->setSpacing(0);
  const QString description = currentUser ? currentUser->descripcionUsu : QStringLiteral("Administrador");
  const QString code = QStringLiteral("@") + (currentUser ? currentUser->codigoUsu : QStringLiteral("admin"));
  auto* name = new QLabel(footer);
  name->setObjectName("drawerUserName");
  name->setTextFormat(Qt::PlainText);
  name->ensurePolished();  // the theme's weight, for the elision below
  // The limit is 260 - 100 = 160. The side margins (14 + 14), the avatar (40) and the row spacing
  // (10) take 78 of the 260 and leave 182, so the cut text fits with 22 to spare.
  name->setText(QFontMetrics(name->font()).elidedText(description, Qt::ElideRight, kWidth - 100));
  name->setToolTip(description);
  auto* codeLabel = new QLabel(footer);
  codeLabel->setObjectName("drawerUserCode");
  codeLabel->setTextFormat(Qt::PlainText);
  codeLabel->ensurePolished();
  codeLabel->setText(QFontMetrics(codeLabel->font()).elidedText(code, Qt::ElideRight, kWidth - 100));
  names->addWidget(name);
  names->addWidget(codeLabel);
  row->addLayout(names, 1);
  column->addLayout(row);
  signOut_ = new QPushButton(Icons::icon("logout", Qt::white), QString(), footer);
  signOut_->setObjectName("signOutButton");
  signOut_->setCursor(Qt::PointingHandCursor);
  connect(signOut_, &QPushButton::clicked, this, &AppDrawer::_signOut);
  column->addWidget(signOut_);
  return footer;
}

// With category 2 open, a click on 2 gives -1 and closes it, while a click on 3 closes 2 and opens
// 3.
void AppDrawer::_toggleCategory(int index) {
  _expandedIndex = index == _expandedIndex ? -1 : index;
  _showState();
}

// A repeated id returns early, so a category the user has closed is not forced open again for the
// tab already shown.
void AppDrawer::setSelectedTabId(const QString& id) {
  if (id == selectedTabId_) return;
  selectedTabId_ = id;
  _autoExpandTileForTab(id);
  _showState();
}

// Never closes without opening another: an id outside the categories, such as "dashboard", leaves
// the open one as it is. It does not redraw, so the caller must run _showState afterwards.
void AppDrawer::_autoExpandTileForTab(const QString& id) {
  const int index = categoryOf(id);
  if (index >= 0 && index != _expandedIndex) _expandedIndex = index;
}

// The user is cleared before the login screen is created, so that screen is built with no current
// user. If MyApp::of gives null, the user is still cleared but the screen is not replaced.
void AppDrawer::_signOut() {
  currentUser.reset();
  if (MyApp* app = MyApp::of(this)) app->replaceScreen(new LoginScreen(app));
}
