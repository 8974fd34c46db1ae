// The operation form's amount rules, without widgets: reading and writing
// amounts, and the three fields in the four modes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "operaciones/operacion_amounts.h"

namespace {

// A text as typed and the number it must read as; 0 also stands for text that is no amount.
struct ParseCase {
  const char* typed;
  double expected;
};

// A lone point followed by exactly three digits separates thousands ("1.500" is 1500), otherwise
// it is the decimal point ("1.50" is 1.5). A lone comma marks decimals, so "1,500" is 1.5. With
// both signs the last one marks the decimals. Several commas and no point read as 0, as do blanks
// inside the number, overflow, nan and inf. Group lengths are not checked when a comma follows:
// "1.2.3,4" is 123.4.
TEST(OperacionAmounts, ParseNumberReadsBothNotations) {
  const std::vector<ParseCase> cases = {
      {"", 0},
      {"1.500", 1500},
      {"12.345", 12345},
      {"1.50", 1.5},
      {"1.5000", 1.5},
      {"0.500", 500},
      {"1.500.000", 1500000},
      {"1.500.000,00", 1500000},
      {"1,500,000.00", 1500000},
      {"150,5", 150.5},
      {"1,500", 1.5},
      {"1,500,000", 0},
      {"-0.500", -500},
      {"abc", 0},
      // Beyond the table: blanks, decimals kept, and numbers that are no amount.
      {"  1.500  ", 1500},
      {"25,75", 25.75},
      {"1.234,567", 1234.567},
      {"1e3", 1000},
      {"1e999", 0},
      {"-1e999", 0},
      {"nan", 0},
      {"inf", 0},
      {"12 345", 0},
      {"1.2.3,4", 123.4},
  };
  for (const ParseCase& c : cases)
    EXPECT_DOUBLE_EQ(OperacionAmounts::_parseNumber(c.typed), c.expected) << '"' << c.typed << '"';
}

// Rounding comes before grouping, so 999.996 carries over to "1.000,00" and gains its separator. A
// negative that rounds to nothing loses its minus sign, and nan or infinity is written as zero.
TEST(OperacionAmounts, FormatNumberWritesTwoDecimalsInSpanishStyle) {
  const std::vector<std::pair<double, const char*>> cases = {
      {1500000, "1.500.000,00"},
      {83.333, "83,33"},
      {-15, "-15,00"},
      {0, "0,00"},
      {999.996, "1.000,00"},
      {1000.0 / 12, "83,33"},
      {0.004, "0,00"},
      {-0.004, "0,00"},
      {1234.5, "1.234,50"},
      {std::numeric_limits<double>::quiet_NaN(), "0,00"},
      {std::numeric_limits<double>::infinity(), "0,00"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(OperacionAmounts::_formatNumber(number), text) << number;
}

// One step of a case: what the user does.
using Step = std::function<void(OperacionAmounts&)>;
// The returned step keeps the pointer, not a copy of the text. That holds because the cases pass
// string literals, which live as long as the program.
Step valor(const char* t) {
  return [t](OperacionAmounts& a) { a.onValorEdited(t); };
}
// Takes text and not a number, so a case can type letters or leave the count at zero.
Step cantidad(const char* t) {
  return [t](OperacionAmounts& a) { a.onCantidadEdited(t); };
}
// Stands for typing the instalment amount, which in a rental by instalments drives the value
// instead of following it.
Step monto(const char* t) {
  return [t](OperacionAmounts& a) { a.onMontoEdited(t); };
}
Step tipoOpe(const char* t) {
  return [t](OperacionAmounts& a) { a.setTipoOpe(t); };
}
Step tipoVen(const char* t) {
  return [t](OperacionAmounts& a) { a.setTipoVen(t); };
}
// Takes the new sum of all chosen properties, not the price of one more. details(50000) followed
// by details(80000) means the sum has grown to 80000, and details(0) that no property is left.
Step details(double sum) {
  return [sum](OperacionAmounts& a) { a._recalculateTotalFromDetails(sum); };
}

// The steps run in order on one object, then the three fields are compared as texts. The texts
// show what is kept as typed ("1.200") and what was computed ("50,00").
struct ModeCase {
  const char* name;
  std::vector<Step> steps;
  const char* valorOpe;
  const char* cantidadC;
  const char* montoCuota;
};

// In cash the count is 1 and the amount copies the value. In a sale by instalments the amount is
// value / count; in a rental by instalments the value is count x amount. The amount is multiplied
// as written: 1000 / 12 shows "83,33", and 12 x 83,33 gives "999,96", not 1000.
TEST(OperacionAmounts, FieldsFollowTheModes) {
  // The order of the steps is part of a case. A count of 0 can't divide, so the amount from the
  // step before it, "83,33", stays. When the last property goes, cash empties the amount, while
  // instalments keep 150000 / 12 = "12.500,00".
  const std::vector<ModeCase> cases = {
      {"sale cash: the instalment is the value", {valor("1.000,00")}, "1.000,00", "1", "1.000,00"},
      {"sale: choosing instalments with 1 sets 12",
       {valor("1.000,00"), tipoVen("Cuotas")},
       "1.000,00",
       "12",
       "83,33"},
      {"sale instalments: a typed count divides",
       {tipoVen("Cuotas"), valor("1.200"), cantidad("24")},
       "1.200",
       "24",
       "50,00"},
      {"sale instalments: letters count as one",
       {tipoVen("Cuotas"), valor("1.000,00"), cantidad("abc")},
       "1.000,00",
       "abc",
       "1.000,00"},
      {"sale instalments: zero leaves the amount",
       {valor("1.000,00"), tipoVen("Cuotas"), cantidad("0")},
       "1.000,00",
       "0",
       "83,33"},
      {"instalments chosen again keep another count",
       {tipoVen("Cuotas"), cantidad("6"), tipoVen("Cuotas")},
       "",
       "6",
       ""},
      {"cash resets the count to one", {tipoVen("Cuotas"), cantidad("6"), tipoVen("Contado")}, "", "1", ""},
      {"cash with an empty value: empty amount", {tipoVen("Cuotas"), tipoVen("Contado")}, "", "1", ""},
      {"rental instalments: count times amount",
       {tipoOpe("Alquiler"), tipoVen("Cuotas"), monto("1.000")},
       "12.000,00",
       "12",
       "1.000"},
      {"rental instalments: clearing the amount",
       {tipoOpe("Alquiler"), tipoVen("Cuotas"), monto("1.000"), monto("")},
       "0,00",
       "12",
       ""},
      {"rental cash to instalments",
       {tipoOpe("Alquiler"), valor("1.000,00"), tipoVen("Cuotas")},
       "12.000,00",
       "12",
       "1.000,00"},
      {"sale instalments to rental: rounded amount times count",
       {tipoVen("Cuotas"), valor("1.000,00"), tipoOpe("Alquiler")},
       "999,96",
       "12",
       "83,33"},
      {"and back to sale keeps both",
       {tipoVen("Cuotas"), valor("1.000,00"), tipoOpe("Alquiler"), tipoOpe("Venta")},
       "999,96",
       "12",
       "83,33"},
      {"sale: properties sum into the value", {details(150000)}, "150.000,00", "1", "150.000,00"},
      {"sale: no properties left, cash", {details(150000), details(0)}, "0,00", "1", ""},
      {"sale: no properties left, instalments",
       {tipoVen("Cuotas"), details(150000), details(0)},
       "0,00",
       "12",
       "12.500,00"},
      {"rental instalments: first property fills the amount",
       {tipoOpe("Alquiler"), tipoVen("Cuotas"), details(50000)},
       "600.000,00",
       "12",
       "50.000,00"},
      {"rental instalments: a second property changes nothing",
       {tipoOpe("Alquiler"), tipoVen("Cuotas"), details(50000), details(80000)},
       "600.000,00",
       "12",
       "50.000,00"},
      {"a type change does not apply the sum again",
       {details(100000), valor("90.000"), tipoVen("Cuotas")},
       "90.000",
       "12",
       "7.500,00"},
  };
  for (const ModeCase& c : cases) {
    OperacionAmounts a;
    // Some cases expect an empty value when no step types one, so the starting text is pinned
    // here.
    a.valorOpe.clear();
    for (const Step& s : c.steps) s(a);
    EXPECT_EQ(a.valorOpe, c.valorOpe) << c.name;
    EXPECT_EQ(a.cantidadC, c.cantidadC) << c.name;
    EXPECT_EQ(a.montoCuota, c.montoCuota) << c.name;
  }
}

// The numbers to be stored are read back from the texts, and a validator answers with an empty
// string when the field is valid.
TEST(OperacionAmounts, SavedValuesAndValidators) {
  OperacionAmounts a;
  a.onValorEdited("1.000,00");
  a.setTipoVen("Cuotas");
  EXPECT_DOUBLE_EQ(a.valorOpeValue(), 1000);
  EXPECT_EQ(a.cantidadCValue(), 12);
  // 1000 / 12 was written as "83,33", so the number read back is 83.33 and not 83.3333.
  EXPECT_DOUBLE_EQ(a.montoCuotaValue(), 83.33);
  EXPECT_EQ(a.validateValor(), "");

  // A typed amount keeps its decimals.
  a.onMontoEdited("83,3333");
  EXPECT_DOUBLE_EQ(a.montoCuotaValue(), 83.3333);

  a.onCantidadEdited("abc");
  EXPECT_EQ(a.validateCantidad(), "Mínimo 1");
  // The stored count falls back to 1 even where the validator refuses the text, so the two have to
  // be asked separately.
  EXPECT_EQ(a.cantidadCValue(), 1);
  a.onCantidadEdited("0");
  EXPECT_EQ(a.validateCantidad(), "Mínimo 1");
  // A count must be written as a whole number; "12.0" is refused although its value is whole.
  a.onCantidadEdited("12.0");
  EXPECT_EQ(a.validateCantidad(), "Mínimo 1");

  // A stored count of 3 under cash is written as 1.
  OperacionAmounts cash;
  // Set directly on the field, past the edit handlers, as a loaded row might hold it. A new object
  // starts in cash.
  cash.cantidadC = "3";
  EXPECT_EQ(cash.cantidadCValue(), 1);

  OperacionAmounts empty;
  EXPECT_EQ(empty.validateValor(), "Ingrese el valor de la operación");
  EXPECT_EQ(empty.validateMonto(), "Monto inválido");
  // Several commas without a point read as 0, and the text isn't empty, so the complaint is about
  // the size and not about a missing value.
  empty.onValorEdited("1,500,000");
  EXPECT_EQ(empty.validateValor(), "Debe ser mayor a 0");
}

// One object is taken through sale in cash, sale by instalments and rental by instalments, so each
// block of checks depends on the mode set before it.
TEST(OperacionAmounts, LabelsAndReadOnlyFieldsByMode) {
  OperacionAmounts a;
  EXPECT_EQ(a.valorLabel("es", "USD"), "Valor Venta (USD)");
  EXPECT_EQ(a.montoLabel("en", "PYG"), "Total Amount (PYG)");
  EXPECT_TRUE(a.cantidadReadOnly());
  EXPECT_FALSE(a.valorReadOnly());
  EXPECT_EQ(a.cantidadHelp("pt"), "1 pagamento à vista");
  EXPECT_EQ(a.valorHelp("es", false), "Separador de miles (ej: 1.500.000,00)");
  // The second argument says whether the value comes from the chosen properties.
  EXPECT_EQ(a.valorHelp("es", true), "Suma automática de inmuebles");
  a.setTipoVen("Cuotas");
  EXPECT_EQ(a.montoLabel("es", "USD"), "Monto Cuota Sugerida (USD)");
  EXPECT_EQ(a.montoHelp("es"), "Calculado: Valor / Cuotas");
  EXPECT_EQ(a.cantidadHint(), "Ej: 12");
  a.setTipoOpe("Alquiler");
  // In a rental by instalments the value is computed from count and amount, so it is the field
  // that locks while the count opens.
  EXPECT_TRUE(a.valorReadOnly());
  EXPECT_FALSE(a.cantidadReadOnly());
  EXPECT_EQ(a.valorLabel("pt", "USD"), "Valor Aluguel Total (USD)");
  // A language without texts of its own gets the Spanish ones.
  EXPECT_EQ(a.montoLabel("fr", "USD"), "Importe de Cuota (USD)");
  // The mode wins over the properties: with true passed again, the help describes the
  // multiplication and not the sum.
  EXPECT_EQ(a.valorHelp("en", true), "Calculated: Installments × Amount");
  EXPECT_EQ(a.montoHelp("es"), "");
}

}  // namespace
