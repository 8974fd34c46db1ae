/*
 * Shows one property on a single scrolling page, with its data, features, photographs and owners
 * in separate cards. The constructor builds the title bar and a body of two pages, then starts
 * _loadOverviewData, which runs three queries in turn and keeps their rows in members. redraw
 * reads those members together with loading_ and either shows the loading page or builds the
 * content page anew, so the state has to be set before it is called. Success and failure both end
 * with the loaded signal. A click on a photograph's tile goes back to the dialog, which opens the
 * viewer.
 */
#include "inmuebles/property_overview_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "inmuebles/photo_thumbnails.h"
#include "inmuebles/property_ficha_pdf_generator.h"
#include "inmuebles/property_format.h"
#include "inmuebles/property_photo_viewer.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/painted_table/column_fitter.h"
#include "widgets/painted_table/table_views.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/reference_list/reference_list_delegates.h"
#include "widgets/responsive_layout.h"

namespace {

const QColor kAmber = AppTheme::coverStar();

QString _tr(const QString& key) {
  // Built on the first call and kept for later ones. The three languages carry the same keys, so a
  // new text has to be added to each.
  static const AppLocalizations::KeyedTexts kTexts = {
      {"es",
       {{"title", "Visión General del Inmueble"},
        {"propData", "Datos del Inmueble"},
        {"features", "Características"},
        {"photos", "Fotos del Inmueble"},
        {"owners", "Propietarios"},
        {"descLabel", "Descripción:"},
        {"typeLabel", "Tipo:"},
        {"statusLabel", "Estado:"},
        {"addrLabel", "Dirección:"},
        {"cityLabel", "Ciudad:"},
        {"supTLabel", "Superficie T:"},
        {"supCLabel", "Superficie C:"},
        {"saleValLabel", "Valor Venta:"},
        {"noFeatures", "No hay características asociadas a esta propiedad."},
        {"noPhotos", "Sin fotos aún."},
        {"noOwners", "No hay propietarios asociados a esta propiedad."}}},
      {"en",
       {{"title", "Property Overview"},
        {"propData", "Property Data"},
        {"features", "Features"},
        {"photos", "Property Photos"},
        {"owners", "Owners"},
        {"descLabel", "Description:"},
        {"typeLabel", "Type:"},
        {"statusLabel", "Status:"},
        {"addrLabel", "Address:"},
        {"cityLabel", "City:"},
        {"supTLabel", "Total Area:"},
        {"supCLabel", "Built Area:"},
        {"saleValLabel", "Sale Value:"},
        {"noFeatures", "No features associated with this property."},
        {"noPhotos", "No photos yet."},
        {"noOwners", "No owners associated with this property."}}},
      {"pt",
       {{"title", "Visão Geral do Imóvel"},
        {"propData", "Dados do Imóvel"},
        {"features", "Características"},
        {"photos", "Fotos do Imóvel"},
        {"owners", "Proprietários"},
        {"descLabel", "Descrição:"},
        {"typeLabel", "Tipo:"},
        {"statusLabel", "Status:"},
        {"addrLabel", "Endereço:"},
        {"cityLabel", "Cidade:"},
        {"supTLabel", "Área Total:"},
        {"supCLabel", "Área Construída:"},
        {"saleValLabel", "Valor de Venda:"},
        {"noFeatures", "Nenhuma característica associada a este imóvel."},
        {"noPhotos", "Sem fotos ainda."},
        {"noOwners", "Nenhum proprietário associado a este imóvel."}}},
  };
  return AppLocalizations::of().lookup(kTexts, key);
}

QString textOr(const QVariantMap& row, const char* key, const QString& fallback) {
  const QVariant v = row.value(QLatin1String(key));
  // An absent column and a null one both give the fallback; a stored empty text is not null and is
  // returned empty.
  return v.isNull() || !v.isValid() ? fallback : v.toString();
}

QLabel* badge(const QString& text, QWidget* parent, const char* name = nullptr) {
  auto* b = new QLabel(text, parent);
  if (name) b->setObjectName(QLatin1String(name));
  b->setProperty("role", "countBadge");
  return b;
}

// A white card with a header line (icon, title, optional badge) over its body.
QFrame* card(QWidget* parent, const char* name, const QString& icon, const QString& title, QLabel* count,
             QVBoxLayout** body) {
  // The caller gets the card's column back through `body`, with the header already in it, and adds
  // its content underneath.
  auto* frame = new QFrame(parent);
  frame->setObjectName(QLatin1String(name));
  AppTheme::makeCard(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(16, 14, 16, 16);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* iconLabel = new QLabel(frame);
  iconLabel->setPixmap(Icons::pixmap(icon, AppTheme::primary(), 22));
  auto* titleLabel = new QLabel(title, frame);
  titleLabel->setProperty("role", "cardTitle");
  header->addWidget(iconLabel);
  header->addWidget(titleLabel);
  if (count) {
    // The badge was created before this frame, with the dialog as its parent. Moving it here makes
    // it part of the card, so it is deleted with the page when redraw replaces that.
    count->setParent(frame);
    header->addWidget(count);
  }
  header->addStretch(1);
  column->addLayout(header);
  *body = column;
  return frame;
}

QTableWidget* linkTable(QWidget* parent, const char* name, const QStringList& headings,
                        const QList<QStringList>& rows) {
  auto* t = new QTableWidget(int(rows.size()), int(headings.size()), parent);
  t->setObjectName(QLatin1String(name));
  ptable::elideHeadings(t);
  t->setHorizontalHeaderLabels(headings);
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  t->setFocusPolicy(Qt::NoFocus);
  t->setShowGrid(false);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Rows are expected to have as many texts as there are headings, as the two-text rows of both
  // callers do.
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) t->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  // The description or name gives way; the quantity or document keeps its width.
  ptable::keepFitted(t, ptable::textColumn(0));
  // As high as its rows: the page scrolls, not the table.
  int h = t->horizontalHeader()->sizeHint().height() + 4;
  // Adds up the actual row heights: a heading of 30 and three rows of 30 give 30 + 4 + 90 = 124.
  for (int r = 0; r < t->rowCount(); ++r) h += t->rowHeight(r);
  t->setFixedHeight(h + (t->horizontalScrollBar()->isVisible() ? t->horizontalScrollBar()->height() : 0));
  return t;
}

// One photograph of the strip: cropped to fill, the cover framed in amber
// with its badge, a zoom icon at the bottom right; a click opens the viewer.
class StripTile : public QWidget {
 public:
  StripTile(PropertyOverviewDialog* dialog, const PropertyImage& image, QWidget* parent)
      : QWidget(parent), dialog_(dialog), image_(image) {
    setObjectName(QStringLiteral("stripTile"));
    setFixedSize(210, 155);
    setCursor(Qt::PointingHandCursor);
    // Loading is asynchronous: the tile can be painted before there is a picture, and update
    // repaints it once the image arrives. loaded_ tells a picture still on its way from one that
    // came back null, and only the latter counts as broken.
    ui::on(this, photo_thumbnails::load(image.imagePath, 480)).then([this](const QImage& img) {
      picture_ = img;
      loaded_ = true;
      update();
    });
  }
  bool isBroken() const { return loaded_ && picture_.isNull(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) dialog_->_viewPhotoFullscreen(image_);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool cover = image_.isCover == 1;
    // The inset of 1.5 is half the widest pen: a 3 pixel line is centred on its path, so without
    // the inset the cover's frame would be cut off at the tile's edge.
    const QRectF outer = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    photo_thumbnails::paintCropped(&p, outer, picture_, loaded_ && picture_.isNull(), 10);
    // The frame goes over the picture, with the same rectangle and radius of 10, so it covers the
    // picture's edge.
    p.setPen(cover ? QPen(kAmber, 3) : QPen(QColor(0xCF, 0xD8, 0xDC), 1));
    p.drawRoundedRect(outer, 10, 10);
    if (cover) photo_thumbnails::paintCoverBadge(&p, QPointF(8, 8));
    // In a tile of 210 by 155 the circle starts at (176, 121) and ends at (202, 147). That leaves
    // 8 pixels to the right and bottom edges, the same gap the cover badge has at the top left.
    const QRectF zoom(width() - 34, height() - 34, 26, 26);
    QPainterPath circle;
    circle.addEllipse(zoom);
    p.fillPath(circle, QColor(0, 0, 0, 120));
    reflist::paintIcon(&p, zoom.toRect(), QStringLiteral("zoom_in"), Qt::white, 18);
  }

 private:
  PropertyOverviewDialog* dialog_;
  PropertyImage image_;
  QImage picture_;
  bool loaded_ = false;
};

}  // namespace

PropertyOverviewDialog::PropertyOverviewDialog(QWidget* parent, const Property& property)
    : ModalDialog(parent, ClosesOnOutsideClick), property_(property) {
  setObjectName(QStringLiteral("propertyOverview"));
  setWindowTitle(_tr("title"));
  // Without outer margins the coloured title bar reaches the dialog's edges; the cards get their
  // own margin from the page that redraw builds.
  if (QLayout* outer = layout()) outer->setContentsMargins(0, 0, 0, 0);
  setFaceColour(AppTheme::background());

  // Title bar in the brand colour.
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("overviewBar"));
  bar->setAttribute(Qt::WA_StyledBackground);
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(18, 10, 10, 10);
  auto* title = new QLabel(_tr("title"), bar);
  title->setProperty("role", "barTitle");
  auto* print = new QToolButton(bar);
  print->setObjectName(QStringLiteral("overviewPrint"));
  print->setIcon(Icons::icon(QStringLiteral("print"), AppTheme::onPrimary()));
  print->setIconSize(QSize(22, 22));
  print->setAutoRaise(true);
  print->setToolTip(QStringLiteral("Imprimir / Exportar PDF"));
  connect(print, &QToolButton::clicked, this,
          [this] { PropertyFichaPdfGenerator::showPreview(this, property_); });
  auto* close = new QToolButton(bar);
  close->setObjectName(QStringLiteral("overviewClose"));
  close->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::onPrimary()));
  close->setIconSize(QSize(22, 22));
  close->setAutoRaise(true);
  close->setToolTip(QStringLiteral("Cerrar"));
  connect(close, &QToolButton::clicked, this, &ModalDialog::reject);
  bl->addWidget(title, 1);
  bl->addWidget(print);
  bl->addWidget(close);
  contentLayout()->setSpacing(0);
  contentLayout()->addWidget(bar);

  body_ = new QStackedWidget(this);
  loadingPage_ = reflist::loadingPage(body_);
  loadingPage_->setObjectName(QStringLiteral("overviewLoading"));
  body_->addWidget(loadingPage_);
  scroll_ = new QScrollArea(body_);
  scroll_->setObjectName(QStringLiteral("overviewBody"));
  // Lets the page follow the viewport's width, so the cards stretch and long values wrap when the
  // dialog is resized.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  body_->addWidget(scroll_);
  contentLayout()->addWidget(body_, 1);

  // At most 960 wide and 90 % of the window's height, keeping 28 and 22 (on
  // desktop-class windows; 8 and 10 otherwise) from the window's edges.
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  const int side = rc.isDesktop() ? 28 : 8;
  const int vertical = rc.isDesktop() ? 22 : 10;
  // A desktop-class window of 1920 by 1080 gives min(960, 1864) = 960 by min(972, 1036) = 972. One
  // of 360 by 640 outside that class gives 344 by min(576, 620) = 576. The floor of 300 applies to
  // the margin calculation, so the 90 % limit can still make the height smaller.
  resize(std::min(960, std::max(300, rc.screenWidth() - 2 * side)),
         std::min(int(rc.screenHeight() * 0.9), std::max(300, rc.screenHeight() - 2 * vertical)));

  // Has to come last: it calls redraw at once, which switches the pages of body_.
  _loadOverviewData();
}

void PropertyOverviewDialog::_loadOverviewData() {
  // Set before redraw, which would otherwise build the page from the rows held so far.
  loading_ = true;
  redraw();
  const qint64 key = property_.idIn.value_or(0);
  // The queries run one after the other. Each step stores its rows and returns the future of the
  // next query, and unwrap flattens the resulting future of a future, so the following step
  // receives rows. `key` is captured by value because these steps run after this function has
  // returned.
  ui::on(this, DatabaseHelper::instance().getPropertyPropertyFeaturesByPropertyId(key))
      .then([this, key](const db::Rows& features) {
        features_ = features;
        return DatabaseHelper::instance().getPropertyPropertyOwnersByPropertyId(key);
      })
      .unwrap()
      .then([this, key](const db::Rows& owners) {
        owners_ = owners;
        return DatabaseHelper::instance().getPropertyImages(key);
      })
      .unwrap()
      .then([this](const QList<PropertyImage>& photos) {
        photos_ = photos;
        // Cleared before redraw, or the loading page would stay. The signal follows the redraw, so
        // a listener finds the cards in place.
        loading_ = false;
        redraw();
        emit loaded();
      })
      .onFailed([this](const std::exception& e) {
        // An exception in any of the steps arrives here and the remaining ones are skipped. The
        // lists are cleared together: if the photo query fails, the features and owners already
        // stored go too, and the page shows the property's data with the empty texts instead of a
        // partial result.
        features_.clear();
        owners_.clear();
        photos_.clear();
        loading_ = false;
        redraw();
        MessageBar::show(this,
                         QStringLiteral("Error al cargar la visión general: ") + QString::fromUtf8(e.what()));
        // Sent here as well, so code waiting for the load to end is also released after a failure.
        emit loaded();
      });
}

QWidget* PropertyOverviewDialog::dataCard() {
  QVBoxLayout* body = nullptr;
  QFrame* frame = card(this, "dataCard", QStringLiteral("home"), _tr("propData"), nullptr, &body);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(6);
  const Property& p = property_;
  // Each entry is a label, its value and whether the value is set in strong type. A property
  // without a key gets an empty ID value.
  QList<std::tuple<QString, QString, bool>> lines{
      {QStringLiteral("ID:"), p.idIn ? QString::number(*p.idIn) : QString(), false},
      {_tr("descLabel"), p.descripcionIn, true},
      {_tr("typeLabel"), p.tipoIn, false},
      {_tr("statusLabel"), p.estadoIn, false},
      {_tr("addrLabel"), p.direccionIn, false},
      {_tr("cityLabel"), p.ciudadIn, false},
      {_tr("supTLabel"), property_format::area(p.superficiet, 2) + QStringLiteral(" m²"), false},
      {_tr("supCLabel"), property_format::area(p.superficiec, 2) + QStringLiteral(" m²"), false},
  };
  // Appended after the eight fixed lines, so leaving it out does not shift the numbered object
  // names: the ID is dataValue_0 and the sale value, when above zero, dataValue_8.
  if (p.valorven > 0) lines.append({_tr("saleValLabel"), property_format::money(p.valorven, p.moneda), true});
  for (int i = 0; i < lines.size(); ++i) {
    const auto& [label, value, bold] = lines.at(i);
    auto* l = new QLabel(label, frame);
    l->setFixedWidth(120);
    l->setProperty("role", "mutedText");
    auto* v = new QLabel(value, frame);
    v->setObjectName(QStringLiteral("dataValue_%1").arg(i));
    // QLabel would otherwise detect markup by itself and format a description containing "<b>"
    // instead of showing it as typed.
    v->setTextFormat(Qt::PlainText);
    v->setWordWrap(true);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) v->setProperty("role", "strongText");
    // Keeps the label level with the first line of a value that wraps.
    grid->addWidget(l, i, 0, Qt::AlignTop);
    grid->addWidget(v, i, 1);
  }
  grid->setColumnStretch(1, 1);
  body->addLayout(grid);
  // Takes up the spare height when the features card beside this one is taller, so the lines stay
  // together at the top.
  body->addStretch(1);
  return frame;
}

QWidget* PropertyOverviewDialog::featuresCard() {
  QVBoxLayout* body = nullptr;
  // With no features there is no badge, and card leaves out a null one.
  QLabel* count =
      features_.isEmpty() ? nullptr : badge(QString::number(features_.size()), this, "featureCountBadge");
  QFrame* frame = card(this, "featuresCard", QStringLiteral("star"), _tr("features"), count, &body);
  if (features_.isEmpty()) {
    auto* none = new QLabel(_tr("noFeatures"), frame);
    none->setWordWrap(true);
    none->setProperty("role", "mutedText");
    body->addWidget(none);
  } else {
    QList<QStringList> rows;
    // A missing description becomes N/A. A missing or non-numeric quantity becomes 0, which is
    // what toLongLong returns when it cannot convert.
    for (const QVariantMap& f : features_)
      rows << QStringList{textOr(f, "featureDescription", QStringLiteral("N/A")),
                          QString::number(f.value("quantity").toLongLong())};
    body->addWidget(
        linkTable(frame, "featuresTable", {QStringLiteral("Descripción"), QStringLiteral("Cantidad")}, rows));
  }
  body->addStretch(1);
  return frame;
}

QWidget* PropertyOverviewDialog::photosCard() {
  QVBoxLayout* body = nullptr;
  const qsizetype n = photos_.size();
  // One photograph reads "1 foto", three read "3 fotos", and none leaves the badge out.
  QLabel* count =
      n == 0 ? nullptr
             : badge(QString::number(n) + (n == 1 ? QStringLiteral(" foto") : QStringLiteral(" fotos")), this,
                     "photoCountBadge");
  QFrame* frame = card(this, "photosCard", QStringLiteral("photo_library"), _tr("photos"), count, &body);
  if (photos_.isEmpty()) {
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(frame);
    icon->setPixmap(Icons::pixmap(QStringLiteral("no_photography"), AppTheme::lineIcon(), 28));
    auto* none = new QLabel(_tr("noPhotos"), frame);
    none->setProperty("role", "mutedText");
    row->addWidget(icon);
    row->addWidget(none, 1);
    body->addLayout(row);
    return frame;
  }
  auto* strip = new QScrollArea(frame);
  strip->setObjectName(QStringLiteral("photoStrip"));
  strip->setFrameShape(QFrame::NoFrame);
  // 155 is the height fixed in StripTile and has to follow it; the other 16 pixels leave room
  // beneath the tiles for the horizontal scroll bar.
  strip->setFixedHeight(155 + 16);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* tiles = new QWidget;
  auto* tl = new QHBoxLayout(tiles);
  tl->setContentsMargins(0, 0, 0, 0);
  tl->setSpacing(12);
  // The tile gets the dialog separately from its parent `tiles`, because a click calls a method of
  // the dialog.
  for (const PropertyImage& img : photos_) tl->addWidget(new StripTile(this, img, tiles));
  tl->addStretch(1);
  // The strip is not set to resize its widget, so it takes the size from the layout's hint at this
  // call; the tiles have to be in the layout by now. It also takes ownership of `tiles`, which was
  // created without a parent.
  strip->setWidget(tiles);
  body->addWidget(strip);
  return frame;
}

QWidget* PropertyOverviewDialog::ownersCard() {
  QVBoxLayout* body = nullptr;
  QFrame* frame = card(this, "ownersCard", QStringLiteral("person"), _tr("owners"), nullptr, &body);
  if (owners_.isEmpty()) {
    auto* none = new QLabel(_tr("noOwners"), frame);
    none->setProperty("role", "mutedText");
    body->addWidget(none);
    return frame;
  }
  QList<QStringList> rows;
  // An owner lacking a name or document still gets a row, with N/A in the gap.
  for (const QVariantMap& o : owners_)
    rows << QStringList{textOr(o, "ownerName", QStringLiteral("N/A")),
                        textOr(o, "ownerDocument", QStringLiteral("N/A"))};
  body->addWidget(
      linkTable(frame, "ownersTable", {QStringLiteral("Nombre"), QStringLiteral("Documento")}, rows));
  return frame;
}

void PropertyOverviewDialog::redraw() {
  // During a reload the former page stays in the scroll area, hidden behind the loading page.
  if (loading_) {
    body_->setCurrentWidget(loadingPage_);
    return;
  }
  // The page is built whole each time, not updated in place. Its cards, tables and tiles are
  // deleted with it, so no pointer to them may be kept across a redraw.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  // Data and features side by side, as high as the taller one; stacked on
  // mobile-class windows.
  auto* pair = new QBoxLayout(ResponsiveContext::of(this).isMobile() ? QBoxLayout::TopToBottom
                                                                     : QBoxLayout::LeftToRight);
  pair->setSpacing(16);
  pair->addWidget(dataCard(), 1);
  pair->addWidget(featuresCard(), 1);
  // Until this call the pair belongs to no widget and its two cards are still children of the
  // dialog; adding it here makes them children of `page`, so they are deleted along with it.
  column->addLayout(pair);
  column->addWidget(photosCard());
  column->addWidget(ownersCard());
  column->addStretch(1);
  scroll_->setWidget(page);  // the former page goes with it
  body_->setCurrentWidget(scroll_);
}

void PropertyOverviewDialog::_viewPhotoFullscreen(const PropertyImage& image) {
  // The viewer's header repeats the strip's marking: an amber star for the cover, a white photo
  // icon for the others. Its text is the property's description, not the photograph's caption.
  const bool cover = image.isCover == 1;
  PhotoViewerDialog::Look look;
  look.size = QSize(820, 620);
  look.headerIcon = cover ? QStringLiteral("star") : QStringLiteral("photo");
  look.headerIconColor = cover ? kAmber : QColor(Qt::white);
  look.headerText = property_.descripcionIn;
  (new PhotoViewerDialog(this, image.imagePath, look))->open();
}
