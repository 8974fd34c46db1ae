// The property form's rules without its widgets: stored numbers in their
// fields, typed numbers, the validation messages, the catalogue choice and
// the record a save builds.
#include "inmuebles/property_form_rules.h"

#include <gtest/gtest.h>

#include <limits>

// Shown as text in failure messages (found by the test framework in QString's namespace).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace rules = property_form;

// The test for "above 0" looks at the stored value, not at the rounded one: 0.004 still shows
// "0.00", while 0 itself, negatives, NaN and infinity leave the field empty.
TEST(PropertyFormRules, StoredNumbersShowTwoDecimalsOnlyAbove0) {
  const struct {
    double stored;
    const char* text;
  } cases[] = {{120, "120.00"},
               {150.5, "150.50"},
               {1500000, "1500000.00"},
               {0.004, "0.00"},
               {0, ""},
               {-3, ""},
               {std::numeric_limits<double>::quiet_NaN(), ""},
               {std::numeric_limits<double>::infinity(), ""}};
  for (const auto& c : cases) EXPECT_EQ(rules::fieldText(c.stored), QString(c.text)) << c.stored;
}

// Blanks around a number are ignored, but everything between them has to be a plain number. A
// comma, a second dot, trailing letters, hexadecimal, non-Latin digits, a sign below zero or an
// overflow such as 1e999 gives an empty optional.
TEST(PropertyFormRules, TypedNumbersAreWholePlainFiniteAndNotNegative) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"150.50", 150.5}, {" 120 ", 120.0}, {"0", 0.0},  {".5", 0.5},      {"5.", 5.0},
      {"1e3", 1000.0},   {"+7", 7.0},      {"-0", 0.0}, {"1.500,50", {}}, {"1,5", {}},
      {"1.500.000", {}}, {"12abc", {}},    {"nan", {}}, {"NaN", {}},      {"inf", {}},
      {"Infinity", {}},  {"1e999", {}},    {"-5", {}},  {"", {}},         {"   ", {}},
      {"0x10", {}},      {"١٢", {}},
  };
  // Compares optionals, so a rejected text can't pass for a typed 0. "-0" matches 0.0 because the
  // two zeros compare equal.
  for (const auto& c : cases) EXPECT_EQ(rules::parseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
  // valueOf turns the empty optional into 0, so a caller can no longer tell "nan" or an empty
  // field from a typed zero.
  EXPECT_EQ(rules::valueOf("nan"), 0.0);
  EXPECT_EQ(rules::valueOf(""), 0.0);
  EXPECT_EQ(rules::valueOf(" 85.25"), 85.25);
}

TEST(PropertyFormRules, ValidationMessages) {
  const struct {
    // A function pointer lets one table drive all four checks. An empty message means the text is
    // accepted.
    QString (*check)(const QString&);
    const char* text;
    const char* message;
  } cases[] = {
      {rules::descriptionError, "", "Por favor ingresa la descripción"},
      {rules::descriptionError, "   ", "Por favor ingresa la descripción"},
      {rules::descriptionError, "Casa quinta", ""},
      {rules::addressError, " \t", "Por favor ingresa la dirección"},
      {rules::addressError, "Palma 123", ""},
      {rules::totalAreaError, "", "Ingresa la superficie total"},
      {rules::totalAreaError, "  ", "Ingresa la superficie total"},
      {rules::totalAreaError, "1.500,50", "Ingresa un número válido"},
      {rules::totalAreaError, "inf", "Ingresa un número válido"},
      {rules::totalAreaError, "-10", "Ingresa un número válido"},
      {rules::totalAreaError, "360.5", ""},
      {rules::optionalNumberError, "", ""},
      {rules::optionalNumberError, "   ", ""},
      {rules::optionalNumberError, "12abc", "Ingresa un número válido"},
      {rules::optionalNumberError, "1e999", "Ingresa un número válido"},
      {rules::optionalNumberError, "0", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.check(QString::fromUtf8(c.text)), QString::fromUtf8(c.message)) << c.text;
}

// In the expected Pick the flag tells whether the stored text needs an entry of its own, and the
// number is the index to choose. An added entry goes in front, hence {true, 0}; -1 leaves nothing
// chosen. Matching is exact, so "CASA" doesn't settle on "Casa" at 0, whereas an empty stored text
// counts as no choice and takes the first entry.
TEST(PropertyFormRules, ChoiceOfTheLoadedEntry) {
  const QStringList types{"Casa", "Terreno", "casa ", "Departamento"};
  const struct {
    const char* name;
    QStringList texts;
    std::optional<QString> stored;
    rules::Pick pick;
  } cases[] = {
      {"new record: the first", types, std::nullopt, {false, 0}},
      {"new record, empty list: none", {}, std::nullopt, {false, -1}},
      {"exact match", types, QString("Terreno"), {false, 1}},
      {"case and blanks count", types, QString("casa "), {false, 2}},
      {"another case is its own entry", types, QString("CASA"), {true, 0}},
      {"a deleted type is its own entry", types, QString("Quinta"), {true, 0}},
      {"its own entry also in an empty list", {}, QString("Quinta"), {true, 0}},
      {"stored empty: the first", types, QString(""), {false, 0}},
      {"a currency code no longer listed", {"PYG", "USD"}, QString("BRL"), {true, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(rules::pick(c.texts, c.stored), c.pick) << c.name;
}

TEST(PropertyFormRules, SaveBuildsTheRecordFromTrimmedTextsAndNumbers) {
  rules::Entries e;
  e.descripcion = "  Casa quinta ";
  e.direccion = " Ruta 2 km 30";
  // The blanks must survive the build: a trimmed type would no longer match its catalogue entry
  // when the record is edited. Description, address and city are trimmed instead.
  e.tipo = " Casa ";  // the chosen entry's text, as it is stored
  e.estado = "En venta";
  e.ciudad = " San Bernardino ";
  e.moneda = "USD";
  e.superficiet = " 1200.5 ";
  e.superficiec = "";
  // Building doesn't validate. An unreadable number becomes 0 here just as the empty one above
  // does, so the error checks have to run before it.
  e.valortasa = "abc";
  e.valorven = "150000";
  const Property p = rules::build(e, 7);
  EXPECT_EQ(p.idIn, 7);
  EXPECT_EQ(p.descripcionIn, "Casa quinta");
  EXPECT_EQ(p.direccionIn, "Ruta 2 km 30");
  EXPECT_EQ(p.tipoIn, " Casa ");
  EXPECT_EQ(p.estadoIn, "En venta");
  EXPECT_EQ(p.ciudadIn, "San Bernardino");
  EXPECT_EQ(p.moneda, "USD");
  EXPECT_EQ(p.superficiet, 1200.5);
  EXPECT_EQ(p.superficiec, 0.0);
  EXPECT_EQ(p.valortasa, 0.0);
  EXPECT_EQ(p.valorven, 150000.0);
  // Without an id the record stays without one, which marks it as new; the 7 above passes through
  // unchanged.
  EXPECT_FALSE(rules::build(e, std::nullopt).idIn);
}

}  // namespace
