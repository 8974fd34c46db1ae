// The list report read back with poppler: title, headings and rows in the
// order given, page breaks, texts outside the faces' encoding.
#include "support/test_support.h"
#include "widgets/reference_list/reference_list_report.h"

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Read {
  int pages = 0;
  QString text;  // every page's text, pages joined by "\f"
  QSizeF pageSize;
};

// Bytes that poppler cannot load give a Read with pages left at 0, so a test that asserts the page
// count stops there instead of searching an empty text.
Read readPdf(const QByteArray& pdf) {
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
  Read out;
  if (!doc) return out;
  out.pages = doc->numPages();
  QStringList texts;
  for (int i = 0; i < out.pages; ++i) {
    std::unique_ptr<Poppler::Page> page = doc->page(i);
    // A null rectangle makes poppler return the text of the whole page.
    texts << page->text(QRectF());
    if (i == 0) out.pageSize = page->pageSizeF();
  }
  out.text = texts.join(QChar('\f'));
  return out;
}

TEST(ListReport, HoldsTheTitleHeadingsAndRowsInTheOrderGivenOnA4) {
  // buildListReport delivers its bytes through a future, while the tests below call listReportPdf
  // directly. The rows are sorted neither by id (9, 10, 2) nor by name, so a report that sorted
  // them would fail the order check.
  const QByteArray pdf = zptest::await(reflist::buildListReport(
      "Reporte de Clientes", {"ID", "Nombre y Apellido", "Email"},
      {{"9", "Zulma Ríos", "z@x.py"}, {"10", "ana Benítez", "a@x.py"}, {"2", "Óscar Paz", "o@x.py"}}));
  const Read r = readPdf(pdf);
  ASSERT_EQ(r.pages, 1);
  // A4 is 210 x 297 mm, which at 72 points to the inch is 595.28 x 841.89.
  EXPECT_NEAR(r.pageSize.width(), 595.28, 0.5);
  EXPECT_NEAR(r.pageSize.height(), 841.89, 0.5);
  const QStringList order{"Reporte de Clientes", "ID", "Nombre y Apellido", "Email", "Zulma Ríos", "ana Benítez",
                          "Óscar Paz"};
  qsizetype at = 0;
  for (const QString& piece : order) {
    const qsizetype found = r.text.indexOf(piece, at);
    EXPECT_GE(found, 0) << piece.toStdString() << " missing or out of order in:\n" << r.text.toStdString();
    // The next search begins after this piece, which turns a plain search into a check of order. A
    // missing piece leaves the position alone, so the pieces after it are still checked.
    if (found >= 0) at = found + piece.size();
  }
}

TEST(ListReport, ALongListRunsOverSeveralPagesWithEveryRowOnce) {
  QList<QStringList> rows;
  // Padding to four digits keeps the counts below exact: unpadded, "Cliente 1" would also be found
  // inside "Cliente 10" and "Cliente 150".
  for (int i = 1; i <= 300; ++i) rows << QStringList{QString::number(i), QString("Cliente %1").arg(i, 4, 10, QChar('0'))};
  const Read r = readPdf(reflist::listReportPdf("Reporte de Clientes", {"ID", "Nombre y Apellido"}, rows));
  EXPECT_GT(r.pages, 1);
  for (int i : {1, 150, 300}) EXPECT_EQ(r.text.count(QString("Cliente %1").arg(i, 4, 10, QChar('0'))), 1) << i;
  // The header row is repeated at the top of every page.
  EXPECT_EQ(r.text.count("Nombre y Apellido"), r.pages);
}

TEST(ListReport, ANameOutsideLatin1StillPrintsWithTheRestOfItsRow) {
  const Read r = readPdf(reflist::listReportPdf("Reporte", {"Nombre", "Ciudad"}, {{"Łukasz Nowak", "Asunción"}}));
  ASSERT_EQ(r.pages, 1);
  // The Ł is U+0141, beyond Latin-1. The search starts at the second letter, so it accepts
  // whatever is printed in place of the first.
  EXPECT_TRUE(r.text.contains("ukasz Nowak")) << r.text.toStdString();
  EXPECT_TRUE(r.text.contains("Asunción"));
}

TEST(ListReport, ATableWithoutRowsHoldsTitleAndHeadings) {
  const Read r = readPdf(reflist::listReportPdf("Reporte de Ciudades", {"Código", "Descripción"}, {}));
  ASSERT_EQ(r.pages, 1);
  EXPECT_TRUE(r.text.contains("Reporte de Ciudades"));
  EXPECT_TRUE(r.text.contains("Descripción"));
}

}  // namespace
