/*
 * Builds the PDF of a list as a title above one table. Each column's natural width is measured
 * from its heading and its cells, columnWidths fits those widths to the page, and the cells are
 * then laid out in them. buildListReport does the same work on the document worker and gives a
 * future of the bytes.
 */
#include "widgets/reference_list/reference_list_report.h"

#include "utils/document_worker.h"
#include "zpdf/zpdf.h"

#include <algorithm>

namespace reflist {

namespace {

constexpr float kTitleSize = 24;
constexpr float kGap = 20;
constexpr float kSize = 10;
constexpr float kPad = 5;

// Column widths that fill the text width: narrow columns keep their natural
// width, the others share what is left equally.
QList<float> columnWidths(const QList<float>& natural, float available) {
  const int n = int(natural.size());
  QList<float> widths(n, 0);
  float total = 0;
  for (float w : natural) total += w;
  // When all columns fit, they grow in proportion: 50 and 100 in 300 become 100 and 200. With no
  // columns the loop does not run, so a zero total is not divided by.
  if (total <= available) {
    for (int i = 0; i < n; ++i) widths[i] = natural[i] * available / total;
    return widths;
  }
  QList<bool> fixed(n, false);
  float left = available;
  int open = n;
  bool changed = true;
  // Each column fixed below the share leaves more for the others, so the share is worked out again
  // until no column fits under it. For 40, 80, 400 and 200 in 300: the share 75 fixes 40, then 260
  // / 3 = 86.7 fixes 80, and the last two get 90 each.
  while (changed && open > 0) {
    changed = false;
    const float share = left / open;
    for (int i = 0; i < n; ++i) {
      if (!fixed[i] && natural[i] <= share) {
        fixed[i] = true;
        widths[i] = natural[i];
        left -= natural[i];
        --open;
        changed = true;
      }
    }
  }
  for (int i = 0; i < n; ++i)
    if (!fixed[i]) widths[i] = left / open;
  return widths;
}

}  // namespace

QByteArray listReportPdf(const QString& title, const QStringList& headings, const QList<QStringList>& rows) {
  using namespace zpdf;
  const PageFormat format = PageFormat::a4(Insets::all(56.69291338582677f));  // A4, 2 cm
  const float textWidth = format.width - format.margins.horizontal();
  const TextStyle cellStyle{kSize};
  const TextStyle headStyle{kSize, Face::Bold};
  const int n = int(headings.size());

  // Columns as wide as their widest text, as far as the page allows.
  QList<float> natural(n, 0);
  // The local textWidth hides the function of that name, hence the zpdf:: prefix. 2 * kPad is the
  // inset on both sides of a cell.
  for (int c = 0; c < n; ++c) natural[c] = zpdf::textWidth(headings[c], headStyle) + 2 * kPad;
  // The headings set the number of columns: value(c) gives an empty text where a row is short, and
  // cells past the last heading are left out.
  for (const QStringList& r : rows)
    for (int c = 0; c < n; ++c) natural[c] = std::max(natural[c], zpdf::textWidth(r.value(c), cellStyle) + 2 * kPad);
  const QList<float> widths = columnWidths(natural, textWidth);

  auto cell = [](const QString& t, const TextStyle& style) {
    return box(text(t, style), BoxStyle{Insets::all(kPad)});
  };
  std::vector<TableColumn> columns;
  std::vector<Node> header;
  for (int c = 0; c < n; ++c) {
    columns.push_back(TableColumn{0, widths[c]});
    header.push_back(cell(headings[c], headStyle));
  }
  std::vector<std::vector<Node>> body;
  body.reserve(rows.size());
  for (const QStringList& r : rows) {
    std::vector<Node> cells;
    cells.reserve(n);
    for (int c = 0; c < n; ++c) cells.push_back(cell(r.value(c), cellStyle));
    body.push_back(std::move(cells));
  }
  TableStyle style;
  style.grid = kBlack;
  style.gridWidth = 0.8f;

  Document doc(DocumentInfo{title, {}, {}});
  doc.addFlow({text(title, TextStyle{kTitleSize, Face::Bold}, Align::Center), spacer(kGap),
               table(std::move(columns), std::move(header), std::move(body), style)},
              format);
  return doc.toPdf();
}

QFuture<QByteArray> buildListReport(const QString& title, const QStringList& headings, const QList<QStringList>& rows) {
  // Captured by value, so the caller may change or drop its lists while the worker runs.
  return ui::onDocumentWorker([title, headings, rows] { return listReportPdf(title, headings, rows); });
}

}  // namespace reflist
