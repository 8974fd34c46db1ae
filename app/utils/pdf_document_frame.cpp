#include "utils/pdf_document_frame.h"

#include "utils/text_sanitizer.h"

#include <QStringList>

using namespace zpdf;

namespace {

const QString kDefaultName = QStringLiteral("zeloPRAX Gestión Vodizevudore");
const QString kDefaultRuc = QStringLiteral("80000000-1");
const QString kDefaultCity = QStringLiteral("Asunción, Paraguay");
const QString kDefaultCountry = QStringLiteral("Paraguay");

QString orDefault(const QString& value, const QString& fallback) { return value.isEmpty() ? fallback : value; }

TextStyle style(float size, Face face = Face::Regular, Color color = DocumentFrame::kInk, float spacing = 0) {
  return {.size = size, .face = face, .color = color, .letterSpacing = spacing};
}

Node bandLine(const BandRow& row, bool status) {
  if (row.lineStyle) return text(san(row.label) + QLatin1Char(' ') + san(row.value), *row.lineStyle);
  const TextStyle valueStyle = status || row.valueColor
                                   ? style(8.5f, Face::Bold, row.valueColor.value_or(DocumentFrame::kInk))
                                   : style(8.5f, Face::Regular, DocumentFrame::kInk);
  const TextStyle labelStyle = style(8, row.labelBold ? Face::Bold : Face::Regular, DocumentFrame::kGrey);
  return richText({{san(row.label) + QLatin1Char(' '), labelStyle},
                   {san(row.value), valueStyle}});
}

}  // namespace

CompanyProfile CompanyProfile::from(const std::optional<Empresa>& empresa) {
  CompanyProfile p;
  if (!empresa) {
    p.nombre = kDefaultName;
    p.ruc = kDefaultRuc;
    p.ciudad = kDefaultCity;
    p.pais = kDefaultCountry;
    return p;
  }
  p.nombre = orDefault(empresa->nombre, kDefaultName);
  p.ruc = orDefault(empresa->ruc, kDefaultRuc);
  p.ciudad = orDefault(empresa->ciudad, kDefaultCity);
  p.pais = empresa->pais;
  p.direccion = empresa->direccion;
  p.telefono = empresa->telefono;
  p.email = empresa->email;
  p.actividad = empresa->actividad;
  return p;
}

QString CompanyProfile::fiscalLine() const {
  return QStringLiteral("ID Fiscal: ") + ruc + QStringLiteral(" | ") + ciudad + QStringLiteral(", ") + pais;
}

namespace DocumentFrame {

QString qrValue(QString value) { return value.replace(QLatin1Char('|'), QLatin1Char('/')); }

QString qrSummary(const std::vector<std::pair<QString, QString>>& fields) {
  QStringList parts;
  for (const auto& [label, value] : fields) parts << label + QLatin1Char(':') + qrValue(value);
  return parts.join(QLatin1Char('|'));
}

DocumentInfo documentInfo(const QString& title, const CompanyProfile& company) {
  return {.title = san(title), .author = san(company.nombre), .creator = QString::fromLatin1(kCreator)};
}

Node headerBand(const CompanyProfile& company, const HeaderBand& band) {
  std::vector<Node> left{
      box(text(QStringLiteral("zeloPRAX"), style(13, Face::Bold, kWhite, 1)),
          {.padding = Insets::symmetric(10, 5), .fill = kSlate, .radius = 4}),
      spacer(band.underBrand),
      text(san(company.nombre), style(band.companyNameSize, Face::Bold, kDark)),
      spacer(band.underName),
      text(san(company.fiscalLine()), style(8.5f, Face::Regular, kGrey)),
  };
  // The lines that follow the fiscal line, 3 points apart.
  const auto line = [&left](const QString& value, const TextStyle& st) {
    left.push_back(spacer(3));
    left.push_back(text(san(value), st));
  };
  if (!company.direccion.isEmpty()) line(company.direccion, style(8.5f, Face::Regular, kGrey));
  if (!company.telefono.isEmpty())
    line(QStringLiteral("Tel: ") + company.telefono, style(8.5f, Face::Regular, kGrey));
  if (!company.email.isEmpty()) line(company.email, style(8.5f, Face::Bold, kSlate));
  if (!company.actividad.isEmpty())
    line(QStringLiteral("Rubro: ") + company.actividad, style(7.5f, Face::Regular, kGrey));

  std::vector<Node> rows{richText({{san(band.numberLabel) + QLatin1Char(' '), style(8, Face::Bold, kGrey)},
                                   {san(band.number), style(12, Face::Bold, kDark)}})};
  for (const BandRow& r : band.rows) rows.push_back(bandLine(r, false));
  if (band.status) rows.push_back(bandLine(*band.status, true));
  if (!band.barcode.isEmpty()) {
    rows.push_back(spacer(2));
    rows.push_back(code128(band.barcode, band.barcodeWidth, band.barcodeHeight, kBlack));
  }
  std::vector<RowItem> panel{natural(column(std::move(rows), 3, Cross::Start))};
  if (!band.qrText.isEmpty()) {
    panel.push_back(natural(box(qrCode(band.qrText, 44, kBlack),
                                {.padding = Insets::all(4), .fill = kWhite, .border = kLine, .borderWidth = 0.5f})));
  }

  const Node right = column(
      {box(text(san(band.title.toUpper()),
                style(band.titleSize, Face::Bold, kWhite, band.titleLetterSpacing)),
           {.padding = Insets::symmetric(14, 6), .fill = kSlate, .radius = 12}),
       box(row(std::move(panel), 8, Cross::Center),
           {.padding = Insets::all(8), .fill = kWhite, .border = kLine, .borderWidth = 0.8f, .radius = 6})},
      band.underTitle, Cross::End);

  return row({flex(column(std::move(left), 0, Cross::Start), 5), flex(right, 5)}, 10);
}

PageFormat flowingFormat(const PageFormat& given) {
  return {given.width, given.height, {26, 22, 26, 22}};
}

PageDecoration runningHeader(const QString& runningTitle, const RunningStyle& st) {
  const QString title = san(runningTitle);
  return [title, st](int page, int count) -> Node {
    if (page <= 1) return nullptr;
    return column({row({flex(text(title, style(st.titleSize, Face::Bold, kSlate), Align::Left, 1)),
                        natural(text(QStringLiteral("Página %1 de %2").arg(page).arg(count),
                                     style(st.pageSize, Face::Regular, kGrey)))},
                       10, Cross::End),
                   rule(0.8f, kLine, st.headerRuleInner, st.headerRuleMargin)});
  };
}

PageDecoration runningFooter(const CompanyProfile& company, const QString& footerTag,
                             const RunningStyle& st) {
  const QString left = san(company.nombre + footerTag + company.ciudad);
  return [left, st](int page, int count) -> Node {
    return column({spacer(8), rule(0.8f, kLine, 0, st.footerRuleInner),
                   row({flex(text(left, style(7.5f, Face::Regular, kGrey))),
                        natural(text(QStringLiteral("PÁGINA %1 DE %2").arg(page).arg(count),
                                     style(8, Face::Bold, kSlate)))},
                       10, Cross::Center)});
  };
}

Node headerCell(const QString& value, Align align) {
  return box(text(value, style(8.2f, Face::Bold, kWhite), align), {.padding = Insets::all(5)});
}

Node bodyCell(const QString& value, Align align, bool bold) {
  return box(text(san(value), style(8, bold ? Face::Bold : Face::Regular, kInk), align),
             {.padding = {5, 4.5f, 5, 4.5f}});
}

TableStyle tableStyle() {
  return {.headerFill = kSlate, .headerRadius = 4, .rowFills = {kWhite, kStripe}, .rowRule = kLine, .rowRuleWidth = 0.5f};
}

}  // namespace DocumentFrame
