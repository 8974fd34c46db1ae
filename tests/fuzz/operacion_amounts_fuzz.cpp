// The operation form's amount rules on any typed text, in the four modes:
// whatever is typed into any of the three fields, every amount the rules
// write back is a formatted amount that reads again as a finite number, and
// a count reads as a whole number or not at all.
#include <cmath>

#include "fuzz_target.h"
#include "operaciones/operacion_amounts.h"

ZP_FUZZ_TARGET(operacion_amounts) {
  const QString typed = zpfuzz::text(data, size);
  for (const char* tipoOpe : {OperacionAmounts::kVenta, OperacionAmounts::kAlquiler}) {
    for (const char* tipoVen : {OperacionAmounts::kContado, OperacionAmounts::kCuotas}) {
      for (int field = 0; field < 3; ++field) {
        OperacionAmounts a;
        a.setTipoOpe(tipoOpe);
        a.setTipoVen(tipoVen);
        a.onValorEdited(QStringLiteral("1.000,00"));
        if (field == 0) a.onValorEdited(typed);
        if (field == 1) a.onCantidadEdited(typed);
        if (field == 2) a.onMontoEdited(typed);
        a._recalculateTotalFromDetails(OperacionAmounts::_parseNumber(typed));
        for (const QString& written : {a.valorOpe, a.montoCuota}) {
          ZP_FUZZ_CHECK(std::isfinite(OperacionAmounts::_parseNumber(written)), typed + " -> " + written);
          // What the rules wrote (not the text as typed) is a formatted amount.
          if (written != typed)
            ZP_FUZZ_CHECK(written.isEmpty() || OperacionAmounts::_formatNumber(
                                                   OperacionAmounts::_parseNumber(written)) == written,
                          typed + " -> " + written);
        }
        ZP_FUZZ_CHECK(std::isfinite(a.valorOpeValue()) && std::isfinite(a.montoCuotaValue()), typed);
        ZP_FUZZ_CHECK(a.cantidadCValue() >= 1 || a.isCuotas(), typed);
        if (const auto n = OperacionAmounts::wholeNumber(typed))
          ZP_FUZZ_CHECK(OperacionAmounts::wholeNumber(QString::number(*n)) == n, typed);
      }
    }
  }
}
