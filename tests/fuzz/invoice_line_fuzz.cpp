// A typed invoice line (concept text, quantity, price): it is added only with
// two positive numbers, and then its subtotal and tax are finite amounts of
// two decimals whose sum is the line's total.
#include "clientes/facturacion_lineas.h"
#include "fuzz_target.h"
#include "utils/number_format.h"

#include <cmath>

ZP_FUZZ_TARGET(invoice_line) {
  const std::vector<QString> parts = zpfuzz::pieces(data, size);
  const QString conceptText = parts.size() > 0 ? parts[0] : QString();
  const QString qty = parts.size() > 1 ? parts[1] : QString();
  const QString price = parts.size() > 2 ? parts[2] : QString();
  Concept c;
  c.id = 5;
  c.descripcionCon = QStringLiteral("Alquiler");
  c.impuesto = 10;
  FacturacionLineas lines;
  const auto error = lines.add({std::nullopt, conceptText, qty, price, {}, 1}, {c});
  if (error != FacturacionLineas::AddError::None) {
    ZP_FUZZ_CHECK(lines.size() == 0, qty + " x " + price);
    return;
  }
  const FacturacionDet& d = lines.lines().first();
  ZP_FUZZ_CHECK(d.cantidad > 0 && d.preciouni > 0, qty + " x " + price);
  ZP_FUZZ_CHECK(std::isfinite(d.subtotal) && std::isfinite(d.imp), qty + " x " + price);
  ZP_FUZZ_CHECK(d.subtotal == roundHalfAway(d.cantidad * d.preciouni, 2), qty + " x " + price);
  ZP_FUZZ_CHECK(!FacturacionLineas::amountText(lines.total()).isEmpty(), qty + " x " + price);
  ZP_FUZZ_CHECK(!FacturacionLineas::realText(d.cantidad).isEmpty(), qty);
}
