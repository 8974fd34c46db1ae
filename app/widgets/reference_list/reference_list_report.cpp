#include "widgets/reference_list/reference_list_report.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

#include <hpdf.h>

#include <algorithm>
#include <stdexcept>

namespace reflist {

namespace {

constexpr double kPageW = 595.28;
constexpr double kPageH = 841.89;
constexpr double kMargin = 56.69;  // 2 cm
constexpr double kTitleSize = 24;
constexpr double kGap = 20;
constexpr double kSize = 10;
constexpr double kPad = 5;
constexpr double kLineH = kSize * 1.2;

void onHpdfError(HPDF_STATUS error, HPDF_STATUS detail, void* user) {
  auto* message = static_cast<QString*>(user);
  if (message->isEmpty())
    *message = QStringLiteral("PDF error 0x%1 (%2)").arg(uint(error), 4, 16, QLatin1Char('0')).arg(uint(detail));
}

// The text in the standard fonts' WinAnsi encoding; a character it lacks
// becomes a blank, so that no text can spoil the output.
QByteArray winAnsi(const QString& text) {
  static const QHash<char32_t, char> extra = {
      {0x20AC, char(0x80)}, {0x201A, char(0x82)}, {0x0192, char(0x83)}, {0x201E, char(0x84)}, {0x2026, char(0x85)},
      {0x2020, char(0x86)}, {0x2021, char(0x87)}, {0x02C6, char(0x88)}, {0x2030, char(0x89)}, {0x0160, char(0x8A)},
      {0x2039, char(0x8B)}, {0x0152, char(0x8C)}, {0x017D, char(0x8E)}, {0x2018, char(0x91)}, {0x2019, char(0x92)},
      {0x201C, char(0x93)}, {0x201D, char(0x94)}, {0x2022, char(0x95)}, {0x2013, char(0x96)}, {0x2014, char(0x97)},
      {0x02DC, char(0x98)}, {0x2122, char(0x99)}, {0x0161, char(0x9A)}, {0x203A, char(0x9B)}, {0x0153, char(0x9C)},
      {0x017E, char(0x9E)}, {0x0178, char(0x9F)}};
  QByteArray out;
  out.reserve(text.size());
  for (char32_t c : text.toUcs4()) {
    if (c == '\t' || c == '\n' || c == '\r') {
      out += ' ';
    } else if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) {
      out += char(c);
    } else if (auto it = extra.constFind(c); it != extra.constEnd()) {
      out += *it;
    } else {
      out += ' ';
    }
  }
  return out;
}

double width(HPDF_Font font, double size, const QByteArray& text) {
  if (text.isEmpty()) return 0;
  HPDF_TextWidth tw = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text.constData()),
                                          HPDF_UINT(text.size()));
  return tw.width * size / 1000.0;
}

// Word wrapping by the font's metrics; a word wider than the line is broken.
QList<QByteArray> wrap(HPDF_Font font, double size, const QByteArray& text, double maxWidth) {
  QList<QByteArray> lines;
  QByteArray line;
  auto flushWord = [&](QByteArray word) {
    QByteArray candidate = line.isEmpty() ? word : line + ' ' + word;
    if (width(font, size, candidate) <= maxWidth) {
      line = candidate;
      return;
    }
    if (!line.isEmpty()) lines << line;
    line.clear();
    while (width(font, size, word) > maxWidth && word.size() > 1) {
      int n = int(word.size()) - 1;
      while (n > 1 && width(font, size, word.left(n)) > maxWidth) --n;
      lines << word.left(n);
      word = word.mid(n);
    }
    line = word;
  };
  for (const QByteArray& word : text.split(' ')) {
    if (!word.isEmpty()) flushWord(word);
  }
  lines << line;
  return lines;
}

// Column widths that fill the text width: narrow columns keep their natural
// width, the others share what is left equally.
QList<double> columnWidths(const QList<double>& natural, double available) {
  const int n = int(natural.size());
  QList<double> widths(n, 0);
  double total = 0;
  for (double w : natural) total += w;
  if (total <= available) {
    for (int i = 0; i < n; ++i) widths[i] = natural[i] * available / total;
    return widths;
  }
  QList<bool> fixed(n, false);
  double left = available;
  int open = n;
  bool changed = true;
  while (changed && open > 0) {
    changed = false;
    const double share = left / open;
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

struct Writer {
  HPDF_Doc doc = nullptr;
  HPDF_Font regular = nullptr;
  HPDF_Font bold = nullptr;
  HPDF_Page page = nullptr;
  double y = 0;  // top of the free space on the page
  QString error;

  void newPage() {
    page = HPDF_AddPage(doc);
    HPDF_Page_SetWidth(page, HPDF_REAL(kPageW));
    HPDF_Page_SetHeight(page, HPDF_REAL(kPageH));
    HPDF_Page_SetLineWidth(page, 0.8f);
    y = kPageH - kMargin;
  }
  void text(HPDF_Font font, double size, double x, double baseline, const QByteArray& t) {
    if (t.isEmpty()) return;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, HPDF_REAL(size));
    HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(baseline), t.constData());
    HPDF_Page_EndText(page);
  }
  // One table row of pre-wrapped cells, at most `maxLines` lines.
  void row(const QList<QList<QByteArray>>& cells, const QList<double>& widths, HPDF_Font font, int lineCount) {
    const double h = lineCount * kLineH + 2 * kPad;
    double x = kMargin;
    for (int c = 0; c < cells.size(); ++c) {
      HPDF_Page_Rectangle(page, HPDF_REAL(x), HPDF_REAL(y - h), HPDF_REAL(widths[c]), HPDF_REAL(h));
      HPDF_Page_Stroke(page);
      for (int l = 0; l < std::min(lineCount, int(cells[c].size())); ++l)
        text(font, kSize, x + kPad, y - kPad - (l + 1) * kLineH + kLineH * 0.22, cells[c][l]);
      x += widths[c];
    }
    y -= h;
  }
};

}  // namespace

QByteArray listReportPdf(const QString& title, const QStringList& headings, const QList<QStringList>& rows) {
  Writer w;
  w.doc = HPDF_New(onHpdfError, &w.error);
  if (!w.doc) throw std::runtime_error("No se pudo crear el documento PDF");
  struct Free {
    HPDF_Doc d;
    ~Free() { HPDF_Free(d); }
  } guard{w.doc};
  HPDF_SetCompressionMode(w.doc, HPDF_COMP_ALL);
  HPDF_SetInfoAttr(w.doc, HPDF_INFO_TITLE, winAnsi(title).constData());
  w.regular = HPDF_GetFont(w.doc, "Helvetica", "WinAnsiEncoding");
  w.bold = HPDF_GetFont(w.doc, "Helvetica-Bold", "WinAnsiEncoding");

  const double textWidth = kPageW - 2 * kMargin;
  const int n = int(headings.size());

  // Encode once; natural column widths from the widest text of each column.
  QList<QByteArray> head;
  QList<double> natural(n, 0);
  for (int c = 0; c < n; ++c) {
    head << winAnsi(headings[c]);
    natural[c] = width(w.bold, kSize, head[c]) + 2 * kPad;
  }
  QList<QList<QByteArray>> body;
  body.reserve(rows.size());
  for (const QStringList& r : rows) {
    QList<QByteArray> cells;
    for (int c = 0; c < n; ++c) {
      cells << winAnsi(r.value(c));
      natural[c] = std::max(natural[c], width(w.regular, kSize, cells[c]) + 2 * kPad);
    }
    body << cells;
  }
  const QList<double> widths = columnWidths(natural, textWidth);

  auto wrapRow = [&](const QList<QByteArray>& cells, HPDF_Font font, int* lines) {
    QList<QList<QByteArray>> out;
    *lines = 1;
    for (int c = 0; c < n; ++c) {
      out << wrap(font, kSize, cells[c], widths[c] - 2 * kPad);
      *lines = std::max(*lines, int(out.last().size()));
    }
    return out;
  };
  int headLines = 0;
  const QList<QList<QByteArray>> headCells = wrapRow(head, w.bold, &headLines);
  const double bottom = kMargin;

  w.newPage();
  // Title, centred (wrapped if it is wider than the page).
  for (const QByteArray& line : wrap(w.bold, kTitleSize, winAnsi(title), textWidth)) {
    const double lw = width(w.bold, kTitleSize, line);
    w.text(w.bold, kTitleSize, kMargin + (textWidth - lw) / 2, w.y - kTitleSize * 0.9, line);
    w.y -= kTitleSize * 1.2;
  }
  w.y -= kGap;
  if (n > 0) {
    w.row(headCells, widths, w.bold, headLines);
    for (const QList<QByteArray>& cells : body) {
      int lines = 0;
      QList<QList<QByteArray>> wrapped = wrapRow(cells, w.regular, &lines);
      double h = lines * kLineH + 2 * kPad;
      if (w.y - h < bottom) {
        w.newPage();
        w.row(headCells, widths, w.bold, headLines);
        // A row taller than a whole page keeps the lines that fit.
        const int fit = int((w.y - bottom - 2 * kPad) / kLineH);
        lines = std::max(1, std::min(lines, fit));
        h = lines * kLineH + 2 * kPad;
      }
      w.row(wrapped, widths, w.regular, lines);
    }
  }
  if (HPDF_SaveToStream(w.doc) != HPDF_OK || !w.error.isEmpty())
    throw std::runtime_error((w.error.isEmpty() ? QStringLiteral("PDF error") : w.error).toStdString());
  QByteArray bytes(qsizetype(HPDF_GetStreamSize(w.doc)), Qt::Uninitialized);
  HPDF_UINT32 size = HPDF_UINT32(bytes.size());
  HPDF_ResetStream(w.doc);
  HPDF_ReadFromStream(w.doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
  bytes.resize(size);
  return bytes;
}

QFuture<QByteArray> buildListReport(const QString& title, const QStringList& headings, const QList<QStringList>& rows) {
  return QtConcurrent::run([title, headings, rows] { return listReportPdf(title, headings, rows); });
}

}  // namespace reflist
