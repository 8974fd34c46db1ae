// Reading a PDF back the way a reader sees it: poppler's tools and zbar.
// Every file goes to a temporary folder below zptest::testRoot().
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace pdftest {

// Runs a program; its standard output (empty when it could not run).
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr);

// Writes the bytes to a new file in a temporary folder; its path.
QString writeTemp(const QByteArray& pdf, const QString& name = "doc.pdf");

QString pdftotext(const QString& path, int page = 0);  // 0: every page
int pageCount(const QString& path);
QString info(const QString& path, const QString& field);  // a pdfinfo field, e.g. "Title"
// Lines of `pdffonts` below its heading.
QStringList fonts(const QString& path);
// The codes zbarimg finds on a page rendered at `dpi`, as "TYPE:text" lines.
QStringList barcodes(const QString& path, int page, int dpi = 300);
// The words poppler finds, in reading order, with their boxes in points.
struct WordBox {
  QString text;
  double xMin, yMin, xMax, yMax;
};
std::vector<WordBox> wordBoxes(const QString& path);
// Renders a page to a PNG; its path.
QString renderPng(const QString& path, int page, int dpi);

}  // namespace pdftest
