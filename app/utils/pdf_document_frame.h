// The frame shared by the printed documents (receipt, contract, invoice): the
// company profile with its defaults, the palette, the document properties, the
// header band at the top of the first page, the running header and footer of
// flowing documents, and the table cells. Built on the zpdf layer.
//
//   const CompanyProfile company = CompanyProfile::from(empresa);   // std::optional<Empresa>
//   zpdf::Document doc(DocumentFrame::documentInfo("Factura 0000012", company));
//   HeaderBand band;
//   band.title = "FACTURA"; band.numberLabel = "FACTURA N°"; band.number = padNumber(12, 7);
//   band.rows = {{"Fecha:", "05/03/2024"}};
//   band.status = BandRow{"Estado:", "PAGADO", DocumentFrame::kPaid};
//   band.barcode = "FAC" + band.number; band.qrText = "Factura:0000012|Total:1.500";
//   doc.addFlow({DocumentFrame::headerBand(company, band), ...},
//               DocumentFrame::flowingFormat(format),
//               DocumentFrame::runningHeader("FACTURA: #0000012"),
//               DocumentFrame::runningFooter(company, " - Factura - "));
//
// Texts that come from data pass through san() here; header cells and the QR
// text are used as given. Pure functions; usable from any thread.
#pragma once

#include "configuraciones/empresa_model.h"

#include "zpdf/zpdf.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct CompanyProfile {
  QString nombre;
  QString ruc;
  QString ciudad;
  QString pais;
  QString direccion;
  QString telefono;
  QString email;
  QString actividad;

  // The profile with its defaults: name, tax id and city when missing or
  // empty, the country "Paraguay" only when the whole profile is missing.
  static CompanyProfile from(const std::optional<Empresa>& empresa);

  // "ID Fiscal: " + ruc + " | " + ciudad + ", " + pais (not sanitised).
  QString fiscalLine() const;
};

// One line of the header band's panel: a label (8 pt grey) and its value
// (8.5 pt ink).
struct BandRow {
  QString label;
  QString value;
  std::optional<zpdf::Color> valueColor{};  // a status: bold in this colour
  bool labelBold = false;
  std::optional<zpdf::TextStyle> lineStyle{};  // label and value both in this style
};

struct HeaderBand {
  QString title;        // the title pill, written in capitals
  float titleSize = 12;
  float titleLetterSpacing = 0.8f;
  QString numberLabel;  // before the padded number
  QString number;       // the padded document number
  std::vector<BandRow> rows;   // the document's own rows (dates, type)
  std::optional<BandRow> status;
  QString barcode;      // Code 128 text, e.g. "REC0000012"
  float barcodeWidth = 105;
  float barcodeHeight = 18;
  QString qrText;       // not sanitised
  // The letterhead's sizes and spaces: the frame's own unless a document
  // gives its own.
  float companyNameSize = 13;
  float underBrand = 8;  // from the brand box to the company name
  float underName = 3;   // from the company name to the fiscal line
  float underTitle = 8;  // from the title pill to the number panel
};

// The running header's and footer's sizes and spaces: the frame's own unless
// a document gives its own.
struct RunningStyle {
  float titleSize = 10;         // the running title, bold slate
  float pageSize = 9;           // "Página n de N", grey
  float headerRuleInner = 4;    // between the header's texts and its rule
  float headerRuleMargin = 12;  // between the header's rule and the content
  float footerRuleInner = 4;    // between the footer's rule and its texts
};

namespace DocumentFrame {

inline constexpr zpdf::Color kSlate{0x546A7B};
inline constexpr zpdf::Color kDark{0x384752};
inline constexpr zpdf::Color kGrey{0x64748B};
inline constexpr zpdf::Color kInk{0x0F172A};
inline constexpr zpdf::Color kLine{0xCBD5E1};
inline constexpr zpdf::Color kPanel{0xF8FAFC};
inline constexpr zpdf::Color kStripe{0xF1F5F9};
inline constexpr zpdf::Color kPaid{0x16A34A};
inline constexpr zpdf::Color kPending{0xD97706};
inline constexpr zpdf::Color kCredit{0x546A7B};

inline constexpr char kCreator[] = "zeloPRAX Vodizevudore";

// A value as it stands in a QR text: a "|" would run it into the next field
// (a stored name could add a field of its own), so it becomes "/".
QString qrValue(QString value);
// The QR text of a document: each field as label + ":" + its qrValue, joined
// by "|" (not sanitised): qrSummary({{"Recibo", "0000012"}, {"Monto", "1.500"}})
// is "Recibo:0000012|Monto:1.500".
QString qrSummary(const std::vector<std::pair<QString, QString>>& fields);

// Title as given and author the company name, both through san (a PDF's
// information strings hold Latin-1 only, as the faces do); creator
// "zeloPRAX Vodizevudore".
zpdf::DocumentInfo documentInfo(const QString& title, const CompanyProfile& company);

// The header band: company on the left, title pill and number panel on the
// right, halves of equal width 10 points apart.
zpdf::Node headerBand(const CompanyProfile& company, const HeaderBand& band);

// The page size of `given` with the margins of flowing documents (26 points
// left and right, 22 top and bottom).
zpdf::PageFormat flowingFormat(const zpdf::PageFormat& given);

// On every page but the first: san(runningTitle) (10 pt bold slate, on one
// line, cut with "..." when it is longer) on the left, "Página n de N" (9 pt
// grey) on the right, over a 0.8 point rule, 12 points above the content.
zpdf::PageDecoration runningHeader(const QString& runningTitle, const RunningStyle& style = {});

// On every page: san(company name + footerTag + company city) (7.5 pt grey) on
// the left, "PÁGINA n DE N" (8 pt bold slate) on the right, under a 0.8 point
// rule, 8 points below the content.
zpdf::PageDecoration runningFooter(const CompanyProfile& company, const QString& footerTag,
                                   const RunningStyle& style = {});

// Table header cell: the text unchanged, 8.2 pt bold white, 5 points around.
zpdf::Node headerCell(const QString& text, zpdf::Align align = zpdf::Align::Left);
// Table body cell: san(text), 8 pt ink, 5 points left and right, 4.5 above and below.
zpdf::Node bodyCell(const QString& text, zpdf::Align align = zpdf::Align::Left, bool bold = false);
// Slate header row with corners of radius 4; white and #F1F5F9 rows in turn,
// each with a 0.5 point #CBD5E1 rule under it.
zpdf::TableStyle tableStyle();

}  // namespace DocumentFrame
