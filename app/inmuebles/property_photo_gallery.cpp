/*
 * Shows a property's photographs as a grid of tiles and lets the user add, view and delete them
 * and choose the cover. photos_ is the list everything is drawn from: an operation changes it and
 * then calls redraw(), which builds all tiles anew. For a property with an id each change goes to
 * the store first and to the list once the store has answered; without an id the changes stay in
 * the list and the copied files are tracked as pending. Operations that wait for an answer run one
 * at a time under busy_, and finishOperation() has to end each of them, or the buttons stay
 * disabled.
 */
#include "inmuebles/property_photo_gallery.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "inmuebles/photo_thumbnails.h"
#include "inmuebles/property_image_picker.h"
#include "inmuebles/property_photo_viewer.h"
#include "l10n/app_localizations.h"
#include "utils/number_format.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/reference_list/reference_list_delegates.h"

namespace {

const QColor kAmber = AppTheme::coverStar();
// The side asked of the thumbnail loader. The cache is keyed by path alone, so one image serves a
// tile at every column count and resizing the grid loads nothing again.
constexpr int kThumbnailSide = 640;

// The tab's three-language texts; a language or key it lacks gives Spanish.
QString _tr(const QString& key) {
  static const AppLocalizations::KeyedTexts kTexts = {
      {"es",
       {{"noPhotos", "No hay fotos cargadas aún"},
        {"noPhotosSub",
         "Puedes tomar fotos con la cámara o seleccionarlas desde tus archivos para mostrarlas en el "
         "catálogo."},
        {"takePhoto", "Tomar Foto"},
        {"select", "Seleccionar"}}},
      {"en",
       {{"noPhotos", "No photos uploaded yet"},
        {"noPhotosSub",
         "You can take photos with the camera or select them from your files to display in the catalog."},
        {"takePhoto", "Take Photo"},
        {"select", "Select"}}},
      {"pt",
       {{"noPhotos", "Nenhuma foto enviada ainda"},
        {"noPhotosSub",
         "Você pode tirar fotos com a câmera ou selecioná-las de seus arquivos para mostrar no catálogo."},
        {"takePhoto", "Tirar Foto"},
        {"select", "Selecionar"}}},
  };
  return AppLocalizations::of().lookup(kTexts, key);
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Makes one of the icon buttons that lie on a photograph. The default colour for the disabled
// state is white at alpha 90 of 255, about a third opaque, so that it looks faded on the dark
// shade.
QToolButton* tileButton(QWidget* parent, const char* name, const QString& icon, const QColor& color,
                        const QString& tooltip, const QColor& disabled = QColor(255, 255, 255, 90)) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setIcon(Icons::icon(icon, color, disabled));
  b->setIconSize(QSize(22, 22));
  b->setAutoRaise(true);
  b->setToolTip(tooltip);
  b->setCursor(Qt::PointingHandCursor);
  b->setProperty("role", "photoAction");
  return b;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& icon, const QString& text,
                       bool outlined) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(36);
  const QColor fg = outlined ? AppTheme::primary() : AppTheme::onPrimary();
  b->setIcon(Icons::icon(icon, fg));
  b->setProperty("variant", outlined ? "outline" : "raised");
  return b;
}

}  // namespace

// ---------------------------------------------------------------- tile

class PhotoTile : public QWidget {
 public:
  // The index captured by the buttons is the tile's place in photos_. It stays right because each
  // change of the list is followed by a redraw() that replaces the tiles; code that alters photos_
  // without redrawing would leave buttons acting on the wrong photograph.
  PhotoTile(PropertyPhotoGallery* gallery, int index, const PropertyImage& image, QWidget* parent)
      : QWidget(parent), gallery_(gallery), image_(image) {
    setObjectName(QStringLiteral("photoTile"));
    setCursor(Qt::PointingHandCursor);
    const bool cover = image.isCover == 1;
    // The cover's star stays a filled amber star while it is disabled.
    cover_ = tileButton(
        this, "coverButton", cover ? QStringLiteral("star") : QStringLiteral("star_border"),
        cover ? kAmber : QColor(Qt::white),
        cover ? QStringLiteral("Es la foto de portada") : QStringLiteral("Establecer como portada"),
        cover ? kAmber : QColor(255, 255, 255, 90));
    view_ = tileButton(this, "viewButton", QStringLiteral("zoom_in"), Qt::white,
                       QStringLiteral("Ver foto completa"));
    // The destructive action in the theme's red on a light disc: it reads as
    // live over any photograph (a pale red on the dark shade looked disabled).
    QColor faded = AppTheme::danger();
    faded.setAlpha(90);
    delete_ = tileButton(this, "deletePhotoButton", QStringLiteral("delete"), AppTheme::danger(),
                         QStringLiteral("Eliminar foto"), faded);
    delete_->setProperty("role", "photoDelete");
    QObject::connect(cover_, &QToolButton::clicked, gallery,
                     [gallery, index] { gallery->_makeCoverPhoto(index); });
    QObject::connect(view_, &QToolButton::clicked, gallery,
                     [gallery, image] { gallery->_viewPhotoFullscreen(image); });
    QObject::connect(delete_, &QToolButton::clicked, gallery,
                     [gallery, index] { gallery->_deletePhoto(index); });
  }

  // The view button is left out on purpose of the rule: looking at a photograph changes nothing,
  // so it stays available while an operation runs.
  void setActionsEnabled(bool enabled) {
    cover_->setEnabled(enabled && image_.isCover != 1);  // the cover's star stays disabled
    delete_->setEnabled(enabled);
  }
  const PropertyImage& image() const { return image_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The buttons are 30 square and end 4 above the lower edge, inside the 56 high shade that
    // paintEvent draws. On a tile 200 wide they start at x = 6, 85 and 164.
    const int y = height() - 34;
    const int w = 30;
    cover_->setGeometry(6, y, w, w);
    view_->setGeometry(width() / 2 - w / 2, y, w, w);
    delete_->setGeometry(width() - w - 6, y, w, w);
  }

  // A click on the photograph itself opens the viewer. The position is tested because a release is
  // delivered to the widget that was pressed, even after the pointer has been dragged off it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      gallery_->_viewPhotoFullscreen(image_);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool cover = image_.isCover == 1;
    // Drawn 1 inside the widget, so that the 2 wide cover border, which is centred on this
    // outline, is not cut at the edge.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    bool broken = false;
    // Painting is what starts the loading of a thumbnail. A null image with broken false means
    // that it is still on its way, and the tile is updated when it arrives.
    const QImage thumb = gallery_->thumbnail(image_.imagePath, &broken);
    photo_thumbnails::paintCropped(&p, outer, thumb, broken, 10);
    QPainterPath clip;
    clip.addRoundedRect(outer, 10, 10);
    // The clip keeps the shade inside the rounded corners. It is undone before the border is
    // drawn, as it would cut off the outer half of the pen.
    p.save();
    p.setClipPath(clip);
    // The buttons' gradient, darker downwards.
    QLinearGradient shade(0, height() - 56, 0, height());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(QRectF(0, height() - 56, width(), 56), shade);
    p.restore();

    p.setPen(cover ? QPen(kAmber, 2)
                   : QPen(QColor(AppTheme::primary().red(), AppTheme::primary().green(),
                                 AppTheme::primary().blue(), 120),
                          1));
    p.drawRoundedRect(outer, 10, 10);

    if (cover) photo_thumbnails::paintCoverBadge(&p, QPointF(8, 8));
  }

 private:
  PropertyPhotoGallery* gallery_;
  PropertyImage image_;
  QToolButton* cover_;
  QToolButton* view_;
  QToolButton* delete_;
};

// ---------------------------------------------------------------- grid

// Lays its tiles out in 2, 3 or 4 columns by its width, 12 apart, each 0.85
// times as wide as high; as high as its rows need.
class PhotoGrid : public QWidget {
 public:
  using QWidget::QWidget;

  // The limits belong to the wider layout: 449 gives 2 columns, 450 and 699 give 3, and 700 gives
  // 4.
  static int columnsFor(int width) { return width < 450 ? 2 : (width < 700 ? 3 : 4); }

  // Replaces all tiles and owns the new ones; pointers obtained earlier from tiles() are invalid
  // after this call.
  void setTiles(const QList<PhotoTile*>& tiles) {
    qDeleteAll(tiles_);
    tiles_ = tiles;
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    for (PhotoTile* t : tiles_) t->show();
    relayout();
  }
  const QList<PhotoTile*>& tiles() const { return tiles_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // Without this case no rows would give -1 gap, a height of -12.
    if (tiles_.isEmpty()) return 0;
    const int columns = columnsFor(width);
    // Rounds up, so a last row that is not full counts as a row. Seven tiles at width 600: 3
    // columns, (7 + 2) / 3 = 3 rows, tiles 192 wide and 225 high, in all 3 * 225 + 2 * 12 = 699.
    const int rows = int((tiles_.size() + columns - 1) / columns);
    return rows * tileHeight(width, columns) + (rows - 1) * kGap;
  }
  QSize sizeHint() const override { return QSize(600, heightForWidth(600)); }

 protected:
  void resizeEvent(QResizeEvent*) override { relayout(); }

 private:
  static constexpr int kGap = 12;
  static int tileWidth(int width, int columns) {
    // The gaps are taken off before dividing: (600 - 2 * 12) / 3 = 192. The floor of 40 keeps the
    // size positive while the grid is still very narrow, as it can be before its first layout.
    return std::max(40, (width - (columns - 1) * kGap) / columns);
  }
  static int tileHeight(int width, int columns) { return int(tileWidth(width, columns) / 0.85); }

  // Places tile i in column i % columns and row i / columns. With 3 columns of 192 by 225, tile 4
  // lands in column 1 of row 1, at x = 204 and y = 237.
  void relayout() {
    const int columns = columnsFor(width());
    const int w = tileWidth(width(), columns);
    const int h = tileHeight(width(), columns);
    for (int i = 0; i < tiles_.size(); ++i)
      tiles_[i]->setGeometry((i % columns) * (w + kGap), (i / columns) * (h + kGap), w, h);
    // The scroll area fits the grid to its viewport but respects the minimum height, which is how
    // rows below the viewport become reachable by scrolling.
    const int needed = heightForWidth(width());
    if (minimumHeight() != needed) setMinimumHeight(needed);
  }

  QList<PhotoTile*> tiles_;
};

// ---------------------------------------------------------------- gallery

PropertyPhotoGallery::PropertyPhotoGallery(const std::optional<qint64>& idIn, QWidget* parent)
    : QWidget(parent), idIn_(idIn) {
  setObjectName(QStringLiteral("photoGallery"));
  // Has to precede redraw(), which uses the widgets made here. The stored photographs are not read
  // in the constructor; that takes a separate call of _loadPropertyImages().
  buildUi();
  redraw();
}

// Builds a stack of three pages, of which redraw() shows one: loading, empty or grid. The empty
// page has its own pair of add buttons, wired to the same two slots as the top row, so a button
// added to either place also belongs in the list in updateEnabled().
void PropertyPhotoGallery::buildUi() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 12, 4, 4);
  root->setSpacing(12);

  topRow_ = new QWidget(this);
  auto* top = new QHBoxLayout(topRow_);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(10);
  take_ = addButton(topRow_, "takePhotoButton", QStringLiteral("camera_alt"), QStringLiteral("Tomar Foto"),
                    false);
  upload_ = addButton(topRow_, "uploadPhotosButton", QStringLiteral("add_photo_alternate"),
                      QStringLiteral("Subir Fotos"), false);
  count_ = new QLabel(topRow_);
  count_->setObjectName(QStringLiteral("photoCount"));
  count_->setProperty("role", "photoCount");
  top->addWidget(take_);
  top->addWidget(upload_);
  top->addStretch(1);
  top->addWidget(count_);
  root->addWidget(topRow_);
  connect(take_, &QPushButton::clicked, this, &PropertyPhotoGallery::_takePhoto);
  connect(upload_, &QPushButton::clicked, this, &PropertyPhotoGallery::_uploadPhotos);

  body_ = new QStackedWidget(this);
  loadingPage_ = reflist::loadingPage(body_);
  loadingPage_->setObjectName(QStringLiteral("galleryLoading"));
  body_->addWidget(loadingPage_);

  emptyPage_ = new QWidget(body_);
  emptyPage_->setObjectName(QStringLiteral("galleryEmpty"));
  auto* el = new QVBoxLayout(emptyPage_);
  el->setContentsMargins(48, 0, 48, 0);
  el->setSpacing(10);
  el->addStretch(1);
  auto* circle = new QLabel(emptyPage_);
  circle->setFixedSize(88, 88);
  circle->setAlignment(Qt::AlignCenter);
  circle->setPixmap(Icons::pixmap(QStringLiteral("add_a_photo"), AppTheme::primary(), 40));
  AppTheme::setBox(circle, {AppTheme::chipFill(), QColor(), 44});
  el->addWidget(circle, 0, Qt::AlignHCenter);
  auto* title = new QLabel(_tr(QStringLiteral("noPhotos")), emptyPage_);
  title->setObjectName(QStringLiteral("galleryEmptyTitle"));
  title->setProperty("role", "stateTitle");
  el->addWidget(title, 0, Qt::AlignHCenter);
  auto* sub = new QLabel(_tr(QStringLiteral("noPhotosSub")), emptyPage_);
  sub->setWordWrap(true);
  sub->setAlignment(Qt::AlignCenter);
  sub->setProperty("role", "mutedText");
  el->addWidget(sub);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch(1);
  emptyTake_ =
      addButton(emptyPage_, "emptyTakePhotoButton", QStringLiteral("camera_alt"), _tr("takePhoto"), true);
  emptySelect_ =
      addButton(emptyPage_, "emptySelectButton", QStringLiteral("photo_library"), _tr("select"), true);
  buttons->addWidget(emptyTake_);
  buttons->addWidget(emptySelect_);
  buttons->addStretch(1);
  el->addLayout(buttons);
  el->addStretch(2);
  connect(emptyTake_, &QPushButton::clicked, this, &PropertyPhotoGallery::_takePhoto);
  connect(emptySelect_, &QPushButton::clicked, this, &PropertyPhotoGallery::_uploadPhotos);
  body_->addWidget(emptyPage_);

  auto* scroll = new QScrollArea(body_);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the grid take the viewport's width, from which it works out its columns; horizontal
  // scrolling is therefore never needed.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Created without a parent, since setWidget() below takes ownership of it.
  grid_ = new PhotoGrid;
  grid_->setObjectName(QStringLiteral("photoGrid"));
  scroll->setWidget(grid_);
  gridPage_ = scroll;
  body_->addWidget(gridPage_);
  root->addWidget(body_, 1);
}

QList<QWidget*> PropertyPhotoGallery::tiles() const {
  QList<QWidget*> out;
  for (PhotoTile* t : grid_->tiles()) out << t;
  return out;
}

// Brings the whole widget in line with photos_ and loading_. It emits photosChanged each time,
// also when the number is the same as before, so receivers should not take the signal as proof of
// a change.
void PropertyPhotoGallery::redraw() {
  topRow_->setVisible(!loading_);
  const qsizetype n = photos_.size();
  count_->setVisible(n > 0);
  count_->setText(QString::number(n) + (n == 1 ? QStringLiteral(" foto") : QStringLiteral(" fotos")));
  QList<PhotoTile*> tiles;
  for (int i = 0; i < photos_.size(); ++i) tiles << new PhotoTile(this, i, photos_.at(i), grid_);
  grid_->setTiles(tiles);
  body_->setCurrentWidget(loading_ ? loadingPage_ : (n == 0 ? emptyPage_ : gridPage_));
  // After setTiles(), because new tiles start with their buttons enabled and would ignore a
  // running operation or a lock.
  updateEnabled();
  emit photosChanged(int(n));
}

// Three separate reasons can block changes: an operation of the gallery, a lock set from outside,
// and a list not yet loaded. The controls come back only when none of them holds.
void PropertyPhotoGallery::updateEnabled() {
  const bool free = !busy_ && !locked_ && !loading_;
  for (QPushButton* b : {take_, upload_, emptyTake_, emptySelect_}) b->setEnabled(free);
  for (PhotoTile* t : grid_->tiles()) t->setActionsEnabled(free);
}

void PropertyPhotoGallery::setBusy(bool busy) {
  // busyChanged reports transitions only; a repeated value is dropped here.
  if (busy_ == busy) return;
  busy_ = busy;
  updateEnabled();
  emit busyChanged(busy);
}

// Independent of busy_: locking stops new operations from starting but does not interrupt one that
// is already running, and unlocking does not end it.
void PropertyPhotoGallery::setLocked(bool locked) {
  locked_ = locked;
  updateEnabled();
}

void PropertyPhotoGallery::finishOperation() {
  // Busy is cleared first, so receivers of operationFinished find the gallery free and can start
  // the next operation at once.
  setBusy(false);
  emit operationFinished();
}

// Returns the cached image, or a null one after starting its load. A load that answered with a
// null image is cached as well and reported through `broken`, so such a file is not read again at
// every repaint.
QImage PropertyPhotoGallery::thumbnail(const QString& path, bool* broken) {
  *broken = false;
  auto it = thumbnails_.constFind(path);
  if (it != thumbnails_.constEnd()) {
    *broken = it->isNull();
    return *it;
  }
  // A tile can be painted many times before its image arrives; the mark keeps each path to one
  // load at a time.
  if (!thumbnailLoading_.value(path)) {
    thumbnailLoading_.insert(path, true);
    ui::on(this, photo_thumbnails::load(path, kThumbnailSide)).then([this, path](const QImage& image) {
      thumbnailLoading_.remove(path);
      thumbnails_.insert(path, image);
      // The tiles are looked up when the answer comes and matched by path, because a redraw() in
      // between may have replaced the one that asked.
      for (PhotoTile* t : grid_->tiles())
        if (t->image().imagePath == path) t->update();
    });
  }
  return {};
}

// ---------------------------------------------------------------- loading

void PropertyPhotoGallery::_loadPropertyImages() {
  // Returns without any signal, so a caller must not wait for operationFinished when the property
  // has no id.
  if (!idIn_) return;  // a new property starts with no photograph
  // loading_ hides the top row and turns away uploads and camera photographs until the list is
  // known. busy_ is not used here, which is why operationFinished is emitted directly below and
  // not through finishOperation().
  loading_ = true;
  redraw();
  ui::on(this, DatabaseHelper::instance().getPropertyImages(*idIn_))
      .then([this](const QList<PropertyImage>& images) {
        photos_ = images;
        loading_ = false;
        redraw();
        emit operationFinished();
      })
      .onFailed([this](const std::exception& e) {
        // The tab stays in its loading state: adding to a list that did not
        // load could give the property a second cover.
        MessageBar::show(this, QStringLiteral("Error al cargar las fotos: ") + errorText(e),
                         MessageBar::Failure);
        emit operationFinished();
      });
}

// ---------------------------------------------------------------- adding

void PropertyPhotoGallery::_uploadPhotos() {
  if (busy_ || locked_ || loading_) return;
  // Set before the chooser opens, so that a second click cannot start another flow; it is cleared
  // by the callback given to uploadFlow().
  setBusy(true);
  uploadFlow([this] { finishOperation(); });
}

// Tries the gallery pick first and falls back to the file chooser when the pick fails, is
// cancelled or a photograph cannot be added. It expects busy_ to be set already and leaves
// clearing it to `finished`, which its paths lead to.
void PropertyPhotoGallery::uploadFlow(std::function<void()> finished) {
  ui::on(this, image_picker::pickGalleryImages())
      .then([this, finished](const QStringList& paths) {
        if (paths.isEmpty()) {
          fileChooserStep(finished);  // cancelled: the file chooser
          return;
        }
        // Photographs added before the error stay. With three paths of which the second fails, the
        // first is in the list, the third is not tried, and the file chooser opens after the
        // message.
        addSequence(paths, 0, [this, finished](const QString& error) {
          if (error.isEmpty()) {
            finished();
            return;
          }
          MessageBar::show(this, QStringLiteral("Error al seleccionar imágenes: ") + error,
                           MessageBar::Failure);
          fileChooserStep(finished);
        });
      })
      .onFailed([this, finished](const std::exception&) { fileChooserStep(finished); });
}

// The last resort of uploadFlow(): a failure here is shown and ends the operation, with no further
// fallback.
void PropertyPhotoGallery::fileChooserStep(std::function<void()> finished) {
  auto failed = [this, finished](const QString& error) {
    MessageBar::show(this, QStringLiteral("Error al seleccionar imágenes: ") + error, MessageBar::Failure);
    finished();
  };
  ui::on(this, image_picker::chooseImageFiles())
      .then([this, finished, failed](const QStringList& entries) {
        QStringList paths;
        for (const QString& entry : entries) {
          const QString path = photo_files::localPathOf(entry);
          if (!path.isEmpty()) paths << path;  // addresses of other schemes are skipped
        }
        // A cancelled chooser needs no case of its own: with no paths addSequence() reports
        // success at once and `finished` runs without a message.
        addSequence(paths, 0, [finished, failed](const QString& error) {
          if (error.isEmpty())
            finished();
          else
            failed(error);
        });
      })
      .onFailed([failed](const std::exception& e) { failed(errorText(e)); });
}

// Adds the photographs strictly one after another, each started from the callback of the one
// before. _addSingleImage() looks at photos_ to decide on the cover, so adding several at once to
// an empty list would mark each of them as the cover. An empty text passed to `done` means
// success; the first error ends the sequence.
void PropertyPhotoGallery::addSequence(QStringList paths, int index, Done done) {
  if (index >= paths.size()) {
    done(QString());
    return;
  }
  _addSingleImage(paths.at(index), [this, paths, index, done](const QString& error) {
    if (!error.isEmpty()) {
      done(error);
      return;
    }
    addSequence(paths, index + 1, done);
  });
}

// Copies the file and appends its photograph to photos_, then calls `done`. Without a property id
// the entry keeps no id of its own and its copy is registered as pending; with one, the entry
// appears only after its row has been stored.
void PropertyPhotoGallery::_addSingleImage(const QString& path, Done done) {
  PropertyImage image;
  image.propertyId = idIn_.value_or(0);
  image.caption = QString();
  image.isCover = photos_.isEmpty() ? 1 : 0;  // the first photograph of an empty list is the cover
  const bool pending = !idIn_;
  QFuture<QString> copied = copies_.copy(path, photo_files::prefixFor(idIn_), pending);
  if (pending) {
    ui::on(this, copied)
        .then([this, image, done](const QString& copy) mutable {
          image.imagePath = copy;
          image.createdAt = formatDateTime(QDateTime::currentDateTime());
          photos_.append(image);
          redraw();
          done(QString());
        })
        .onFailed([done](const std::exception& e) { done(errorText(e)); });
    return;
  }
  // A saved property: the copy and its row go together, also when the form
  // closes meanwhile; a row that cannot be stored takes its copy with it.
  QFuture<PropertyImage> stored =
      ui::offThread(copied)
          .then([image](const QString& copy) mutable {
            // This step captures the image but not `this`, because it may run when the gallery no
            // longer exists.
            image.imagePath = copy;
            image.createdAt = formatDateTime(QDateTime::currentDateTime());
            // The insert is itself a future, so the step yields a future inside a future, which
            // unwrap() below flattens. copyWith(id) gives the entry the id of its row, which later
            // cover changes and deletions use to address it.
            return ui::offThread(DatabaseHelper::instance().insertPropertyImage(image))
                .then([image](qint64 id) { return image.copyWith(id); })
                .onFailed([copy](const std::exception& e) -> PropertyImage {
                  QFile::remove(copy);
                  // Thrown again after the clean-up, so that the failure still reaches `done`;
                  // swallowing it would report a photograph that has no row.
                  throw std::runtime_error(e.what());
                })
                .future();
          })
          .unwrap();
  // Only this last part touches the list and the widgets, so it is bound to the gallery, unlike
  // the storing above.
  ui::on(this, stored)
      .then([this, done](const PropertyImage& saved) {
        photos_.append(saved);
        redraw();
        done(QString());
      })
      .onFailed([done](const std::exception& e) { done(errorText(e)); });
}

void PropertyPhotoGallery::_takePhoto() {
  if (busy_ || locked_ || loading_) return;
  setBusy(true);
  // Without a camera (or when its photograph cannot be added): the message,
  // then the gallery pick.
  auto cameraFailed = [this](const QString& error) {
    MessageBar::show(this,
                     QStringLiteral("No se pudo abrir la cámara (") + error +
                         QStringLiteral("). Intentando con selector de archivos..."),
                     MessageBar::Caution);
    // Calls uploadFlow() and not _uploadPhotos(): busy_ is still set from the camera attempt, and
    // the guard there would return at once and leave the gallery busy.
    uploadFlow([this] { finishOperation(); });
  };
  ui::on(this, image_picker::takeCameraPhoto())
      .then([this, cameraFailed](const QString& path) {
        // Cancelling the camera ends the operation, unlike cancelling the gallery pick, which goes
        // on to the file chooser.
        if (path.isEmpty()) {  // cancelled
          finishOperation();
          return;
        }
        _addSingleImage(path, [this, cameraFailed](const QString& error) {
          if (error.isEmpty())
            finishOperation();
          else
            cameraFailed(error);
        });
      })
      .onFailed([cameraFailed](const std::exception& e) { cameraFailed(errorText(e)); });
}

// ---------------------------------------------------------------- cover

void PropertyPhotoGallery::setCoverAt(int index) {
  // Rewrites the flag of each photograph, which leaves exactly one cover for a valid index: index
  // 2 of three gives 0, 0, 1. It neither redraws nor stores anything; both are up to the caller.
  for (int i = 0; i < photos_.size(); ++i) photos_[i] = photos_[i].copyWith(std::nullopt, i == index ? 1 : 0);
}

void PropertyPhotoGallery::_makeCoverPhoto(int index) {
  if (busy_ || locked_ || index < 0 || index >= photos_.size()) return;
  const PropertyImage& photo = photos_.at(index);
  // Nothing is awaited on this path, so busy_ is never set and operationFinished is emitted
  // directly.
  if (!idIn_ || !photo.id) {  // pending: the flags reach the store with the form's save
    setCoverAt(index);
    redraw();
    emit operationFinished();
    return;
  }
  setBusy(true);
  // Copied, since `photo` refers into photos_ and the answer arrives after this method has
  // returned.
  const qint64 id = *photo.id;
  ui::on(this, DatabaseHelper::instance().setPropertyCoverImage(*idIn_, id))
      .then([this, id] {
        // The photograph is found again by its id and not by the index of the click, which may no
        // longer fit the list when the store answers. If it is gone, the flags stay as they are.
        for (int i = 0; i < photos_.size(); ++i)
          if (photos_.at(i).id == id) setCoverAt(i);
        redraw();
        finishOperation();
      })
      .onFailed([this](const std::exception& e) {
        MessageBar::show(this, QStringLiteral("Error al establecer la portada: ") + errorText(e),
                         MessageBar::Failure);
        finishOperation();
      });
}

// ---------------------------------------------------------------- delete

void PropertyPhotoGallery::_deletePhoto(int index) {
  if (busy_ || locked_ || index < 0 || index >= photos_.size()) return;
  // Busy from before the question is asked, so the list cannot be changed by another operation
  // while the user decides; declining has to release it too.
  setBusy(true);
  // A copy, because the handlers below need the photograph's path, id and cover flag after the
  // list may have been rebuilt.
  const PropertyImage photo = photos_.at(index);
  const AppLocalizations& l = AppLocalizations::of(this);
  const ConfirmDeleteDialog::Texts texts{QStringLiteral("Confirmar Eliminación"),
                                         l.pick("Cancelar", "Cancel", "Cancelar"),
                                         QStringLiteral("Eliminar")};
  // The gallery can be destroyed while the question is open. The pointer is then null, and the
  // handler leaves before it touches `this`.
  QPointer<PropertyPhotoGallery> self(this);
  ConfirmDeleteDialog::ask(
      this, QStringLiteral("¿Estás seguro de que quieres eliminar esta foto de la propiedad?"),
      [self, this, photo](bool confirmed) {
        if (!self) return;
        if (!confirmed) {
          finishOperation();
          return;
        }
        // Finds the photograph's present place, or -1 when it is no longer listed. The path is
        // compared along with the id because photographs not yet stored all lack an id.
        auto at = [this, photo]() -> int {
          for (int i = 0; i < photos_.size(); ++i)
            if (photos_.at(i).imagePath == photo.imagePath && photos_.at(i).id == photo.id) return i;
          return -1;
        };
        if (!photo.id) {  // pending: only its copy goes
          copies_.forget(photo.imagePath);
          afterDelete(at(), photo.isCover == 1);
          return;
        }
        ui::on(this, DatabaseHelper::instance().deletePropertyImage(*photo.id))
            .then([this, at, photo](int deleted) {
              if (deleted == 0) {  // deleted elsewhere meanwhile: the list stays as it was
                MessageBar::show(this, QStringLiteral("Error al eliminar la foto: la foto ya no existe"),
                                 MessageBar::Failure);
                finishOperation();
                return;
              }
              afterDelete(at(), photo.isCover == 1);
            })
            .onFailed([this](const std::exception& e) {
              MessageBar::show(this, QStringLiteral("Error al eliminar la foto: ") + errorText(e),
                               MessageBar::Failure);
              finishOperation();
            });
      },
      texts);
}

// Takes the photograph out of the list and, if it was the cover, passes the role to the first one
// left. With A as cover of A, B, C, deleting A makes B the cover, while deleting C changes no
// flag. An index of -1 removes nothing, but the operation is still brought to its end.
void PropertyPhotoGallery::afterDelete(int index, bool wasCover) {
  if (index >= 0) photos_.removeAt(index);
  if (!wasCover || photos_.isEmpty()) {
    redraw();
    finishOperation();
    return;
  }
  const PropertyImage first = photos_.first();
  // Without an id there is no row to update, so changing the flags in the list completes the work.
  if (!idIn_ || !first.id) {
    setCoverAt(0);
    redraw();
    finishOperation();
    return;
  }
  // The first photograph becomes the cover, in the store too; the list shows
  // it once the store has it.
  redraw();
  ui::on(this, DatabaseHelper::instance().setPropertyCoverImage(*idIn_, *first.id))
      .then([this, id = *first.id] {
        // Matched by id for the same reason as in _makeCoverPhoto(): the list may have changed
        // before the answer.
        for (int i = 0; i < photos_.size(); ++i)
          if (photos_.at(i).id == id) setCoverAt(i);
        redraw();
        finishOperation();
      })
      .onFailed([this](const std::exception& e) {
        MessageBar::show(this, QStringLiteral("Error al cambiar la portada: ") + errorText(e),
                         MessageBar::Failure);
        finishOperation();
      });
}

// ---------------------------------------------------------------- viewer

void PropertyPhotoGallery::_viewPhotoFullscreen(const PropertyImage& image) {
  const bool cover = image.isCover == 1;
  // The cover gets an amber star, its own title and an extra footer entry; other photographs get a
  // plain icon in white. The date entry is left out when createdAt is empty, so no label stands
  // without a value.
  PhotoViewerDialog::Look look;
  look.size = QSize(800, 600);
  look.headerIcon = cover ? QStringLiteral("star") : QStringLiteral("photo");
  look.headerIconColor = cover ? kAmber : QColor(Qt::white);
  look.headerText = cover ? QStringLiteral("Foto de Portada") : QStringLiteral("Foto del Inmueble");
  if (cover)
    look.footer << std::make_pair(QStringLiteral("star"), QStringLiteral("Foto Principal / Portada"));
  if (!image.createdAt.isEmpty())
    look.footer << std::make_pair(QString(), QStringLiteral("Fecha: ") + image.createdAt);
  auto* viewer = new PhotoViewerDialog(window(), image.imagePath, look);
  viewer->open();
}
