// The invoice form's lines and totals: concept choice, entry parsing, the
// arithmetic and rounding of lines and totals, taking back, sorting, texts.
#include "clientes/facturacion_lineas.h"

#include <gtest/gtest.h>

namespace {

// Sets the three fields the line logic is tested with; the others keep their defaults.
Concept makeConcept(qint64 id, const QString& description, double rate) {
  Concept c;
  c.id = id;
  c.descripcionCon = description;
  c.impuesto = rate;
  return c;
}

// Ids and names overlap on purpose: 12 is also part of 112 and 120, and Alquiler begins another
// description. The tests pick concepts by index, and a line whose concept is gone falls back to
// the first, so the order matters.
const QList<Concept> kConcepts = {makeConcept(5, "Alquiler", 10), makeConcept(12, "Comisión", 5), makeConcept(112, "Gastos", 0),
                                  makeConcept(120, "Alquiler de cochera", 10.5)};

QStringList descriptions(const QList<Concept>& concepts) {
  QStringList out;
  for (const Concept& c : concepts) out << c.descripcionCon;
  return out;
}

// An empty concept means none was picked from the list, so the typed text has to identify one.
// Quantity and price stay text because reading them is part of what is tested.
FacturacionLineas::Entry entry(std::optional<Concept> c, const QString& text, const QString& qty,
                               const QString& price, const QString& nota = {}, qint64 imprimir = 1) {
  return {std::move(c), text, qty, price, nota, imprimir};
}

// The text is looked for anywhere in the id or the description, ignoring case and outer blanks.
// Empty text finds nothing, whereas blanks list the concepts in their given order.
TEST(FacturacionLineas, MatchesConceptsByIdOrDescription) {
  struct Case {
    const char* text;
    QStringList expected;
  } const cases[] = {
      {"", {}},
      {"   ", {"Alquiler", "Comisión", "Gastos", "Alquiler de cochera"}},  // blanks: every concept
      {"12", {"Comisión", "Gastos", "Alquiler de cochera"}},                 // 12, 112, 120
      {"#12", {"Comisión", "Gastos", "Alquiler de cochera"}},
      {" ALQUI ", {"Alquiler", "Alquiler de cochera"}},
      {"comisión", {"Comisión"}},
      {"x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(descriptions(FacturacionLineas::matching(QString::fromUtf8(c.text), kConcepts)), c.expected);
  }
}

// Stricter than the search for suggestions: the whole description or the whole id must agree. "1"
// is part of three ids here and still chooses nothing.
TEST(FacturacionLineas, ATypedTextChoosesAConceptOnlyWhenItIsADescriptionOrAnId) {
  struct Case {
    const char* text;
    const char* expected;  // empty: none
  } const cases[] = {
      {"alquiler", "Alquiler"}, {" ALQUILER ", "Alquiler"}, {"5", "Alquiler"}, {"#5", "Alquiler"},
      {"# 12", "Comisión"},     {"Alqui", ""},              {"1", ""},         {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Concept> got = FacturacionLineas::exactMatch(QString::fromUtf8(c.text), kConcepts);
    // A missing match becomes a null QString, which compares equal to the empty expected text.
    EXPECT_EQ(got ? got->descripcionCon : QString(), QString::fromUtf8(c.expected));
  }
}

// Text that cannot be read gives 0, and adding a line refuses that together with real zeros. So
// 1,5 and 1.500.000 are turned away instead of being taken for another amount, while 1.500 is read
// as 1.5.
TEST(FacturacionLineas, ReadsQuantitiesAndPricesAsPlainNumbersWithAPoint) {
  struct Case {
    const char* text;
    double expected;
  } const cases[] = {
      {"3", 3},       {" 2.5 ", 2.5}, {"1.500", 1.5}, {"1.500.000", 0}, {"1,5", 0},
      {"abc", 0},     {"", 0},        {"-4", -4},     {".5", 0.5},      {"1e3", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(FacturacionLineas::readNumber(c.text), c.expected);
  }
}

TEST(FacturacionLineas, RefusesAnEntryWithoutConceptQuantityOrPositiveNumbers) {
  using E = FacturacionLineas::AddError;
  // The last two cases pass the limit of a double, about 1.797e308. 1e200 x 1e200 does so by
  // itself; 1e307 x 17 is 1.7e308 and still fits, but its 10 % tax brings the line to 1.87e308.
  struct Case {
    const char* name;
    FacturacionLineas::Entry entry;
    E expected;
  } const cases[] = {
      {"no concept, empty text", entry({}, "", "1", "1"), E::NoConcept},
      {"partial description", entry({}, "Alqui", "1", "1"), E::NoConcept},
      {"typed description", entry({}, "alquiler", "1", "1"), E::None},
      {"typed id", entry({}, "#12", "1", "1"), E::None},
      {"missing quantity", entry(kConcepts[0], "", "", "1"), E::MissingQuantityOrPrice},
      {"missing price", entry(kConcepts[0], "", "2", ""), E::MissingQuantityOrPrice},
      {"decimal comma", entry(kConcepts[0], "", "1,5", "100"), E::NotPositive},
      {"thousands points", entry(kConcepts[0], "", "1", "1.500.000"), E::NotPositive},
      {"zero", entry(kConcepts[0], "", "0", "100"), E::NotPositive},
      {"negative", entry(kConcepts[0], "", "2", "-100"), E::NotPositive},
      {"letters", entry(kConcepts[0], "", "dos", "100"), E::NotPositive},
      {"a product beyond every number", entry(kConcepts[0], "", "1e200", "1e200"), E::TooLarge},
      {"a tax that takes the line beyond every number", entry(kConcepts[0], "", "1e307", "17"), E::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list for each case, so its size says whether this one entry was added: 1 on success,
    // 0 after a refusal.
    FacturacionLineas lines;
    EXPECT_EQ(lines.add(c.entry, kConcepts), c.expected);
    EXPECT_EQ(lines.size(), c.expected == E::None ? 1 : 0);
  }
  EXPECT_EQ(FacturacionLineas::messageFor(E::NoConcept), "Seleccione un concepto para agregar el detalle");
  EXPECT_EQ(FacturacionLineas::messageFor(E::MissingQuantityOrPrice), "Ingrese cantidad y precio unitario");
  EXPECT_EQ(FacturacionLineas::messageFor(E::NotPositive), "Cantidad y precio unitario deben ser mayores a 0");
  EXPECT_EQ(FacturacionLineas::messageFor(E::TooLarge), "El importe de la línea es demasiado grande");

  // A line that would take the invoice total beyond every number is refused too.
  FacturacionLineas lines;
  // One line of 1e308 fits, but two would add up to 2e308. The refused line must not be in the
  // list, or the total would be infinite.
  ASSERT_EQ(lines.add(entry(kConcepts[2], "", "1e308", "1"), kConcepts), E::None);
  EXPECT_EQ(lines.add(entry(kConcepts[2], "", "1e308", "1"), kConcepts), E::TooLarge);
  EXPECT_EQ(lines.size(), 1);
}

TEST(FacturacionLineas, LinesAndTotalsAreRoundedLineByLine) {
  struct Case {
    const char* name;
    Concept c;
    const char* qty;
    const char* price;
    double subtotal, imp;
  } const cases[] = {
      {"3 x 550 at 10 %", kConcepts[0], "3", "550", 1650, 165},
      {"1.500 reads as one and a half", kConcepts[2], "1.500", "100", 150, 0},
      {"subtotal rounded half away", kConcepts[2], "0.5", "0.01", 0.01, 0},      // 0.005
      {"tax rounded half away", kConcepts[1], "1", "0.1", 0.1, 0.01},           // 0.005
      {"rate 10.5 of 33.33", kConcepts[3], "1", "33.33", 33.33, 3.5},           // 3.49965
      {"a binary just-below half", kConcepts[2], "1", "1.005", 1.01, 0},        // 1.00499999...
      {"tax on the rounded subtotal", kConcepts[0], "3", "3.335", 10.01, 1.0},  // 10.005 -> 10.01 -> 1.001
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The invoice id given here is copied into the lines added, as the check on facturaid shows.
    FacturacionLineas lines(9);
    // The note has blanks around it and the print flag is 0, unlike the helper's default of 1, so
    // trimming and copying both show.
    ASSERT_EQ(lines.add(entry(c.c, "", c.qty, c.price, "  nota  ", 0), kConcepts), FacturacionLineas::AddError::None);
    const FacturacionDet& d = lines.lines().first();
    EXPECT_DOUBLE_EQ(d.subtotal, c.subtotal);
    EXPECT_DOUBLE_EQ(d.imp, c.imp);
    EXPECT_EQ(d.facturaid, 9);
    EXPECT_EQ(d.codigocon, c.c.descripcionCon);
    EXPECT_EQ(d.nota, "nota");
    EXPECT_EQ(d.imprimir, 0);
    // A line without an id has not been stored yet; that is how new lines are told from loaded
    // ones.
    EXPECT_FALSE(d.idfacdet.has_value());
  }

  // Three lines of 0.10 at 5 % each: tax 0.01 per line (0.005 rounded up), so
  // the totals are the sums of what the lines show, not 5 % of 0.30.
  FacturacionLineas lines;
  for (int i = 0; i < 3; ++i) lines.add(entry(kConcepts[1], "", "1", "0.1"), kConcepts);
  EXPECT_DOUBLE_EQ(lines.totalImp(), 0.03);
  // Each line shows 0.10 + 0.01, and three times 0.11 is 0.33. Taxing the sum would give 0.015,
  // rounded to 0.02, and a total of 0.32.
  EXPECT_DOUBLE_EQ(lines.total(), 0.33);
  EXPECT_EQ(FacturacionLineas::amountText(lines.total()), "0,33");

  FacturacionLineas big;
  big.add(entry(kConcepts[0], "", "3", "550"), kConcepts);
  EXPECT_EQ(FacturacionLineas::amountText(big.lines()[0].subtotal), "1.650,00");
  EXPECT_EQ(FacturacionLineas::amountText(big.lines()[0].imp), "165,00");
  EXPECT_EQ(FacturacionLineas::amountText(FacturacionLineas::lineTotal(big.lines()[0])), "1.815,00");
  EXPECT_DOUBLE_EQ(big.total(), 1815);
  EXPECT_DOUBLE_EQ(big.totalImp(), 165);
  // Removing the last line brings the total back to 0.
  big.remove(0);
  EXPECT_DOUBLE_EQ(big.total(), 0);
}

// A currency shown without decimals: each line is rounded to whole units
// before the sum, so the printed lines add up to the total (four lines whose
// cents each round up once summed to 1 or 2 less than they show). Changing
// the currency rounds the lines again from their unrounded amounts.
TEST(FacturacionLineas, ACurrencyWithoutDecimalsRoundsEachLineToWholeUnitsBeforeTheSum) {
  // Begins with no currency, which keeps two decimals; the currency is set later, so lines already
  // added must be rounded again.
  FacturacionLineas lines(3);
  for (const char* price : {"1850474.6", "1850474.6", "1850474.6", "1850474.7"})
    ASSERT_EQ(lines.add(entry(kConcepts[2], "", "1", price), kConcepts), FacturacionLineas::AddError::None);
  lines.add(entry(kConcepts[0], "", "1", "1234.56"), kConcepts);  // 10 % of the rounded subtotal
  // The sequence matters, as the same list goes through the cases in turn. With no currency the
  // lines sum to 7403256.52. In PYG they are four times 1850475, then 1235 and its tax of 124:
  // 7403259, where rounding the sum would give 7403257. USD must then bring back the first
  // figures.
  struct Case {
    const char* code;  // null: none chosen yet
    std::vector<double> subtotals;
    double imp, total;
  } const cases[] = {
      {nullptr, {1850474.6, 1850474.6, 1850474.6, 1850474.7, 1234.56}, 123.46, 7403256.52},
      {"PYG", {1850475, 1850475, 1850475, 1850475, 1235}, 124, 7403259},  // 123.5 rounds up
      {"USD", {1850474.6, 1850474.6, 1850474.6, 1850474.7, 1234.56}, 123.46, 7403256.52},
      {"Gs.", {1850475, 1850475, 1850475, 1850475, 1235}, 124, 7403259},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code ? c.code : "none");
    // The case without a code comes first because it relies on no currency having been set.
    if (c.code) lines.setCurrency(c.code);
    double sum = 0;
    for (int i = 0; i < lines.size(); ++i) {
      EXPECT_DOUBLE_EQ(lines.lines()[i].subtotal, c.subtotals[size_t(i)]) << i;
      sum += FacturacionLineas::lineTotal(lines.lines()[i]);
    }
    // 10 % of 1234.56 is 123.456, or 123.46. In whole units the tax is taken from 1235, so 123.5
    // becomes 124; the unrounded subtotal would have given 123.
    EXPECT_DOUBLE_EQ(lines.lines()[4].imp, c.imp);
    EXPECT_DOUBLE_EQ(lines.total(), c.total);
    EXPECT_DOUBLE_EQ(lines.total(), sum);
    // The maps meant for storing carry the rounded subtotal, the same value the list shows.
    EXPECT_DOUBLE_EQ(lines.toMaps()[0].value("subtotal").toDouble(), c.subtotals[0]);
  }

  // Lines stored with cents (by an older release) open in whole units; sorted
  // and removed lines keep their own unrounded amounts.
  FacturacionLineas loaded(7);
  // The currency is set before the rows are loaded, so they have to be rounded as they come in.
  loaded.setCurrency("PYG");
  loaded.setLoaded({{{"idfacdet", 1},
                     {"facturaid", 7},
                     {"codigocon", "Gastos"},
                     {"cantidad", 1},
                     {"preciouni", 99.4},
                     {"subtotal", 99.4},
                     {"imp", 0.6}},
                    {{"idfacdet", 2},
                     {"facturaid", 7},
                     {"codigocon", "Alquiler"},
                     {"conceptoImpuesto", 10},
                     {"cantidad", 1},
                     {"preciouni", 50.5},
                     {"subtotal", 50.5},
                     {"imp", 0}}});
  EXPECT_DOUBLE_EQ(loaded.lines()[0].subtotal, 99);
  EXPECT_DOUBLE_EQ(loaded.lines()[0].imp, 1);
  EXPECT_DOUBLE_EQ(loaded.lines()[1].subtotal, 51);
  EXPECT_DOUBLE_EQ(loaded.lines()[1].imp, 5);  // 10 % of 51
  // Gastos is 99 + 1 and Alquiler 51 + 5, which makes 156.
  EXPECT_DOUBLE_EQ(loaded.total(), 156);
  // Ascending by subtotal puts Alquiler, 51, before Gastos, 99, so removing row 1 drops Gastos.
  // Unrounded amounts kept by position would now belong to the wrong line.
  loaded.sort(FacturacionLineas::SubtotalColumn, true);
  loaded.remove(1);
  loaded.setCurrency("USD");
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded.lines()[0].idfacdet, 2);
  // The cents return from the amounts as loaded: 50.5, and 10 % of it, 5.05, for the tax that was
  // filled in. Working from the rounded 51 would give 5.10.
  EXPECT_DOUBLE_EQ(loaded.lines()[0].subtotal, 50.5);
  EXPECT_DOUBLE_EQ(loaded.lines()[0].imp, 5.05);
}

// A stored tax of 0 is filled in when the row brings a rate for its concept. A tax other than 0
// stays as it is, so a rate changed later does not alter an old line.
TEST(FacturacionLineas, LoadedLinesFillAMissingTaxFromTheConceptsPresentRate) {
  const QList<QVariantMap> rows = {
      // tax 0, concept now at 5 %: 5 % of the subtotal
      {{"idfacdet", 1}, {"facturaid", 7}, {"codigocon", "Comisión"}, {"conceptoImpuesto", 5}, {"cantidad", 2},
       {"preciouni", 50.5}, {"subtotal", 101}, {"imp", 0}, {"nota", "x"}, {"imprimir", 0}},
      // concept gone: the stored tax stays
      {{"idfacdet", 2}, {"facturaid", 7}, {"codigocon", "Viejo"}, {"conceptoImpuesto", QVariant()}, {"cantidad", 1},
       {"preciouni", 10}, {"subtotal", 10}, {"imp", 0}, {"nota", QVariant()}, {"imprimir", QVariant()}},
      // a stored tax is kept even when the rate changed
      {{"idfacdet", 3}, {"facturaid", 7}, {"codigocon", "Alquiler"}, {"conceptoImpuesto", 10}, {"cantidad", 1},
       {"preciouni", 100}, {"subtotal", 100}, {"imp", 7}, {"nota", ""}, {"imprimir", 1}},
  };
  FacturacionLineas lines(7);
  lines.setLoaded(rows);
  ASSERT_EQ(lines.size(), 3);
  // 5 % of 101 is 5.05.
  EXPECT_DOUBLE_EQ(lines.lines()[0].imp, 5.05);
  EXPECT_DOUBLE_EQ(lines.lines()[1].imp, 0);
  // Nulls in the row become an empty note and a print flag of 1.
  EXPECT_EQ(lines.lines()[1].nota, "");
  EXPECT_EQ(lines.lines()[1].imprimir, 1);
  EXPECT_DOUBLE_EQ(lines.lines()[2].imp, 7);
  EXPECT_DOUBLE_EQ(lines.total(), 101 + 5.05 + 10 + 100 + 7);
  // 5.05 filled in, 0 for the concept that is gone and 7 kept make 12.05.
  EXPECT_DOUBLE_EQ(lines.totalImp(), 12.05);

  const QList<QVariantMap> maps = lines.toMaps();
  EXPECT_EQ(maps[0].value("idfacdet").toLongLong(), 1);
  EXPECT_DOUBLE_EQ(maps[0].value("imp").toDouble(), 5.05);
  // QMap returns its keys in order, which is why the names are alphabetical. The loaded
  // conceptoImpuesto serves the calculation and is left out of what is written.
  EXPECT_EQ(maps[0].keys(), (QStringList{"cantidad", "codigocon", "facturaid", "idfacdet", "imp", "imprimir", "nota",
                                         "preciouni", "subtotal"}));
}

// Taking a line back removes it and returns its values as entry text, so the caller must keep the
// result or the line is lost.
TEST(FacturacionLineas, ALineTakenBackReturnsToTheEntryAndLeavesTheList) {
  FacturacionLineas lines(7);
  lines.setLoaded({{{"idfacdet", 1}, {"facturaid", 7}, {"codigocon", "Comisión"}, {"cantidad", 2}, {"preciouni", 50},
                    {"subtotal", 100}, {"imp", 5}, {"nota", "n1"}, {"imprimir", 0}},
                   {{"idfacdet", 2}, {"facturaid", 7}, {"codigocon", "Borrado"}, {"cantidad", 1.5}, {"preciouni", 10},
                    {"subtotal", 15}, {"imp", 0}, {"nota", ""}, {"imprimir", 1}}});
  // The concept is found by its description, since the line does not hold the id. Numbers come
  // back with a point, "2.0", so readNumber() can read them again.
  const auto back = lines.takeBack(0, kConcepts);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->chosen.descripcionCon, "Comisión");
  EXPECT_EQ(back->conceptText, "#12 - Comisión");
  EXPECT_EQ(back->quantity, "2.0");
  EXPECT_EQ(back->price, "50.0");
  EXPECT_EQ(back->nota, "n1");
  EXPECT_EQ(back->imprimir, 0);
  EXPECT_EQ(lines.size(), 1);

  // The first line has left, so index 0 now means the second one.
  const auto gone = lines.takeBack(0, kConcepts);  // its concept no longer exists: the first concept
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->chosen.descripcionCon, "Alquiler");
  EXPECT_EQ(gone->quantity, "1.5");
  EXPECT_EQ(lines.size(), 0);

  FacturacionLineas one;
  one.add(entry(kConcepts[0], "", "1", "1"), kConcepts);
  // With no concept to fall back on, or an index past the end, the result is empty and the line
  // stays in the list.
  EXPECT_FALSE(one.takeBack(0, {}));  // no concepts: nothing happens
  EXPECT_FALSE(one.takeBack(3, kConcepts));
  EXPECT_EQ(one.size(), 1);

  // Added again it is a new line, without its former id.
  FacturacionLineas again(7);
  // Uses the values taken back from the first line, whose id was 1; the entry has no place for an
  // id, so the line counts as new.
  again.add(entry(back->chosen, back->conceptText, back->quantity, back->price, back->nota, back->imprimir), kConcepts);
  EXPECT_FALSE(again.lines()[0].idfacdet.has_value());
  EXPECT_DOUBLE_EQ(again.lines()[0].subtotal, 100);
}

// One list is sorted several times, and each expected order depends on the sort before it, because
// equal lines keep their previous places. Moving or dropping a step can change the later results.
TEST(FacturacionLineas, SortsStablyByEachColumnAndAppendsLaterLines) {
  FacturacionLineas lines;
  lines.add(entry(kConcepts[1], "", "2", "10"), kConcepts);    // Comisión 20 + 1
  lines.add(entry(kConcepts[0], "", "1", "100"), kConcepts);   // Alquiler 100 + 10
  lines.add(entry(kConcepts[2], "", "5", "4"), kConcepts);     // Gastos 20 + 0
  lines.add(entry(kConcepts[3], "", "1", "19.9"), kConcepts);  // Alquiler de cochera 19.9 + 2.09
  auto order = [&] {
    QStringList out;
    for (const FacturacionDet& d : lines.lines()) out << d.codigocon;
    return out;
  };
  lines.sort(FacturacionLineas::ConceptColumn, true);
  EXPECT_EQ(order(), (QStringList{"Alquiler", "Alquiler de cochera", "Comisión", "Gastos"}));
  lines.sort(FacturacionLineas::SubtotalColumn, true);  // 19.9, then the two 20s in their former order
  EXPECT_EQ(order(), (QStringList{"Alquiler de cochera", "Comisión", "Gastos", "Alquiler"}));
  // Total includes the tax: 110, 21.99, 21 and 20. By subtotal Alquiler de cochera was the
  // smallest, so the two columns really order differently.
  lines.sort(FacturacionLineas::TotalColumn, false);
  EXPECT_EQ(order(), (QStringList{"Alquiler", "Alquiler de cochera", "Comisión", "Gastos"}));
  // Both rent concepts have quantity 1 and keep their former order, so ties are stable in
  // descending order as well.
  lines.sort(FacturacionLineas::QuantityColumn, false);
  EXPECT_EQ(order(), (QStringList{"Gastos", "Comisión", "Alquiler", "Alquiler de cochera"}));
  lines.sort(FacturacionLineas::TaxColumn, true);
  EXPECT_EQ(order(), (QStringList{"Gastos", "Comisión", "Alquiler de cochera", "Alquiler"}));
  // The order is not applied again when a line is added. Its tax is 0, so a list kept sorted by
  // tax would not have it at the end.
  lines.add(entry(kConcepts[2], "", "1", "0.5"), kConcepts);  // the smallest line goes last all the same
  EXPECT_EQ(order().last(), "Gastos");
  EXPECT_EQ(lines.size(), 5);
}

// Two styles of number live side by side: texts that go back into entry fields use a point and no
// grouping, while amounts and quantities for display use a decimal comma and points for thousands.
TEST(FacturacionLineas, WritesConceptsRatesQuantitiesAndNotes) {
  EXPECT_EQ(FacturacionLineas::conceptTitle(kConcepts[0]), "#5 - Alquiler");
  EXPECT_EQ(FacturacionLineas::conceptFieldText(kConcepts[0]), "#5 - Alquiler (10%)");
  EXPECT_EQ(FacturacionLineas::conceptFieldText(kConcepts[3]), "#120 - Alquiler de cochera (10.5%)");
  // A rate shows at most one decimal, so 10.25 is rounded to 10.3; a whole rate shows none, and a
  // rate of 0 is left out altogether.
  EXPECT_EQ(FacturacionLineas::conceptFieldText(makeConcept(3, "X", 10.25)), "#3 - X (10.3%)");
  EXPECT_EQ(FacturacionLineas::conceptFieldText(kConcepts[2]), "#112 - Gastos");
  EXPECT_EQ(FacturacionLineas::realText(10), "10.0");
  EXPECT_EQ(FacturacionLineas::realText(10.5), "10.5");
  EXPECT_EQ(FacturacionLineas::realText(0), "0.0");
  EXPECT_EQ(FacturacionLineas::quantityText(3), "3");
  EXPECT_EQ(FacturacionLineas::quantityText(2.5), "2,5");
  // Quantities keep up to three decimals, so 1234.1256 ends in 126, and whole ones show none.
  // Amounts always have two.
  EXPECT_EQ(FacturacionLineas::quantityText(1234.1256), "1.234,126");
  EXPECT_EQ(FacturacionLineas::amountText(1234567.891), "1.234.567,89");
  EXPECT_EQ(FacturacionLineas::amountText(1.005), "1,01");  // a typed unit price shows as its subtotal rounds

  // A default line has an empty note, and the tooltip then says so without mentioning the print
  // flag.
  FacturacionDet d;
  EXPECT_EQ(FacturacionLineas::noteTooltip(d), "Sin nota");
  d.nota = "Pago adelantado";
  d.imprimir = 1;
  EXPECT_EQ(FacturacionLineas::noteTooltip(d), "Nota: Pago adelantado (Imprimir: Sí)");
  d.imprimir = 0;
  EXPECT_EQ(FacturacionLineas::noteTooltip(d), "Nota: Pago adelantado (Imprimir: No)");
}

}  // namespace
