// Pagination and output.
#include "canvas.h"
#include "elements.h"
#include "haru.h"

#include <hpdf.h>

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <deque>

namespace zpdf {

namespace {

struct Placed {
  Node node;
  float y;  // from the top of the content area
  float h;
};

struct PagePlan {
  Node header, footer;
  float headerH = 0, footerH = 0;
  std::vector<Placed> blocks;
};

constexpr size_t kMaxPages = 20000;

float contentWidth(const PageFormat& f) { return std::max(1.0f, f.width - f.margins.horizontal()); }

// Breaks the blocks of a flow into pages; the decorations are asked for with
// `count` as the page count.
std::vector<PagePlan> paginate(const std::vector<Node>& blocks, const PageFormat& f, const PageDecoration& header,
                               const PageDecoration& footer, float gap, int count) {
  const float cw = contentWidth(f);
  const float fullHeight = std::max(1.0f, f.height - f.margins.vertical());
  std::deque<Node> queue;
  for (const Node& b : blocks)
    if (b) queue.push_back(b);
  std::vector<PagePlan> pages;
  do {
    PagePlan page;
    const int number = static_cast<int>(pages.size()) + 1;
    if (header) page.header = header(number, count);
    if (footer) page.footer = footer(number, count);
    page.headerH = page.header ? page.header->measure(cw) : 0;
    page.footerH = page.footer ? page.footer->measure(cw) : 0;
    // Decorations never take more than half the page between them.
    if (page.headerH + page.footerH > fullHeight / 2) {
      const float k = (fullHeight / 2) / (page.headerH + page.footerH);
      page.headerH *= k;
      page.footerH *= k;
    }
    const float room = fullHeight - page.headerH - page.footerH;
    float y = 0;
    while (!queue.empty()) {
      const Node n = queue.front();
      const float g = page.blocks.empty() ? 0 : gap;
      const float h = n->measure(cw);
      if (y + g + h <= room + 0.01f) {
        page.blocks.push_back({n, y + g, h});
        y += g + h;
        queue.pop_front();
        continue;
      }
      const float left = room - y - g;
      const Split s = left > 0 || page.blocks.empty() ? n->split(cw, std::max(0.0f, left), page.blocks.empty())
                                                      : Split{};
      if (s.head) {
        queue.pop_front();
        page.blocks.push_back({s.head, y + g, std::min(s.head->measure(cw), std::max(0.0f, left))});
        if (s.tail) queue.push_front(s.tail);
      } else if (page.blocks.empty()) {
        queue.pop_front();  // cannot happen with a forced split; never loop on it
      }
      break;
    }
    pages.push_back(std::move(page));
    // Every page takes something from the queue, so this ends; the bound
    // only guards against an element that splits without ever shrinking.
  } while (!queue.empty() && pages.size() < kMaxPages);
  return pages;
}

// Gives the pages their decorations for the real page count. When every
// decoration keeps its height the pages keep their blocks and this is true;
// otherwise the flow must be laid out again.
bool redecorate(std::vector<PagePlan>& plan, float cw, const PageDecoration& header, const PageDecoration& footer,
                int count) {
  std::vector<Node> headers(plan.size()), footers(plan.size());
  for (size_t i = 0; i < plan.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (header) headers[i] = header(number, count);
    if (footer) footers[i] = footer(number, count);
    const float hh = headers[i] ? headers[i]->measure(cw) : 0;
    const float fh = footers[i] ? footers[i]->measure(cw) : 0;
    if (std::fabs(hh - plan[i].headerH) > 0.001f || std::fabs(fh - plan[i].footerH) > 0.001f) return false;
  }
  for (size_t i = 0; i < plan.size(); ++i) {
    plan[i].header = std::move(headers[i]);
    plan[i].footer = std::move(footers[i]);
  }
  return true;
}

QByteArray infoText(const QString& s) {
  // Document information strings are written in PDFDocEncoding, which agrees
  // with Latin-1 from U+00A0 on; libharu refuses (and then writes no page
  // at all) a string longer than its limit, so a longer one is cut there.
  QByteArray b = toWinAnsi(s).left(HPDF_LIMIT_MAX_STRING_LEN);
  for (char& c : b)
    if (static_cast<unsigned char>(c) < 0x20 || (static_cast<unsigned char>(c) >= 0x7F && static_cast<unsigned char>(c) < 0xA0)) c = ' ';
  return b;
}

struct ErrorState {
  HPDF_STATUS code = HPDF_OK;
  HPDF_STATUS detail = 0;
};

void onError(HPDF_STATUS code, HPDF_STATUS detail, void* data) {
  auto* e = static_cast<ErrorState*>(data);
  e->code = code;
  e->detail = detail;
}

struct DocGuard {
  HPDF_Doc doc;
  ~DocGuard() {
    if (doc) HPDF_Free(doc);
  }
};

}  // namespace

Document::Document(DocumentInfo info) : info_(std::move(info)) {}

void Document::addPage(Node content, const PageFormat& format) {
  Section s;
  if (content) s.blocks.push_back(std::move(content));
  s.format = format;
  sections_.push_back(std::move(s));
}

void Document::addFlow(std::vector<Node> blocks, const PageFormat& format, PageDecoration header,
                       PageDecoration footer, float gap) {
  Section s;
  s.blocks = std::move(blocks);
  s.format = format;
  s.header = std::move(header);
  s.footer = std::move(footer);
  s.gap = gap;
  s.flowing = true;
  sections_.push_back(std::move(s));
}

QByteArray Document::toPdf() const {
  ErrorState errors;
  DocGuard guard{HPDF_New(onError, &errors)};
  HPDF_Doc pdf = guard.doc;
  if (!pdf) throw Error("cannot create the PDF document");
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);

  const auto setInfo = [&](HPDF_InfoType type, const QString& value) {
    if (!value.isEmpty()) HPDF_SetInfoAttr(pdf, type, infoText(value).constData());
  };
  setInfo(HPDF_INFO_TITLE, info_.title);
  setInfo(HPDF_INFO_AUTHOR, info_.author);
  setInfo(HPDF_INFO_CREATOR, info_.creator);
  setInfo(HPDF_INFO_PRODUCER, info_.creator);
  {
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc();
    HPDF_Date d{};
    d.year = now.date().year();
    d.month = now.date().month();
    d.day = now.date().day();
    d.hour = now.time().hour();
    d.minutes = now.time().minute();
    d.seconds = now.time().second();
    d.ind = offset > 0 ? '+' : offset < 0 ? '-' : 'Z';
    d.off_hour = std::abs(offset) / 3600;
    d.off_minutes = (std::abs(offset) % 3600) / 60;
    HPDF_SetInfoDateAttr(pdf, HPDF_INFO_CREATION_DATE, d);
  }

  detail::DocumentStore store(pdf);
  int pages = 0;
  for (const Section& s : sections_) {
    const PageFormat& f = s.format;
    const float cw = contentWidth(f);
    std::vector<PagePlan> plan;
    if (s.flowing) {
      // First pass with a provisional count, then again until the count holds.
      plan = paginate(s.blocks, f, s.header, s.footer, s.gap, 99);
      for (int pass = 0; pass < 3; ++pass) {
        const int count = static_cast<int>(plan.size());
        if (redecorate(plan, cw, s.header, s.footer, count)) break;
        plan = paginate(s.blocks, f, s.header, s.footer, s.gap, count);
        if (static_cast<int>(plan.size()) == count && redecorate(plan, cw, s.header, s.footer, count)) break;
      }
    } else {
      PagePlan one;
      const float h = std::max(1.0f, f.height - f.margins.vertical());
      if (!s.blocks.empty()) one.blocks.push_back({s.blocks.front(), 0, h});
      plan.push_back(std::move(one));
    }
    for (const PagePlan& p : plan) {
      HPDF_Page page = HPDF_AddPage(pdf);
      if (!page) throw Error("cannot add a page");
      HPDF_Page_SetWidth(page, f.width);
      HPDF_Page_SetHeight(page, f.height);
      Canvas canvas(store, page, f.height);
      const float x = f.margins.left;
      const float top = f.margins.top;
      const float bottom = f.height - f.margins.bottom;
      const auto paintClipped = [&](const Node& n, const Rect& r) {
        const float natural = n->measure(r.w);
        if (natural > r.h + 0.5f) {
          canvas.pushClip(r);
          n->paint(canvas, {r.x, r.y, r.w, natural});
          canvas.popClip();
        } else {
          n->paint(canvas, r);
        }
      };
      if (p.header) paintClipped(p.header, {x, top, cw, p.headerH});
      const float contentTop = top + p.headerH;
      for (const Placed& b : p.blocks) paintClipped(b.node, {x, contentTop + b.y, cw, b.h});
      if (p.footer) paintClipped(p.footer, {x, bottom - p.footerH, cw, p.footerH});
      canvas.finish();
      ++pages;
    }
  }
  if (pages == 0) {
    // An empty document is still a valid PDF of one blank page.
    HPDF_Page page = HPDF_AddPage(pdf);
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    pages = 1;
  }

  if (HPDF_GetError(pdf) != HPDF_OK)
    throw Error("PDF output failed (libharu error 0x" + std::to_string(errors.code) + ")");
  QByteArray out;
  qsizetype stored = 0;
  for (const detail::ByteSource& b : store.sources) stored += b.bytes.size();
  out.reserve(stored + 16384 + 1024 * pages);
  if (!detail::saveTo(pdf, &out)) throw Error("PDF output failed while saving");
  pageCount_ = pages;
  return out;
}

}  // namespace zpdf
