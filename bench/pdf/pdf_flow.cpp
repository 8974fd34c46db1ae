// Times the layout layer on a flowing document of 52 pages (a table of 2000
// rows with a repeated header row, running header and footer) against writing
// the same text runs with plain libharu calls.
//
//   build/bench/pdf/bench_pdf_flow [rounds] [output.pdf]
//
// With an output path the layer's document is written there to look at.
#include <hpdf.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <vector>

#include "bench.h"
#include "plain_haru.h"
#include "zpdf/zpdf.h"

using namespace zpdf;

namespace {

constexpr int kRows = 2000;
constexpr Color kSlate(0x546A7B);
constexpr Color kGrey(0x64748B);
constexpr Color kLine(0xCBD5E1);

// Holds finished texts, so that formatting numbers and dates stays outside the time of both sides.
struct RowData {
  QString nro, fecha, descripcion, estado, importe;
};

// Every field comes from i alone, so each run measures the same document. i = 2000 gives
// 13/09/2024, operation 266, PAGADO and 3.000,00; the day stays within 1 to 28 and so exists in
// every month.
std::vector<RowData> rowsData() {
  std::vector<RowData> rows;
  rows.reserve(kRows);
  for (int i = 1; i <= kRows; ++i) {
    rows.push_back(
        {QString::number(i),
         QString("%1/%2/2024").arg(1 + i % 28, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0')),
         QString::fromUtf8("Cuota %1 de la operación %2 – alquiler").arg(i).arg(100 + i / 12),
         i % 3 ? QString::fromUtf8("PAGADO") : QString::fromUtf8("PENDIENTE"),
         QString("%1.%2,00").arg(1 + i / 1000).arg(i % 1000, 3, 10, QChar('0'))});
  }
  return rows;
}

Node cell(const QString& s, Align a = Align::Left, bool bold = false) {
  return box(text(s, {.size = 8, .face = bold ? Face::Bold : Face::Regular, .color = Color(0x0F172A)}, a),
             {.padding = {5, 4.5f, 5, 4.5f}});
}

// Builds the node tree and the PDF from scratch on each call, so the cost of making 10 000 cells
// counts as the layer's. The page count goes out through pages, which must not be null.
QByteArray withLayer(const std::vector<RowData>& data, int* pages) {
  std::vector<std::vector<Node>> rows;
  rows.reserve(data.size());
  for (const RowData& r : data) {
    // Five cells a row, in the order of the column widths and headings given to the table below.
    rows.push_back({cell(r.nro, Align::Right), cell(r.fecha), cell(r.descripcion), cell(r.estado),
                    cell(r.importe, Align::Right, true)});
  }
  const auto header = [](const QString& s, Align a = Align::Left) {
    return box(text(s, {.size = 8.2f, .face = Face::Bold, .color = kWhite}, a), {.padding = Insets::all(5)});
  };
  Document doc({.title = "Listado", .author = "Bench", .creator = "zeloPRAX Vodizevudore"});
  // The flow takes its content, the page format, and two callbacks that build the running header
  // and footer from the page number and the page total.
  doc.addFlow(
      {text("LISTADO DE CUOTAS", {.size = 14, .face = Face::Bold, .color = kSlate}), spacer(10),
       table({{.flex = 1}, {.flex = 2}, {.flex = 6}, {.flex = 2}, {.flex = 2}},
             {header("Nro", Align::Right), header("Fecha"), header(QString::fromUtf8("Descripción")),
              header("Estado"), header("Importe", Align::Right)},
             std::move(rows),
             {.headerFill = kSlate,
              .headerRadius = 4,
              .rowFills = {kWhite, Color(0xF1F5F9)},
              .rowRule = kLine})},
      PageFormat::a4({26, 22, 26, 22}),
      [](int page, int count) -> Node {
        // The first page already opens with the large title, so a null node leaves it without the
        // running header.
        if (page == 1) return nullptr;
        return column(
            {row({flex(text("LISTADO DE CUOTAS", {.size = 10, .face = Face::Bold, .color = kSlate})),
                  natural(text(QString::fromUtf8("Página %1 de %2").arg(page).arg(count),
                               {.size = 9, .color = kGrey}))}),
             rule(0.8f, kLine, 2, 12)});
      },
      [](int page, int count) -> Node {
        return column({spacer(8), rule(0.8f, kLine, 0, 4),
                       row({flex(text("Empresa - Listado - Ciudad", {.size = 7.5f, .color = kGrey})),
                            natural(text(QString::fromUtf8("PÁGINA %1 DE %2").arg(page).arg(count),
                                         {.size = 8, .face = Face::Bold, .color = kSlate}))})});
      });
  // toPdf comes first; the page count is asked of the finished document.
  QByteArray pdf = doc.toPdf();
  *pages = doc.pageCount();
  return pdf;
}

// The same text runs, placed on a fixed grid with plain libharu calls.
QByteArray plainHaru(const std::vector<RowData>& data, int pages) {
  HPDF_Doc pdf = zpbench::haruDocument();
  HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
  HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding");
  // Rounded up so that no row is left over: 2000 rows on 52 pages give 2051 / 52 = 39, and the
  // last page takes the remaining 11. pages must be at least 1.
  const int perPage = static_cast<int>((data.size() + pages - 1) / pages);
  const float xs[] = {30, 80, 150, 400, 480};
  const auto run = zpbench::haruText;
  size_t next = 0;
  for (int p = 1; p <= pages; ++p) {
    HPDF_Page page = zpbench::haruPage(pdf);
    float y = 800;
    if (p > 1) {
      run(page, bold, 10, 26, 815, "LISTADO DE CUOTAS");
      run(page, regular, 9, 500, 815, QString::fromUtf8("Página %1 de %2").arg(p).arg(pages));
    } else {
      run(page, bold, 14, 26, 815, "LISTADO DE CUOTAS");
    }
    const char* headers[] = {"Nro", "Fecha", "Descripción", "Estado", "Importe"};
    for (int c = 0; c < 5; ++c) run(page, bold, 8.2f, xs[c], y, QString::fromUtf8(headers[c]));
    for (int i = 0; i < perPage && next < data.size(); ++i, ++next) {
      // With 39 rows of 18 points y ends at 98, clear of the footer at 25.
      y -= 18;
      const RowData& r = data[next];
      run(page, regular, 8, xs[0], y, r.nro);
      run(page, regular, 8, xs[1], y, r.fecha);
      run(page, regular, 8, xs[2], y, r.descripcion);
      run(page, regular, 8, xs[3], y, r.estado);
      run(page, bold, 8, xs[4], y, r.importe);
    }
    run(page, regular, 7.5f, 26, 25, "Empresa - Listado - Ciudad");
    run(page, bold, 8, 480, 25, QString::fromUtf8("PÁGINA %1 DE %2").arg(p).arg(pages));
  }
  return zpbench::haruBytes(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int rounds = zpbench::rounds(argc, argv, 9);
  const std::vector<RowData> data = rowsData();

  int pages = 0;
  // This untimed build gives the bytes for the optional file and the page count, which plainHaru
  // needs before the first round.
  const QByteArray sample = withLayer(data, &pages);
  // The path is the second argument, so a round count has to stand before it.
  if (args.size() > 2) {
    QFile f(args[2]);
    if (f.open(QIODevice::WriteOnly)) f.write(sample);
  }
  std::fprintf(stderr, "flowing document: %d rows, %d pages, %lld bytes\n", kRows, pages,
               static_cast<long long>(sample.size()));
  // The layer's side writes pages again in each round; the data does not change, so plainHaru
  // keeps dividing by the same count.
  const auto c = zpbench::compare(
      rounds, [&] { return zpbench::timeMs([&] { withLayer(data, &pages); }); },
      [&] { return zpbench::timeMs([&] { plainHaru(data, pages); }); });
  zpbench::ratio("pdf.flow_document", c, 1.30);
  // Without the reset the peak would also cover the rounds, libharu's documents among them.
  zpbench::resetPeakRss();
  withLayer(data, &pages);
  zpbench::memory("pdf.flow_document", zpbench::peakRssMiB());
  return 0;
}
