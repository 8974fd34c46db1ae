/*
 * Shows three cards built from the stored company profile and the current language. Drawing goes
 * through _redraw, which discards the old cards and builds new ones from loading_, empresa_ and
 * the language code, so a card's texts are never updated in place. A load sets loading_, redraws
 * to the busy page and redraws again once the result is in. An accepted company form starts
 * another load, while a language change only redraws. The helpers at the top give labels, icons
 * and buttons their common look, and the detail box arranges the profile's lines by its own width.
 */
#include "configuraciones/otras_configuraciones_view.h"

#include "configuraciones/empresa_form_dialog.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "widgets/app_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "utils/ui_future.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each language has to carry the same keys: compTitle heads the company card, compConfig names the
// button shown while there is no profile.
const AppLocalizations::KeyedTexts kTexts = {
    {"es", {{"compTitle", "Datos de la Empresa"}, {"compConfig", "Configurar Datos de la Empresa"}}},
    {"en", {{"compTitle", "Company Details"}, {"compConfig", "Configure Company Details"}}},
    {"pt", {{"compTitle", "Dados da Empresa"}, {"compConfig", "Configurar Dados da Empresa"}}},
};

// A wrapping plain-text label of one of the theme's text roles.
QLabel* label(const QString& text, const char* role = nullptr) {
  // A QLabel detects rich text by itself, so without PlainText a stored value such as "<b>Sur</b>"
  // would be shown as formatting instead of as typed. Without a role the property stays unset.
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (role) l->setProperty("role", role);
  return l;
}

QLabel* iconLabel(const QString& icon, const QColor& color, int size) {
  auto* l = new QLabel;
  l->setPixmap(Icons::pixmap(icon, color, size));
  // The fixed size keeps a layout from stretching the label beyond its pixmap.
  l->setFixedSize(size, size);
  return l;
}

QLabel* tintedIcon(const QString& icon, int size) {
  auto* l = new QLabel;
  l->setPixmap(Icons::pixmap(icon, AppTheme::primary(), size));
  l->setAlignment(Qt::AlignCenter);
  // Leaves 10 pixels around the icon on each side: size 26 gives a 46 by 46 square.
  l->setFixedSize(size + 20, size + 20);
  l->setProperty("role", "tintedIcon");
  return l;
}

QFrame* card(const QString& name) {
  auto* c = new QFrame;
  c->setObjectName(name);
  AppTheme::makeCard(c);
  return c;
}

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setProperty("role", "hairline");
  return line;
}

// The caller connects the click and adds the button to a layout, which gives it its parent.
QPushButton* slateButton(const QString& name, const QString& icon, const QString& text) {
  auto* b = new QPushButton(Icons::icon(icon, Qt::white), text);
  b->setObjectName(name);
  b->setProperty("variant", "raised");
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// One detail line: a small grey icon, the label in bold and the trimmed
// value, or "No especificado" when nothing is left.
QWidget* _buildInfoRow(const QString& name, const QString& icon, const QString& title, const QString& value) {
  auto* row = new QWidget;
  row->setObjectName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(iconLabel(icon, AppTheme::slate400(), 16), 0, Qt::AlignTop);
  layout->addWidget(label(title + QStringLiteral(": "), "infoLabel"), 0, Qt::AlignTop);
  const QString shown = value.trimmed();
  QLabel* v =
      shown.isEmpty() ? label(QStringLiteral("No especificado"), "infoMissing") : label(shown, "infoValue");
  // The value label is named after its row, so "infoCorreo" holds "infoCorreoValue".
  v->setObjectName(name + "Value");
  // The stretch gives the value the width left over by icon and title, in which a long text wraps.
  layout->addWidget(v, 1, Qt::AlignTop);
  return row;
}

// The light box with the profile's details: two columns from 600 logical
// pixels of its own width, one column below.
class EmpresaDetailBox : public QFrame {
 public:
  // Builds the rows once and then places them. The profile's texts are copied into labels, so the
  // reference need not outlive the constructor.
  explicit EmpresaDetailBox(const Empresa& e) {
    setObjectName("empresaDetails");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    direccion_ = _buildInfoRow("infoDireccion", "location_on", "Dirección", e.direccion);
    telefono_ = _buildInfoRow("infoTelefono", "phone", "Teléfono", e.telefono);
    ciudad_ = _buildInfoRow("infoCiudadPais", "location_city", "Ciudad / País", OtrasConfiguracionesView::ciudadPais(e));
    correo_ = _buildInfoRow("infoCorreo", "email", "Correo", e.email);
    // The only line that can be absent: with an empty activity rubro_ stays null and arrange
    // leaves it out. The other four rows appear even without a value.
    if (!e.actividad.isEmpty()) rubro_ = _buildInfoRow("infoRubro", "business_center", "Rubro", e.actividad);
    // The box has no real width yet, so it begins with one column; resizeEvent switches to two
    // when there is room.
    arrange(false);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    // At 600 there are two columns, at 599 one. The comparison with twoColumns_ rebuilds the
    // layout only when the width crosses that limit, not on each step of a resize.
    const bool two = width() >= 600;
    if (two != twoColumns_) arrange(two);
  }

 private:
  // The rows stay; only the layout that places them changes.
  void arrange(bool twoColumns) {
    twoColumns_ = twoColumns;
    // A widget accepts no new layout while it still has one, so the old one goes first. Deleting
    // it also deletes the nested column layouts but not the rows, which are children of this box.
    // On the first call layout() is null and the delete does nothing.
    delete layout();
    if (twoColumns) {
      auto* columns = new QHBoxLayout(this);
      columns->setContentsMargins(16, 14, 16, 14);
      columns->setSpacing(24);
      auto* left = new QVBoxLayout;
      auto* right = new QVBoxLayout;
      left->setSpacing(10);
      right->setSpacing(10);
      left->addWidget(direccion_);
      left->addWidget(telefono_);
      if (rubro_) left->addWidget(rubro_);
      // The stretches keep the rows at the top when the columns differ in length, as with three
      // rows on the left and two on the right.
      left->addStretch();
      right->addWidget(ciudad_);
      right->addWidget(correo_);
      right->addStretch();
      columns->addLayout(left, 1);
      columns->addLayout(right, 1);
    } else {
      auto* column = new QVBoxLayout(this);
      column->setContentsMargins(16, 14, 16, 14);
      column->setSpacing(8);
      // In one column the activity comes last, whereas in two columns it stands under the phone on
      // the left. A null rubro_ is skipped.
      for (QWidget* w : {direccion_, telefono_, ciudad_, correo_, rubro_})
        if (w) column->addWidget(w);
    }
  }

  QWidget* direccion_;
  QWidget* telefono_;
  QWidget* ciudad_;
  QWidget* correo_;
  QWidget* rubro_ = nullptr;
  bool twoColumns_ = false;
};

}  // namespace

// False before any profile was read, and also for a stored row whose name is empty or only blanks,
// so such a row still leads to the card that asks for the details.
bool OtrasConfiguracionesView::isConfigured(const std::optional<Empresa>& empresa) {
  return empresa && !empresa->nombre.trimmed().isEmpty();
}

// City "Quito" with country "Ecuador" gives "Quito, Ecuador", and without a country just "Quito".
// When both are empty the result is empty too, which the info row shows as "No especificado".
QString OtrasConfiguracionesView::ciudadPais(const Empresa& empresa) {
  return empresa.pais.isEmpty() ? empresa.ciudad : empresa.ciudad + QStringLiteral(", ") + empresa.pais;
}

// Creates the parts that stay for the life of the view: the header, and body_ with its busy page
// and its scrolling page. Cards are added to column_ later. body_ and column_ must exist before
// the first _redraw, which uses them unchecked.
OtrasConfiguracionesView::OtrasConfiguracionesView(QWidget* parent) : QWidget(parent) {
  setObjectName("otrasConfiguracionesView");
  // The cards below cast their shadow into the room around them: the
  // screen's margins are what is left of 24 once that room is taken.
  const QMargins room = AppTheme::cardShadowRoom();
  auto* root = new QVBoxLayout(this);
  // If the shadow needed 8 pixels on the left, this margin would be 16. The header and the cards'
  // layout each add the 8 back, so both begin 24 pixels from the edge. The spacing below works the
  // same way with the top of the cards.
  root->setContentsMargins(24 - room.left(), 20, 24 - room.right(), 20 - room.bottom());
  root->setSpacing(16 - room.top());

  auto* header = new QHBoxLayout;
  header->setContentsMargins(room.left(), 0, room.right(), 0);
  header->setSpacing(14);
  header->addWidget(tintedIcon("settings", 26));
  auto* headerTexts = new QVBoxLayout;
  headerTexts->setSpacing(2);
  auto* title = label(QStringLiteral("Otras Configuraciones"), "screenTitle");
  title->setObjectName("otrasConfigsTitle");
  headerTexts->addWidget(title);
  headerTexts->addWidget(
      label(QStringLiteral("Parámetros generales del sistema y datos corporativos"), "subtitle"));
  header->addLayout(headerTexts, 1);
  root->addLayout(header);

  body_ = new QStackedWidget;
  auto* loadingPage = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loadingPage);
  auto* spinner = new QProgressBar;
  spinner->setObjectName("otrasConfigsLoading");
  // An empty range from 0 to 0 makes the bar show a busy animation instead of a percentage.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(160);
  loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  // The order of the pages matters, since _redraw picks them by index: 0 while loading, 1 for the
  // cards.
  body_->addWidget(loadingPage);

  auto* scroll = new QScrollArea;
  scroll->setObjectName("otrasConfigsScroll");
  // Makes the column follow the width of the scroll area, on which the detail box depends to
  // choose between one and two columns.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* columnHost = new QWidget;
  columnHost->setObjectName("otrasConfigsColumn");
  column_ = new QVBoxLayout(columnHost);
  column_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(columnHost);
  body_->addWidget(scroll);
  root->addWidget(body_, 1);

  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &OtrasConfiguracionesView::_redraw);
  // The read starts from the event loop: a result that is already there
  // would otherwise arrive inside the constructor, before the view has a
  // window for its messages.
  _redraw();
  QTimer::singleShot(0, this, &OtrasConfiguracionesView::_loadEmpresaData);
}

QString OtrasConfiguracionesView::_tr(const QString& key) const {
  return AppLocalizations::of(this).lookup(kTexts, key);
}

// Reads the profile and redraws before and after. In both outcomes loading_ is cleared before the
// redraw, which would otherwise stay on the busy page, and loaded() comes last, so that a listener
// finds isLoading() false and the cards in place.
void OtrasConfiguracionesView::_loadEmpresaData() {
  loading_ = true;
  _redraw();
  ui::on(this, DatabaseHelper::instance().getEmpresa())
      .then([this](const std::optional<Empresa>& empresa) {
        empresa_ = empresa;
        loading_ = false;
        _redraw();
        emit loaded();
      })
      .onFailed([this](const std::exception& error) {
        // empresa_ is left alone on a failure: if a reload fails, the cards show the profile from
        // the last good read.
        loading_ = false;
        _redraw();
        MessageBar::show(this, QStringLiteral("Error al cargar los datos de la empresa: ") + QString::fromUtf8(error.what()),
                         MessageBar::Failure);
        emit loaded();
      });
}

// Opens the form with the profile as last read, or with none. open() returns at once, so the
// result comes through finished, and only an accepted form causes a new read.
void OtrasConfiguracionesView::_openEmpresaDialog() {
  auto* dialog = new EmpresaFormDialog(this, empresa_);
  connect(dialog, &QDialog::finished, this, [this](int result) {
    if (result == QDialog::Accepted) _loadEmpresaData();
  });
  dialog->open();
}

void OtrasConfiguracionesView::_redraw() {
  body_->setCurrentIndex(loading_ ? 0 : 1);
  // The former content may hold the chip whose click led here: it goes
  // from the layout at once and is deleted once that click is over.
  if (content_) {
    // removeWidget leaves the content a visible child of the column's host. Without hide() the old
    // cards could show through the new ones until the deferred deletion.
    content_->hide();
    column_->removeWidget(content_);
    content_->deleteLater();
  }
  // Cleared before the early return, because during a load there is no content and the next redraw
  // must not touch a widget already due for deletion.
  content_ = nullptr;
  if (loading_) return;
  content_ = new QWidget;
  auto* layout = new QVBoxLayout(content_);
  // Room for the cards' shadows on every side.
  layout->setContentsMargins(AppTheme::cardShadowRoom());
  layout->setSpacing(16);
  layout->addWidget(_buildLanguageCard());
  layout->addWidget(_buildEmpresaCard());
  layout->addWidget(_buildInformationCard());
  layout->addStretch();
  column_->addWidget(content_);
}

// Builds the language chips with the current one checked. A click sets the locale; when
// LocaleProvider reports the change, _redraw builds this card again with its texts and checked
// chip in line with the new code.
QWidget* OtrasConfiguracionesView::_buildLanguageCard() {
  const AppLocalizations& l = AppLocalizations::of(this);
  QFrame* c = card("languageCard");
  auto* layout = new QVBoxLayout(c);
  layout->setContentsMargins(20, 18, 20, 18);
  layout->setSpacing(12);

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  head->addWidget(iconLabel("translate", AppTheme::primary(), 26), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = label(l.pick("Idioma del Sistema", "System Language", "Idioma do Sistema"), "sectionTitle");
  title->setObjectName("languageCardTitle");
  auto* subtitle = label(
      l.pick("Selecciona el idioma de la interfaz y comprobantes",
             "Select the interface and document language", "Selecione o idioma da interface e documentos"),
      "subtitle");
  subtitle->setObjectName("languageCardSubtitle");
  texts->addWidget(title);
  texts->addWidget(subtitle);
  head->addLayout(texts, 1);
  layout->addLayout(head);
  layout->addWidget(divider());

  auto* chips = new QWidget;
  auto* flow = new FlowLayout(chips, 10, 10);
  const QString current = LocaleProvider::instance().code();
  const QList<QPair<QString, QString>> languages = {
      {QStringLiteral("es"), QStringLiteral("🇪🇸 Español")},
      {QStringLiteral("en"), QStringLiteral("🇺🇸 English")},
      {QStringLiteral("pt"), QStringLiteral("🇧🇷 Português")},
  };
  for (const auto& [code, text] : languages) {
    auto* chip = new QPushButton(text);
    chip->setObjectName(QStringLiteral("languageChip_") + code);
    chip->setCheckable(true);
    // A checkable button toggles itself when clicked, so its state is set here from the provider's
    // code and not carried over from earlier chips.
    chip->setChecked(code == current);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("variant", "languageChip");
    chip->setProperty("selected", code == current);
    // A tap on any chip, the selected one too, sets the language.
    connect(chip, &QPushButton::clicked, this, [code = code] { LocaleProvider::instance().setLocale(code); });
    flow->addWidget(chip);
  }
  layout->addWidget(chips);
  return c;
}

// Has two shapes, chosen by isConfigured: the profile with a button to modify it, or a notice with
// a button to configure it. Both buttons open the same dialog.
QWidget* OtrasConfiguracionesView::_buildEmpresaCard() {
  QFrame* c = card("empresaCard");
  auto* layout = new QVBoxLayout(c);
  layout->setContentsMargins(20, 18, 20, 18);
  layout->setSpacing(12);

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  head->addWidget(iconLabel("business", AppTheme::primary(), 26), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = label(_tr("compTitle"), "sectionTitle");
  title->setObjectName("empresaCardTitle");
  texts->addWidget(title);
  texts->addWidget(label(
      QStringLiteral("Información corporativa para encabezados de comprobantes y reportes"), "subtitle"));
  head->addLayout(texts, 1);
  auto* badge = label(QStringLiteral("Mono-empresa"), "badge");
  // label() turns wrapping on; it is turned off here so that the badge stays on one line beside
  // the title, which takes the spare width.
  badge->setWordWrap(false);
  head->addWidget(badge, 0, Qt::AlignTop);
  layout->addLayout(head);
  layout->addWidget(divider());

  if (isConfigured(empresa_)) {
    // isConfigured is false for an empty optional, so there is a value to dereference in this
    // branch.
    const Empresa& e = *empresa_;
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    auto* nombre = label(e.nombre, "companyName");
    nombre->setObjectName("empresaNombre");
    names->addWidget(nombre);
    // Without a tax id the whole line is left out, icon included.
    if (!e.ruc.isEmpty()) {
      auto* rucRow = new QHBoxLayout;
      rucRow->setSpacing(6);
      rucRow->addWidget(iconLabel("badge", AppTheme::slate500(), 16));
      auto* ruc = label(QStringLiteral("ID Fiscal: ") + e.ruc, "companyId");
      ruc->setObjectName("empresaRuc");
      rucRow->addWidget(ruc, 1);
      names->addLayout(rucRow);
    }
    top->addLayout(names, 1);
    QPushButton* modify = slateButton("empresaModifyButton", "edit", QStringLiteral("Modificar Datos"));
    connect(modify, &QPushButton::clicked, this, &OtrasConfiguracionesView::_openEmpresaDialog);
    top->addWidget(modify, 0, Qt::AlignTop);
    layout->addLayout(top);
    layout->addWidget(new EmpresaDetailBox(e));
  } else {
    auto* empty = new QVBoxLayout;
    empty->setSpacing(10);
    empty->setContentsMargins(0, 8, 0, 8);
    empty->addWidget(iconLabel("add_business", AppTheme::slate400(), 56), 0, Qt::AlignHCenter);
    auto* notYet = label(QStringLiteral("Aún no se han configurado los datos de la empresa"), "infoLabel");
    notYet->setObjectName("empresaNotConfigured");
    notYet->setAlignment(Qt::AlignCenter);
    empty->addWidget(notYet);
    auto* hint =
        label(QStringLiteral("Configura el nombre, ID fiscal, dirección, teléfono y correo para generar los "
                             "encabezados oficiales."),
              "subtitle");
    hint->setAlignment(Qt::AlignCenter);
    empty->addWidget(hint);
    QPushButton* configure = slateButton("empresaConfigureButton", "add", _tr("compConfig"));
    connect(configure, &QPushButton::clicked, this, &OtrasConfiguracionesView::_openEmpresaDialog);
    empty->addWidget(configure, 0, Qt::AlignHCenter);
    layout->addLayout(empty);
  }
  return c;
}

// Fixed text that depends on neither the profile nor the language.
QWidget* OtrasConfiguracionesView::_buildInformationCard() {
  auto* box = new QFrame;
  box->setObjectName("informationCard");
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->setSpacing(12);
  layout->addWidget(iconLabel("info", AppTheme::infoBoxIcon(), 22), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(label(QStringLiteral("Encabezados Dinámicos de Comprobantes"), "infoBoxTitle"));
  texts->addWidget(
      label(QStringLiteral("Los datos configurados arriba se vincularán automáticamente al generador de PDF "
                           "de facturas, recibos de cuotas, contratos de operaciones y reportes para mostrar "
                           "el membrete de tu empresa."),
            "infoBoxText"));
  layout->addLayout(texts, 1);
  return box;
}
