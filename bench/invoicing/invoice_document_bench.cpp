// An invoice of 200 lines built (company band with Code 128 and QR, client
// and terms, the lines table over several pages with running header and
// footer, the summary), against writing the same text runs with plain
// libharu calls on a fixed grid over as many pages.
//
//   build/bench/invoicing/bench_invoice_document [rounds] [output.pdf]
#include <hpdf.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "bench.h"
#include "clientes/factura_pdf.h"
#include "plain_haru.h"
#include "utils/money_format.h"
#include "widgets/comprobante_preview_dialog.h"

namespace {

constexpr int kLines = 200;

FacturaPdfGenerator::Data invoice() {
  FacturaPdfGenerator::Data d;
  d.factura = {{"facturaid", 1234},
               {"fechafac", "05/03/2025"},
               {"tipofac", "Credito"},
               {"clienteid", 1},
               {"moneda", "PYG"},
               {"fechaven", "04/04/2025"},
               {"diasc", 30},
               {"clientName", "Ana María Benítez"},
               {"clientDoc", "4.321.000"}};
  for (int i = 1; i <= kLines; ++i) {
    const double qty = 1 + i % 4, price = 1000.0 * (1 + i % 17), subtotal = qty * price;
    d.lines << QVariantMap{{"idfacdet", i},
                           {"codigocon", QString::fromUtf8("Alquiler de depósito %1").arg(i)},
                           {"conceptoDescripcion", QString::fromUtf8("Alquiler de depósito %1").arg(i)},
                           {"cantidad", qty},
                           {"preciouni", price},
                           {"subtotal", subtotal},
                           {"imp", i % 3 ? subtotal / 10 : 0.0},
                           {"nota", i % 5 ? QString() : QString("Nota de la línea %1").arg(i)},
                           {"imprimir", 1}};
  }
  Empresa e;
  e.nombre = "Inmobiliaria Sol";
  e.ruc = "80012345-6";
  e.ciudad = "Asunción";
  e.pais = "Paraguay";
  d.empresa = e;
  Client c;
  c.id = 1;
  c.nombreap = QString::fromUtf8("Ana María Benítez");
  c.nrodocumento = "4.321.000";
  c.telefono = "0981 555 111";
  c.direccion = QString::fromUtf8("Mcal. López 100");
  d.client = c;
  return d;
}

// The invoice's text runs on a fixed grid with plain libharu calls.
QByteArray plainHaru(const FacturaPdfGenerator::Data& d, int pages) {
  HPDF_Doc pdf = zpbench::haruDocument();
  HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
  HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding");
  const auto run = zpbench::haruText;
  const int perPage = (kLines + pages - 1) / pages;
  int next = 0;
  for (int p = 1; p <= pages; ++p) {
    HPDF_Page page = zpbench::haruPage(pdf);
    float y = 800;
    if (p == 1) {
      for (const char* s :
           {"zeloPRAX", "Inmobiliaria Sol", "ID Fiscal: 80012345-6 | Asunción, Paraguay", "FACTURA COMERCIAL",
            "Factura #: 0001234", "Fecha: 05/03/2025", "Vencimiento: 04/04/2025", "Estado: A CRÉDITO",
            "DATOS DEL CLIENTE / RECEPTOR", "Ana María Benítez", "ID / Doc.: 4.321.000",
            "Condición: CRÉDITO (30 DIAS)", "Moneda: PYG"}) {
        run(page, bold, 9, 30, y, QString::fromUtf8(s));
        y -= 14;
      }
    } else {
      run(page, bold, 10, 26, 815, "FACTURA COMERCIAL: #0001234");
      run(page, regular, 9, 500, 815, QString::fromUtf8("Página %1 de %2").arg(p).arg(pages));
    }
    for (int i = 0; i < perPage && next < kLines; ++i, ++next) {
      y -= 16;
      const QVariantMap& l = d.lines.at(next);
      run(page, regular, 8, 30, y, l.value("cantidad").toString());
      run(page, bold, 8.2f, 80, y, l.value("conceptoDescripcion").toString());
      run(page, regular, 8, 330, y, formatMoney(l.value("preciouni").toDouble(), "PYG"));
      run(page, regular, 8, 420, y, formatMoney(l.value("imp").toDouble(), "PYG"));
      run(page, bold, 8, 500, y, formatMoney(l.value("subtotal").toDouble(), "PYG"));
      if (!l.value("nota").toString().isEmpty()) run(page, regular, 7, 80, y - 8, l.value("nota").toString());
    }
    if (p == pages) {
      run(page, bold, 8.5f, 30, 80, "SON: GUARANÍES ...");
      run(page, bold, 13, 400, 60, "TOTAL A PAGAR: 1.000.000 PYG");
    }
    run(page, regular, 7.5f, 26, 25,
        QString::fromUtf8("Inmobiliaria Sol - Sistema Integral Zorivozorida | Asunción"));
    run(page, bold, 8, 480, 25, QString::fromUtf8("PÁGINA %1 DE %2").arg(p).arg(pages));
  }
  return zpbench::haruBytes(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int rounds = zpbench::rounds(argc, argv, 9);
  const FacturaPdfGenerator::Data data = invoice();
  const zpdf::PageFormat format = ComprobantePdfPreviewDialog::pageFormat();
  const QByteArray sample = FacturaPdfGenerator::build(data, format, "es");
  if (args.size() > 2) {
    QFile f(args[2]);
    if (f.open(QIODevice::WriteOnly)) f.write(sample);
  }
  const int pages = int(QString::fromLatin1(sample).count(QRegularExpression("/Type\\s*/Page[^s]")));
  if (pages < 2) zpbench::fail("the invoice of %d lines has %d pages", kLines, pages);
  std::fprintf(stderr, "invoice: %d lines, %d pages, %lld bytes\n", kLines, pages,
               static_cast<long long>(sample.size()));
  const auto c = zpbench::compare(
      rounds, [&] { return zpbench::timeMs([&] { FacturaPdfGenerator::build(data, format, "es"); }); },
      [&] { return zpbench::timeMs([&] { plainHaru(data, pages); }); });
  zpbench::ratio("invoices.document_build", c, 1.50);
  {
    FacturaPdfGenerator::Data empty = data;
    empty.lines.clear();
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i)
      t.push_back(zpbench::timeMs([&] { FacturaPdfGenerator::build(empty, format, "es"); }));
    std::fprintf(stderr, "  of which the invoice without lines (band, codes, boxes): %.2f ms (median)\n",
                 zpbench::median(t));
  }
  zpbench::resetPeakRss();
  FacturaPdfGenerator::build(data, format, "es");
  zpbench::memory("invoices.document_build", zpbench::peakRssMiB());
  return 0;
}
