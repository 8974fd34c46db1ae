// The QR summary of a document, built from stored texts: whatever the
// values, no value adds a field of its own, and the header band with its QR
// code is drawn and the document written.
#include "fuzz_target.h"
#include "utils/pdf_document_frame.h"

ZP_FUZZ_TARGET(qr_payload) {
  const std::vector<QString> parts = zpfuzz::pieces(data, size);
  std::vector<std::pair<QString, QString>> fields;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) fields.emplace_back(parts[i], parts[i + 1]);
  const QString qr = DocumentFrame::qrSummary(fields);
  // Labels are the program's own, without "|": whatever the values, the text
  // splits into exactly its fields, each its label and its value (a "|" in it
  // written "/").
  bool plainLabels = !fields.empty();
  for (const auto& field : fields) plainLabels = plainLabels && !field.first.contains('|');
  if (plainLabels) {
    const QStringList split = qr.split('|');
    ZP_FUZZ_CHECK(split.size() == qsizetype(fields.size()), qr);
    for (size_t i = 0; i < fields.size(); ++i) {
      const QString value = QString(fields[i].second).replace('|', '/');
      ZP_FUZZ_CHECK(split[qsizetype(i)] == fields[i].first + ":" + value, qr);
    }
  }

  HeaderBand band;
  band.title = "Recibo";
  band.numberLabel = "Nro.";
  band.number = "0000012";
  band.barcode = "REC0000012";
  band.qrText = qr;
  zpdf::Document doc;
  doc.addPage(DocumentFrame::headerBand(CompanyProfile{}, band));
  QByteArray pdf;
  try {
    pdf = doc.toPdf();
  } catch (const zpdf::Error& e) {
    ZP_FUZZ_CHECK(false, QString::fromUtf8(e.what()));
  }
  ZP_FUZZ_CHECK(pdf.startsWith("%PDF-"), qr.left(80));
}
