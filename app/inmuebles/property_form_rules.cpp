/*
 * Turns field texts into stored values and back, and decides which list entry is preselected.
 * Validators and build() share parseNumber, so a number that passes its check is the number that
 * gets saved.
 */
#include "inmuebles/property_form_rules.h"

#include <cmath>

#include "utils/number_format.h"

namespace property_form {

QString fieldText(double stored) {
  // An empty field reads back as 0 through valueOf, so a stored 0 survives the round trip in an
  // optional field.
  if (!std::isfinite(stored) || stored <= 0.0) return QString();
  return formatPlain(stored, 2);
}

std::optional<double> parseNumber(const QString& text) {
  double value = 0.0;
  if (!parsePlainNumber(text, &value) || value < 0.0) return std::nullopt;
  // Negative zero gets this far because -0.0 is not less than 0.0; it also equals 0.0, so the
  // plain 0.0 replaces it.
  return value == 0.0 ? 0.0 : value;  // "-0" reads as 0
}

double valueOf(const QString& text) { return parseNumber(text).value_or(0.0); }

namespace {

QString required(const QString& text, const char* message) {
  return text.trimmed().isEmpty() ? QString::fromUtf8(message) : QString();
}

const char kNotANumber[] = "Ingresa un número válido";

}  // namespace

QString descriptionError(const QString& text) { return required(text, "Por favor ingresa la descripción"); }

QString addressError(const QString& text) { return required(text, "Por favor ingresa la dirección"); }

QString totalAreaError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Ingresa la superficie total");
  return parseNumber(text) ? QString() : QString::fromUtf8(kNotANumber);
}

QString optionalNumberError(const QString& text) {
  if (text.trimmed().isEmpty() || parseNumber(text)) return QString();
  return QString::fromUtf8(kNotANumber);
}

Pick pick(const QStringList& texts, const std::optional<QString>& stored) {
  if (stored && !stored->isEmpty()) {
    const int at = int(texts.indexOf(*stored));
    if (at >= 0) return Pick{false, at};
    // Index 0 is right only once the caller has put the stored text first. {"Casa", "Lote"} with a
    // stored "casa" gives {true, 0}.
    return Pick{true, 0};
  }
  return Pick{false, texts.isEmpty() ? -1 : 0};
}

Property build(const Entries& e, const std::optional<qint64>& idIn) {
  Property p;
  p.idIn = idIn;
  p.descripcionIn = e.descripcion.trimmed();
  p.direccionIn = e.direccion.trimmed();
  // Type, status and currency stay untrimmed because pick() compares exactly: a catalogue text
  // with a trailing blank would otherwise not be found at the next edit.
  p.tipoIn = e.tipo;
  p.estadoIn = e.estado;
  p.ciudadIn = e.ciudad.trimmed();
  p.superficiet = valueOf(e.superficiet);
  p.superficiec = valueOf(e.superficiec);
  p.valortasa = valueOf(e.valortasa);
  p.valorven = valueOf(e.valorven);
  p.moneda = e.moneda;
  return p;
}

}  // namespace property_form
