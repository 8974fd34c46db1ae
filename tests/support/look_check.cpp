/*
 * Finds layout faults by replaying what widgets and cell delegates paint into an engine that draws
 * nothing and notes rectangles. A reader walks the window and the windows over it, compares those
 * rectangles with their frames, clips and neighbours, and collects one sentence per fault; an
 * empty list means none was found. Columns are judged from header geometry instead, and scroll
 * bars from a real picture. Geometry is taken as it stands, so let the window settle first. Saving
 * pictures is separate and depends on an environment variable.
 */
#include "support/look_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGraphicsEffect>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "widgets/painted_table/table_delegates.h"

namespace zptest::look {
namespace {

// ---- What a widget or a cell paints, as rectangles in its own coordinates

struct Painted {
  // The kind decides what is checked: texts for being cut, shapes for leaving their cell, both for
  // overlapping. Lines are left out of these, since borders and separators cross things on
  // purpose.
  enum Kind { Text, Shape, Line };
  Kind kind;
  QRectF rect;   // device coordinates: the widget's or the cell's frame
  QRectF clip;   // the clip it was painted in, empty when unclipped
  QString text;  // for Text
};

// A paint engine that draws nothing and records where everything would go.
class RecordingEngine : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating missing ones and sending altered
  // primitives. In return, coordinates arrive untransformed and the engine maps them itself.
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  // Keeps the transform alone, which is announced just when it changes. The clip is asked from the
  // painter at each drawing instead.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QString text = item.text();
    if (text.trimmed().isEmpty()) return;
    // The ink that matters: from well above the baseline down to it (a
    // descender clipped by a tight row is no cut word), without the spaces
    // at its end (an aligned line lets them hang past its edge).
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    // The painted width includes trailing spaces, so their advance in the item's own font is taken
    // off: a text 60 wide ending in two spaces of 4 counts as 52.
    const qreal width = item.width() - QFontMetricsF(item.font()).horizontalAdvance(text.mid(end));
    const qreal ascent = item.ascent();
    // With the baseline at 20 and an ascent of 10, the rectangle runs from 13 to 20.
    const QRectF logical(p.x(), p.y() - ascent * 0.7, std::max<qreal>(0, width), ascent * 0.7);
    add(Painted::Text, logical, text);
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) add(Painted::Shape, rects[i]);
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) add(Painted::Shape, QRectF(rects[i]));
  }
  void drawEllipse(const QRectF& r) override { add(Painted::Shape, r); }
  void drawPath(const QPainterPath& path) override { add(Painted::Shape, path.boundingRect()); }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon << points[i];
    // An open polyline encloses nothing and counts as a line; the other modes fill an area.
    add(mode == PolylineMode ? Painted::Line : Painted::Shape, polygon.boundingRect());
  }
  void drawLines(const QLineF* lines, int count) override {
    // A line drawn leftwards or upwards gives a negative width or height, which normalized() turns
    // round.
    for (int i = 0; i < count; ++i) add(Painted::Line, QRectF(lines[i].p1(), lines[i].p2()).normalized());
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i)
      add(Painted::Line, QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized());
  }
  // Single points have no area that could overlap or be cut, so they are dropped.
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { add(Painted::Shape, r); }
  void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { add(Painted::Shape, r); }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    add(Painted::Shape, r);
  }

  // Empties the list as it hands it over, so a second call doesn't report the same painting again.
  QList<Painted> take() { return std::exchange(painted_, {}); }

 private:
  void add(Painted::Kind kind, const QRectF& logical, const QString& text = {}) {
    Painted p{kind, transform_.mapRect(logical), {}, text};
    if (QPainter* pt = painter(); pt && pt->hasClipping()) {
      // The painter's clip, in its logical coordinates, taken to the device.
      p.clip = transform_.mapRect(pt->clipBoundingRect());
      // The readers take a null clip as "not clipped". A half-pixel box keeps the two apart and
      // makes whatever was painted count as cut.
      if (p.clip.isEmpty()) p.clip = QRectF(0, 0, 0.5, 0.5);  // everything clipped away
    }
    // The system clip is already in device coordinates, so unlike the painter's clip it isn't
    // mapped.
    const QRegion system = systemClip();
    if (!system.isEmpty()) {
      const QRectF s = system.boundingRect();
      p.clip = p.clip.isNull() ? s : p.clip.intersected(s);
    }
    painted_ << p;
  }

  QTransform transform_;
  QList<Painted> painted_;
};

// A paint device of the given size that owns its engine. Painters get the engine through a const
// method, hence the mutable member.
class RecordingDevice : public QPaintDevice {
 public:
  explicit RecordingDevice(QSize size) : size_(size) {}
  ~RecordingDevice() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  RecordingEngine& engine() const { return engine_; }

 protected:
  // Reports 96 dpi and a pixel ratio of 1, so that recorded coordinates are the widget's own
  // pixels whatever the screen. The millimetres follow from that: 960 px are 10 inches, and 960 *
  // 254 / 960 gives 254.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  QSize size_;
  mutable RecordingEngine engine_;
};

// What the widget paints itself, its children left out, in its coordinates.
QList<Painted> paintedBy(QWidget* w) {
  RecordingDevice device(w->size());
  QGraphicsEffect* effect = w->graphicsEffect();
  const bool effectOn = effect && effect->isEnabled();
  if (effectOn) effect->setEnabled(false);  // an effect paints its source as one picture
  // Empty render flags leave out the children and the window background. A child's text is
  // recorded when that child is read itself, with its own frame.
  w->render(&device, QPoint(), QRegion(w->rect()), QWidget::RenderFlags());
  if (effectOn) effect->setEnabled(true);
  return device.engine().take();
}

// What a cell's delegate paints, in the view's viewport coordinates.
QList<Painted> paintedIn(QAbstractItemView* view, const QModelIndex& index, const QRect& cell) {
  // As large as the viewport, not the cell, so that the cell's rectangle keeps its place and
  // results compare directly with visualRect.
  RecordingDevice device(view->viewport()->size());
  QPainter painter(&device);
  // The option is filled by hand from the view. Font and elision matter most: with another font or
  // mode the delegate would shorten its text differently and the check would judge something the
  // user doesn't see.
  QStyleOptionViewItem option;
  option.initFrom(view->viewport());
  option.rect = cell;
  option.font = view->font();
  option.fontMetrics = QFontMetrics(view->font());
  option.textElideMode = view->textElideMode();
  // A view without an icon size of its own gets 16 by 16, so delegates always have a usable
  // decoration size.
  option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  option.state |= QStyle::State_Enabled;
  option.widget = view;
  view->itemDelegateForIndex(index)->paint(&painter, option, index);
  painter.end();
  return device.engine().take();
}

// Rows and columns are counted from zero; the heading is added when the model has one, as in:
// table row 2 column 0 "Name".
QString cellPath(const QAbstractItemView* view, const QModelIndex& index) {
  QString heading;
  if (auto* model = index.model()) heading = model->headerData(index.column(), Qt::Horizontal).toString();
  return QString("%1 row %2 column %3%4")
      .arg(pathOf(view))
      .arg(index.row())
      .arg(index.column())
      .arg(heading.isEmpty() ? QString() : " \"" + heading + "\"");
}

// A rectangle that reaches out of the frame by more than a pixel, left or right
// (`vertical`: or above, below).
bool outside(const QRectF& r, const QRectF& frame, bool vertical = true) {
  // Absorbs rounding: in a frame ending at 100, a right edge at 100.8 passes and one at 101.2 does
  // not.
  const qreal slack = 1.0;
  if (r.left() < frame.left() - slack || r.right() > frame.right() + slack) return true;
  return vertical && (r.top() < frame.top() - slack || r.bottom() > frame.bottom() + slack);
}

QString describe(const QRectF& r) {
  return QString("%1,%2 %3×%4")
      .arg(std::lround(r.x()))
      .arg(std::lround(r.y()))
      .arg(std::lround(r.width()))
      .arg(std::lround(r.height()));
}

// A widget whose text scrolls within it by design: a field being edited.
bool scrollsItsText(const QWidget* w) {
  // Climbs through the parents because the widget that paints may be an inner one, such as the
  // viewport of a text edit or the line edit in a spin box.
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (qobject_cast<const QLineEdit*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
      return true;
    if (p->isWindow()) break;
  }
  return false;
}

// The viewport of a scroll area (or item view) that the widget is, if any.
const QAbstractScrollArea* scrollAreaOfViewport(const QWidget* w) {
  auto* area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
  // Scroll bars are inside the area too, so being its descendant is not enough: the widget has to
  // be the viewport.
  return area && area->viewport() == w ? area : nullptr;
}

// A text must lie inside each parent up to the nearest viewport that scrolls
// (what a scroll area hides is scrolled, not cut) or the window.
const QWidget* clippingParent(const QWidget* w, const QRectF& inW) {
  // The rectangle is moved into each parent's coordinates on the way up, and compared sideways
  // only. A text at 90, 30 wide, in a widget at 50 covers 140 to 170, so a parent 160 wide is
  // returned. The window is tested as the last parent; a viewport ends the climb untested. Null
  // means nothing cuts the text.
  QRectF r = inW;
  for (const QWidget* child = w; !child->isWindow();) {
    const QWidget* parent = child->parentWidget();
    if (!parent) break;
    r.translate(child->pos());
    if (scrollAreaOfViewport(parent)) break;
    if (outside(r, QRectF(parent->rect()), false)) return parent;
    child = parent;
  }
  return nullptr;
}

// ---- The checks

struct Reader {
  QWidget* window;
  unsigned checks;
  QStringList faults;

  void fault(const QString& where, const QString& what) {
    const QString line = where + ": " + what;
    // A dialog can be met twice, as a descendant of the window and as a window over it, so an
    // identical line is kept once.
    if (!faults.contains(line)) faults << line;
  }

  void texts(QWidget* w) {
    if (scrollsItsText(w)) return;
    // A button shows its text as written: a lone "&" would be taken as the
    // mark of a keyboard shortcut and vanish, underlining the next letter.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const QString text = button->text();
      // Escaped pairs are removed before looking: "Save && close" passes, "Save & close" is a
      // fault.
      if (QString(text).replace(QLatin1String("&&"), QString()).contains(QLatin1Char('&')))
        fault(pathOf(w), QString("\"%1\" shows its \"&\" as a shortcut mark").arg(text));
    }
    // Viewports of item views are not read as one widget. A header goes to its own check here, and
    // cells are compared with their cell instead of the whole viewport.
    if (auto* area = scrollAreaOfViewport(w); area && qobject_cast<const QAbstractItemView*>(area)) {
      if (auto* header = qobject_cast<QHeaderView*>(const_cast<QAbstractScrollArea*>(area))) headings(header);
      return;  // the cells are read one by one
    }
    for (const Painted& p : paintedBy(w)) {
      if (p.kind != Painted::Text) continue;
      const QRectF frame = p.clip.isNull() ? QRectF(w->rect()) : p.clip.intersected(QRectF(w->rect()));
      // The widget's own frame comes first, and the parents are asked only if the text fits there,
      // so one text gives one fault. Height counts here, but not for the parents.
      if (outside(p.rect, frame)) {
        fault(
            pathOf(w),
            QString("\"%1\" is cut: painted at %2, shows %3").arg(p.text, describe(p.rect), describe(frame)));
      } else if (const QWidget* parent = clippingParent(w, p.rect)) {
        fault(pathOf(w), QString("\"%1\" is cut by %2").arg(p.text, pathOf(parent)));
      }
    }
  }

  void headings(QHeaderView* header) {
    if (header->orientation() != Qt::Horizontal) return;
    for (const Painted& p : paintedBy(header->viewport())) {
      if (p.kind != Painted::Text) continue;
      // One pixel inside the text's left edge, so that a text starting on a border isn't credited
      // to the section before it. A negative index means no section lies there.
      const int logical = header->logicalIndexAt(int(p.rect.left()) + 1);
      if (logical < 0) continue;
      const int left = header->sectionViewportPosition(logical);
      const QRectF section(left, 0, header->sectionSize(logical), header->viewport()->height());
      if (outside(p.rect, section, false))
        fault(pathOf(header), QString("the heading \"%1\" is cut: painted %2 wide in a column %3 wide")
                                  .arg(p.text)
                                  .arg(std::lround(p.rect.width()))
                                  .arg(header->sectionSize(logical)));
    }
  }

  void cells(QAbstractItemView* view) {
    // Header views are item views as well, but their sections are read by headings().
    if (qobject_cast<QHeaderView*>(view) || !view->model()) return;
    QAbstractItemModel* model = view->model();
    const QRect shown = view->viewport()->rect();
    int read = 0;
    // Bounds the work in large tables to about 400 cells. The count is tested per row, so a row
    // once begun is finished: with 7 visible columns, 399 leads to 406.
    for (int row = 0; row < model->rowCount(view->rootIndex()) && read < 400; ++row) {
      for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
        const QModelIndex index = model->index(row, column, view->rootIndex());
        const QRect cell = view->visualRect(index);
        // Cells scrolled out of sight are skipped, and so are those holding a widget, which is
        // read like any other widget.
        if (cell.isEmpty() || !cell.intersects(shown) || view->indexWidget(index)) continue;
        ++read;
        const QList<Painted> painted = paintedIn(view, index, cell);
        if (checks & TextsWhole) {
          for (const Painted& p : painted) {
            if (p.kind != Painted::Text) continue;
            const QRectF frame = p.clip.isNull() ? QRectF(cell) : p.clip.intersected(QRectF(cell));
            if (outside(p.rect, frame, false))
              fault(cellPath(view, index), QString("\"%1\" is cut: painted at %2 in a cell at %3")
                                               .arg(p.text, describe(p.rect), describe(cell)));
          }
        }
        if (checks & CellsApart) {
          apart(view, index, cell, painted);
          declared(view, index, cell);
        }
      }
    }
  }

  // No two elements of a cell overlap unless one lies within the other (a
  // text on its chip); lines and the cell's own background are left aside.
  void apart(QAbstractItemView* view, const QModelIndex& index, const QRect& cell,
             const QList<Painted>& painted) {
    QList<const Painted*> elements;
    for (const Painted& p : painted) {
      if (p.kind == Painted::Line || p.rect.width() < 2 || p.rect.height() < 2) continue;
      // A chip or a button reaching into the next cell lies over what that cell paints.
      const QRectF frame = p.clip.isNull() ? QRectF(cell) : p.clip.intersected(QRectF(cell));
      // Comes before the background test below, so that even a shape as wide as the cell is
      // reported when it sticks out.
      if (p.kind == Painted::Shape && outside(p.rect, frame, false))
        fault(cellPath(view, index),
              QString("a shape at %1 reaches out of its cell at %2").arg(describe(p.rect), describe(cell)));
      // A shape covering nine tenths of the cell's width is taken for its background: 180 px in a
      // cell of 200.
      if (p.kind == Painted::Shape && p.rect.width() >= cell.width() * 0.9) continue;
      elements << &p;
    }
    const auto inside = [](const QRectF& a, const QRectF& b) {
      return b.adjusted(-1.5, -1.5, 1.5, 1.5).contains(a);
    };
    for (int i = 0; i < elements.size(); ++i) {
      for (int j = i + 1; j < elements.size(); ++j) {
        const QRectF a = elements[i]->rect, b = elements[j]->rect;
        // Both are shrunk by a pixel on every side, so neighbours may share up to two: 0 to 50 and
        // 48 to 90 become 1 to 49 and 49 to 89, with nothing in common.
        const QRectF common = a.adjusted(1, 1, -1, -1).intersected(b.adjusted(1, 1, -1, -1));
        if (common.isEmpty() || inside(a, b) || inside(b, a)) continue;
        const auto name = [](const Painted* p) {
          return p->kind == Painted::Text ? "\"" + p->text + "\"" : "a shape at " + describe(p->rect);
        };
        fault(cellPath(view, index), QString("%1 overlaps %2").arg(name(elements[i]), name(elements[j])));
      }
    }
  }

  // The painted-table kit's own account of where a cell's or a card's
  // pieces lie: each inside its cell, none over another.
  void declared(QAbstractItemView* view, const QModelIndex& index, const QRect& cell) {
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = cell;
    option.font = view->font();
    option.widget = view;
    QList<QRect> pieces;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    // Delegates of other kinds declare no pieces, which leaves the list empty and the loops below
    // without work.
    if (auto* cells = qobject_cast<ptable::CellDelegate*>(delegate))
      pieces = cells->elementRects(option, index);
    else if (auto* cards = qobject_cast<ptable::CardDelegate*>(delegate))
      pieces = cards->elementRects(option, index);
    for (int i = 0; i < pieces.size(); ++i) {
      // These are whole-pixel rectangles from the layout itself, so no slack is given, unlike for
      // painted ones.
      if (!cell.contains(pieces[i]))
        fault(cellPath(view, index),
              QString("a piece at %1 lies out of its cell at %2").arg(describe(pieces[i]), describe(cell)));
      for (int j = i + 1; j < pieces.size(); ++j)
        if (pieces[i].intersects(pieces[j]))
          fault(cellPath(view, index),
                QString("pieces at %1 and %2 overlap").arg(describe(pieces[i]), describe(pieces[j])));
    }
  }

  void columns(QAbstractItemView* view) {
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(view)) header = table->horizontalHeader();
    // Views other than tables end here with no header, as do tables whose header is hidden or
    // empty.
    if (!header || header->isHidden() || header->count() == 0) return;
    // The columns of the viewport that show, left to right: within every
    // parent, scroll areas included (what lies above or below is scrolled).
    QWidget* viewport = view->viewport();
    int left = 0, right = viewport->width();
    int offset = 0;
    // offset is the viewport's left edge seen from the parent reached so far, which turns that
    // parent's edges into viewport coordinates. A viewport 900 wide at 50 in a parent of 800 shows
    // no further than 750.
    for (const QWidget* child = viewport; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
      offset += child->x();
      left = std::max(left, -offset);
      right = std::min(right, child->parentWidget()->width() - offset);
    }
    const QRect shown(left, 0, std::max(0, right - left), viewport->height());
    // A table narrower than its viewport needs just its own length in view, not the empty space
    // after it.
    const int reach = std::min(header->length(), viewport->width());
    // QRect::right() is the last pixel inside, one less than left plus width; hence the -1 here
    // and the +1 below.
    if (header->length() > viewport->width() || shown.left() > 0 || shown.right() < reach - 1) {
      QStringList hidden;
      for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        // Section positions are counted from the start of the header, regardless of how far the
        // table is scrolled.
        const int left = header->sectionPosition(logical);
        if (left + header->sectionSize(logical) > std::min(viewport->width(), shown.right() + 1) ||
            left < shown.left())
          hidden << "\"" + view->model()->headerData(logical, Qt::Horizontal).toString() + "\"";
      }
      fault(pathOf(view), QString("columns %1 reach past what shows (%2 of %3 px)")
                              .arg(hidden.join(", "))
                              .arg(shown.width())
                              .arg(header->length()));
    }
  }

  // At any width, a table wider than its viewport lets the rest be reached:
  // its sideways scroll bar shows.
  void reachable(QAbstractItemView* view) {
    auto* table = qobject_cast<QTableView*>(view);
    if (!table || table->horizontalHeader()->isHidden() || !table->model()) return;
    // One pixel over is tolerated as rounding.
    const int over = table->horizontalHeader()->length() - table->viewport()->width();
    if (over > 1 && !table->horizontalScrollBar()->isVisible())
      fault(pathOf(view),
            QString("its columns reach %1 px past its viewport without a scroll bar").arg(over));
  }

  // A list of cards is as wide as its list: it never scrolls sideways.
  void cardsAcross(QAbstractItemView* view) {
    auto* list = qobject_cast<QListView*>(view);
    if (!list || list->flow() != QListView::TopToBottom || !list->model() || list->model()->rowCount() == 0)
      return;
    // The scroll range tells how far the content reaches past the list; a maximum of zero means it
    // fits.
    const int widest = list->horizontalScrollBar()->maximum();
    if (widest > 0)
      fault(pathOf(view), QString("its cards are %1 px wider than the list (%2 px)")
                              .arg(widest)
                              .arg(view->viewport()->width()));
  }

  void scrollBar(QScrollBar* bar) {
    // Without a range there is nothing to scroll, and a bar under 4 px either way has too little
    // surface to judge.
    if (bar->maximum() <= bar->minimum() || bar->width() < 4 || bar->height() < 4) return;
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent, any pixel with some alpha afterwards was painted by the bar.
    image.fill(Qt::transparent);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Has to mirror the bar's real range, position and direction, since the style works out the
    // handle's place from them. A wrong value would have track pixels counted where the handle
    // lies.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QRect groove =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const QRect handle =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const auto opaque = [&](const QPoint& p) {
      return image.rect().contains(p) && qAlpha(image.pixel(p)) > 0;
    };
    int track = 0, painted = 0;
    for (int y = groove.top(); y <= groove.bottom(); y += 2)
      for (int x = groove.left(); x <= groove.right(); x += 2) {
        // Leaves out the handle and 2 px around it, where its soft edges would pass for track.
        if (handle.adjusted(-2, -2, 2, 2).contains(x, y)) continue;
        ++track;
        if (opaque({x, y})) ++painted;
      }
    const bool handleFilled = opaque(handle.center());
    const int thickness = bar->orientation() == Qt::Horizontal ? bar->height() : bar->width();
    if (thickness <= 8 && handleFilled) return;  // the thin row's bar: a handle on nothing
    // Fewer than half of the sampled points painted means no track: of 100 points, 49 is a fault
    // and 50 is not.
    if (track > 0 && painted * 2 < track)
      fault(pathOf(bar),
            QString("a scroll bar without its track%1").arg(handleFilled ? "" : ", its handle an outline"));
  }

  void read(QWidget* top) {
    QList<QWidget*> all{top};
    all += top->findChildren<QWidget*>();
    for (QWidget* w : all) {
      if (!w->isVisible() || w->width() <= 0 || w->height() <= 0) continue;
      if (checks & TextsWhole) texts(w);
      if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        if (checks & (TextsWhole | CellsApart)) cells(view);
        // From 1280 px up, every column must be in view. Narrower windows may scroll, so there the
        // reachability check has to be enough.
        if ((checks & ColumnsInView) && window->width() >= 1280) columns(view);
        if (checks & ColumnsInView) reachable(view);
        if (checks & ColumnsInView) cardsAcross(view);
      }
      if (auto* bar = qobject_cast<QScrollBar*>(w); bar && (checks & ScrollBarTracks)) scrollBar(bar);
    }
  }
};

// The windows shown over `window`: its dialogs, theirs, and its pop-ups.
QList<QWidget*> windowsOver(QWidget* window) {
  // Follows owners upwards until a window without a parent is left, so a dialog opened from a
  // dialog counts too. It follows that `window` must itself be parentless, and that a top-level
  // window with no owner is not included.
  QList<QWidget*> over;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == window || !top->isVisible()) continue;
    const QWidget* root = top;
    while (root->parentWidget()) root = root->parentWidget()->window();
    if (root == window) over << top;
  }
  return over;
}

QString shotsFolder() {
  // The first variable wins over the second; with both unset the folder is empty and no pictures
  // are saved.
  QString dir = qEnvironmentVariable("ZP_SHOTS");
  if (dir.isEmpty()) dir = qEnvironmentVariable("ZP_SCREENSHOT_DIR");
  return dir;
}

}  // namespace

// Names run from the window down to the widget, with the class name for those without an object
// name, as in MyApp/QWidget/dialogTitle.
QString pathOf(const QWidget* widget) {
  QStringList names;
  for (const QWidget* p = widget; p; p = p->isWindow() ? nullptr : p->parentWidget())
    names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                            : p->objectName());
  return names.join('/');
}

QStringList faults(QWidget* window, unsigned checks) {
  // One reader serves the window and everything over it, so repeated faults are dropped across all
  // of them.
  Reader reader{window, checks, {}};
  reader.read(window);
  const QRect frame = window->geometry();
  for (QWidget* top : windowsOver(window)) {
    if ((checks & DialogsInside) && qobject_cast<QDialog*>(top)) {
      const QRect g = top->geometry();
      // Its width only: where a window system puts it is its own business.
      if (g.width() > frame.width())
        reader.fault(pathOf(top),
                     QString("a dialog %1 px wide in a window of %2").arg(g.width()).arg(frame.width()));
    }
    reader.read(top);
  }
  return reader.faults;
}

void settle(QWidget* window) {
  // Condenses place and size of the visible widgets into one number. Changes of text or colour
  // that move nothing go unnoticed.
  const auto shape = [window] {
    QList<QWidget*> all = windowsOver(window);
    all << window;
    size_t seed = 0;
    for (QWidget* top : all) {
      QList<QWidget*> tree{top};
      tree += top->findChildren<QWidget*>();
      for (QWidget* w : tree)
        if (w->isVisible())
          seed = qHashMulti(seed, w->geometry().x(), w->geometry().y(), w->width(), w->height());
    }
    return seed;
  };
  size_t last = shape();
  // Needs three rounds in a row without change, as one layout pass can set off another; any change
  // restarts the count. After 60 rounds it returns regardless, so an endless animation can't hang
  // the test, and the caller isn't told.
  for (int calm = 0, round = 0; calm < 3 && round < 60; ++round) {
    // Posted layout requests are delivered first, so that the round's measurement includes their
    // effect.
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    const size_t now = shape();
    calm = now == last ? calm + 1 : 0;
    last = now;
  }
}

void shoot(QWidget* window, const QString& name) {
  const QString dir = shotsFolder();
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QList<QWidget*> dialogs;
  for (QWidget* top : windowsOver(window))
    if (qobject_cast<QDialog*>(top)) dialogs << top;
  // With a dialog open the bare window is not saved; each dialog gets a picture of its own, named
  // -dialog, -dialog2 and so on.
  if (dialogs.isEmpty()) window->grab().save(QDir(dir).filePath(name + ".png"));
  int n = 0;
  for (QWidget* top : dialogs) {
    ++n;
    // A dialog as it shows over its window, its rounded corners on the window's picture.
    QImage image = window->grab().toImage();
    QPainter painter(&image);
    // Darkens a newly grabbed picture for each dialog, so the veil is not laid twice over the same
    // image.
    painter.fillRect(image.rect(), QColor(0, 0, 0, 80));
    // Both geometries are on the screen, and their difference is the dialog's place within the
    // window.
    painter.drawPixmap(top->geometry().topLeft() - window->geometry().topLeft(), top->grab());
    // The painter has to let go of the image before it is saved.
    painter.end();
    image.save(
        QDir(dir).filePath(name + (n == 1 ? QString("-dialog") : QString("-dialog%1").arg(n)) + ".png"));
  }
}

}  // namespace zptest::look
