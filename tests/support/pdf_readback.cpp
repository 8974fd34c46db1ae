/*
 * Answers questions about a PDF by starting command-line tools through one shared runner and
 * parsing what they print. The page count is read through the info lookup, and barcodes are read
 * from a page first rendered to PNG. A tool that cannot run raises no error here: it shows up as
 * empty text, an empty list or a zero count.
 */
#include "support/pdf_readback.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace pdftest {

QString run(const QString& program, const QStringList& args, int* exitCode) {
  QProcess p;
  p.start(program, args);
  // False both when the program cannot start and after 120 seconds; exitCode is then left
  // untouched, so the caller should initialise it.
  if (!p.waitForFinished(120000)) return {};
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString writeTemp(const QByteArray& pdf, const QString& name) {
  const QString path = QDir(zptest::makeTempDir("pdf")).filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(pdf);
  return path;
}

QString pdftotext(const QString& path, int page) {
  QStringList args{"-layout", "-enc", "UTF-8"};
  // First and last page are the same, so page 3 gives "-f 3 -l 3" and only that page.
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << path << "-";
  return run("pdftotext", args);
}

QString info(const QString& path, const QString& field) {
  const QString out = run("pdfinfo", {"-enc", "UTF-8", path});
  const QRegularExpression re("^" + QRegularExpression::escape(field) + ":\\s*(.*)$",
                              QRegularExpression::MultilineOption);
  const auto m = re.match(out);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

int pageCount(const QString& path) { return info(path, "Pages").toInt(); }

QStringList fonts(const QString& path) {
  QStringList lines = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts);
  // The first two lines are the column names and the dashes under them.
  if (lines.size() >= 2) lines = lines.mid(2);
  return lines;
}

std::vector<WordBox> wordBoxes(const QString& path) {
  const QString html = run("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"});
  static const QRegularExpression re(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<WordBox> out;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                   m.captured(4).toDouble()});
  }
  return out;
}

QString renderPng(const QString& path, int page, int dpi) {
  const QString prefix = QDir(zptest::makeTempDir("png")).filePath("page");
  run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                   "-singlefile", path, prefix});
  // With -singlefile, pdftoppm adds no page number, so the prefix plus ".png" is the exact name.
  return prefix + ".png";
}

QStringList barcodes(const QString& path, int page, int dpi) {
  const QString png = renderPng(path, page, dpi);
  // Order matters: everything is disabled first, then the two wanted code types are enabled.
  return run("zbarimg", {"--quiet", "-Sdisable", "-Scode128.enable", "-Sqrcode.enable", png})
      .split('\n', Qt::SkipEmptyParts);
}

}  // namespace pdftest
