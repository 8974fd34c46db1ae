// The baseline of the document benches: a document written with plain libharu
// calls (Helvetica, compressed contents, A4 pages), as the layer's own output.
//
//   HPDF_Doc pdf = zpbench::haruDocument();
//   HPDF_Page page = zpbench::haruPage(pdf);
//   zpbench::haruText(page, HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding"), 9, 30, 800, text);
//   const QByteArray bytes = zpbench::haruBytes(pdf);  // frees the document
#pragma once

#include <hpdf.h>

#include <QByteArray>
#include <QString>

#include "zpdf/zpdf.h"

namespace zpbench {

inline HPDF_Doc haruDocument() {
  HPDF_Doc pdf = HPDF_New([](HPDF_STATUS, HPDF_STATUS, void*) {}, nullptr);
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
  return pdf;
}

inline HPDF_Page haruPage(HPDF_Doc pdf) {
  HPDF_Page page = HPDF_AddPage(pdf);
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  return page;
}

// One text run at (x, y), in the documents' single-byte encoding.
inline void haruText(HPDF_Page page, HPDF_Font font, float size, float x, float y, const QString& text) {
  const QByteArray bytes = zpdf::toWinAnsi(text);
  HPDF_Page_SetFontAndSize(page, font, size);
  HPDF_Page_BeginText(page);
  HPDF_Page_TextOut(page, x, y, bytes.constData());
  HPDF_Page_EndText(page);
}

// The saved document's bytes; the document is freed.
inline QByteArray haruBytes(HPDF_Doc pdf) {
  HPDF_SaveToStream(pdf);
  HPDF_UINT32 size = HPDF_GetStreamSize(pdf);
  QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
  HPDF_ResetStream(pdf);
  HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
  out.resize(size);
  HPDF_Free(pdf);
  return out;
}

}  // namespace zpbench
