// zpdf: the small layout layer on which every printed document is built.
//
// A document is a tree of elements laid out top to bottom and left to right,
// written out through libharu with the four standard Helvetica faces (nothing
// embedded) and drawn with vector shapes for rules, boxes and barcodes.
//
//   using namespace zpdf;
//   Document doc({.title = "Recibo", .author = "Mi empresa", .creator = "zeloPRAX Vodizevudore"});
//   doc.addFlow({
//       text("LISTADO", {.size = 14, .face = Face::Bold, .color = Color(0x546A7B)}),
//       spacer(8),
//       table({{.flex = 1}, {.flex = 3}, {.width = 60}},
//             {text("Nro"), text("Nombre"), text("Saldo", {}, Align::Right)},
//             rows, {.headerFill = Color(0x546A7B), .headerRadius = 4,
//                    .rowFills = {Color(0xFFFFFF), Color(0xF1F5F9)}, .rowRule = Color(0xCBD5E1)}),
//   }, PageFormat::a4(Insets::symmetric(26, 22)),
//      [](int page, int count) -> Node { return page == 1 ? nullptr : text(...); },   // running header
//      [](int page, int count) -> Node { return text(QString("PÁGINA %1 DE %2").arg(page).arg(count)); });
//   QByteArray pdf = doc.toPdf();
//
// Elements
//   text       one or more styled spans, word-wrapped by the faces' own metrics,
//              aligned left, centre or right; "\n" breaks a line. Blanks in a
//              row keep their widths; blanks where a line breaks are dropped.
//              Splits between lines across pages. Optionally held to a number
//              of lines, cut with "...".
//   column     children top to bottom with a gap; children are stretched to the
//              width or placed at their natural width (start, centre, end).
//              Splits between (and inside) children.
//   row        children left to right with a gap: flexible shares, fixed widths
//              or natural widths; aligned top, centre, bottom or stretched to
//              the row's height. Never split (clipped when taller than a page).
//   stack      layers drawn over each other from the top of one area, the
//              first lowest (a badge over a picture). Never split (clipped
//              when taller than a page).
//   box        one child with padding, fill, border, corner radius and an
//              optional fixed width and height. Splits with its child.
//   rule       a horizontal line.
//   spacer     a fixed gap, or fillSpacer(): the rest of a single page's height
//              (in a column that is given more height than it needs).
//   table      flexible or fixed column widths; an optional header row with a
//              (rounded) fill, repeated on every page; alternating body fills, a
//              rule under each row, or a full grid. Rows break across pages; a
//              row taller than a page is split cell by cell.
//   image      PNG or JPEG bytes (any format Qt reads is converted first), scaled
//              to cover its box and clipped to it; bytes that cannot be decoded
//              draw nothing and never abort the document.
//   code128 / qrCode
//              vector barcodes without human-readable text; Code 128 uses all
//              three code sets, QR uses error correction level L. A QR text
//              beyond ASCII is written as UTF-8 under ECI 26 (its designator),
//              an ASCII text as it is. A text too long for the code is cut to
//              the longest start that fits.
//
// Texts are converted to the faces' encoding (WinAnsi, which holds Latin-1)
// when they are drawn; a character the faces cannot show becomes a blank, so no
// text can corrupt the output. A block taller than a page is split where it can
// be and clipped where it cannot: layout always makes progress.
//
// Units are PDF points (1/72 inch); y grows downwards from the top of the page.
//
// Threads: a Document and its elements belong to one thread at a time (elements
// cache their layout). Different documents may be built on different threads.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zpdf {

struct Color {
  float r = 0, g = 0, b = 0;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue) : r(red), g(green), b(blue) {}
  // From 0xRRGGBB.
  constexpr explicit Color(std::uint32_t rgb)
      : r(((rgb >> 16) & 0xFF) / 255.0f), g(((rgb >> 8) & 0xFF) / 255.0f), b((rgb & 0xFF) / 255.0f) {}
  bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack{0.0f, 0.0f, 0.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f};

// The four standard faces: Helvetica, Helvetica-Bold, Helvetica-Oblique,
// Helvetica-BoldOblique.
enum class Face { Regular, Bold, Italic, BoldItalic };

enum class Align { Left, Center, Right };

// Placement across a column's width or a row's height.
enum class Cross { Stretch, Start, Center, End };

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  static constexpr Insets all(float v) { return {v, v, v, v}; }
  static constexpr Insets symmetric(float horizontal, float vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

struct TextStyle {
  float size = 10;
  Face face = Face::Regular;
  Color color = kBlack;
  float letterSpacing = 0;  // points added after every character
  float lineHeight = 1.2f;  // line height as a multiple of the size
};

struct Span {
  QString text{};
  TextStyle style{};
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

class Canvas;
class Element;
using Node = std::shared_ptr<const Element>;

// The parts of an element split at a page break: `head` fits the room it was
// given, `tail` (if any) continues on the next page.
struct Split {
  Node head;
  Node tail;
};

// Base of every element. Documents only compose elements through the
// functions below; implementing a new element is a matter of these methods
// (elements are always held by shared pointers: make them with make_shared).
class Element : public std::enable_shared_from_this<Element> {
 public:
  virtual ~Element() = default;
  // Height at the given width.
  virtual float measure(float width) const = 0;
  // Natural width: the width the element takes when nothing stretches it.
  virtual float naturalWidth() const = 0;
  // A fixed width, or a negative value when the element takes what it gets.
  virtual float fixedWidth() const { return -1; }
  // Draws the element into `area` (its width as laid out, its height at least
  // the measured one).
  virtual void paint(Canvas& canvas, const Rect& area) const = 0;
  // Splits the element to fit `room` points of height at `width`. Without
  // `force` an element that cannot be split gives no head (it moves on to the
  // next page whole). With `force` (the element starts a page) the head is
  // never empty: what cannot be split is clipped to the room.
  virtual Split split(float width, float room, bool force) const;
  // True for fillSpacer().
  virtual float fillShare() const { return 0; }
};

// ---- Elements --------------------------------------------------------------

// `maxLines` above 0: at most that many lines, the last one of a text cut
// there ending in "..." within the width.
Node text(const QString& text, const TextStyle& style = {}, Align align = Align::Left, int maxLines = 0);
Node richText(std::vector<Span> spans, Align align = Align::Left);

Node column(std::vector<Node> children, float gap = 0, Cross cross = Cross::Stretch);

struct RowItem {
  Node node{};
  float flex = 1;      // share of the width left after fixed and natural items
  float width = -1;    // fixed width when >= 0
  bool natural = false;  // takes its natural width
};
inline RowItem flex(Node node, float share = 1) { return {std::move(node), share, -1, false}; }
inline RowItem fixed(Node node, float width) { return {std::move(node), 0, width, false}; }
inline RowItem natural(Node node) { return {std::move(node), 0, -1, true}; }
Node row(std::vector<RowItem> items, float gap = 0, Cross cross = Cross::Start);

// The layers over each other, the first lowest, each at its own height from
// the top of the area and placed across its width as a column places its
// children; as tall as the tallest layer.
Node stack(std::vector<Node> layers, Cross cross = Cross::Start);

struct BoxStyle {
  Insets padding{};
  std::optional<Color> fill{};
  std::optional<Color> border{};
  float borderWidth = 0.5f;
  float radius = 0;
  float width = -1;   // fixed width when >= 0
  float height = -1;  // fixed height when >= 0
};
Node box(Node child, const BoxStyle& style);

Node rule(float thickness = 0.5f, Color color = kBlack, float spaceAbove = 0, float spaceBelow = 0);
Node spacer(float height);
Node fillSpacer(float share = 1);

struct TableColumn {
  float flex = 1;    // share of the width left after fixed columns
  float width = -1;  // fixed width when >= 0
};
struct TableStyle {
  std::optional<Color> headerFill{};
  float headerRadius = 0;
  std::vector<Color> rowFills{};  // body fills in turn (first, second, ...)
  std::optional<Color> rowRule{}; // rule under each body row
  float rowRuleWidth = 0.5f;
  std::optional<Color> grid{};    // the bordered variant: lines round every cell
  float gridWidth = 0.5f;
  bool repeatHeader = true;     // header row again on every page
};
// `header` may be empty (no header row); a row may have fewer cells than
// columns, and a cell may be null.
Node table(std::vector<TableColumn> columns, std::vector<Node> header, std::vector<std::vector<Node>> rows,
           const TableStyle& style = {});

// `width` < 0 takes the width the image gets; `height` < 0 keeps the picture's
// aspect at that width.
Node image(const QByteArray& bytes, float width, float height);

Node code128(const QString& data, float width, float height, Color color = kBlack);
Node qrCode(const QString& data, float size, Color color = kBlack);

// ---- Documents -------------------------------------------------------------

struct PageFormat {
  float width = 595.275590551181f;   // A4 portrait
  float height = 841.8897637795275f;
  Insets margins = Insets::all(56.69291338582677f);  // 2 cm
  static PageFormat a4(const Insets& margins) { return {595.275590551181f, 841.8897637795275f, margins}; }
};

// Written in Latin-1 (other characters become blanks), each cut to 65 535
// characters, the most a PDF string holds.
struct DocumentInfo {
  QString title{};
  QString author{};
  QString creator{};
};

// A running header or footer for page `page` of `count`; null for none.
using PageDecoration = std::function<Node(int page, int count)>;

// Thrown by Document::toPdf when the PDF cannot be written.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Document {
 public:
  explicit Document(DocumentInfo info = {});

  // One page: `content` is laid out inside the margins with the page's whole
  // height (so a fillSpacer in a top column takes the rest); overflow is clipped.
  void addPage(Node content, const PageFormat& format = {});

  // A flowing run of pages. The blocks follow each other with `gap` between
  // them and break across pages. The header is drawn at the top and the footer
  // at the bottom of every page of the run; both know the page's number and the
  // run's page count (the run is laid out twice).
  void addFlow(std::vector<Node> blocks, const PageFormat& format = {}, PageDecoration header = {},
               PageDecoration footer = {}, float gap = 0);

  // The whole document as PDF bytes. Throws zpdf::Error.
  QByteArray toPdf() const;

  // Pages written by the last toPdf().
  int pageCount() const { return pageCount_; }

 private:
  struct Section {
    std::vector<Node> blocks;
    PageFormat format;
    PageDecoration header, footer;
    float gap = 0;
    bool flowing = false;
  };
  DocumentInfo info_;
  std::vector<Section> sections_;
  mutable int pageCount_ = 0;
};

// Text in the faces' encoding: Latin-1 and the WinAnsi extras (such as "€"
// and curly quotes) kept, every other character a blank, control characters
// blanks except "\n", which the text element reads as a line break.
QByteArray toWinAnsi(const QString& text);

// Width in points of `text` in a style, on one line.
float textWidth(const QString& text, const TextStyle& style);

}  // namespace zpdf
