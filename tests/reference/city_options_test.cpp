// Which cities the client and property forms offer, and which one is chosen.
#include "ciudades/city_options.h"

#include <gtest/gtest.h>

namespace {

using city_options::settle;

// Entries are compared through entryText(), so the tests check the label a user reads: "Asunción
// (ASU)", or the bare description when the city has no code, as with "Luque".
QStringList texts(const QList<City>& cities) {
  QStringList out;
  for (const City& c : cities) out << city_options::entryText(c);
  return out;
}

TEST(CityOptions, DropsBlankDescriptionsAndRepeatsAfterTrimmingKeepingTheFirst) {
  // "Asunción" and " Asunción " are equal once trimmed, so AS2 goes and ASU, which came first,
  // stays. "asunción" differs in case and therefore counts as another city. The blank and empty
  // descriptions are dropped, while "Luque" is kept although its code is empty.
  const QList<City> cities{{"ASU", "Asunción"}, {"AS2", " Asunción "}, {"BL", "   "}, {"", ""},
                           {"asu", "asunción"}, {"", "Luque"}};
  EXPECT_EQ(texts(city_options::distinct(cities)), (QStringList{"Asunción (ASU)", "asunción (asu)", "Luque"}));
}

struct SettleCase {
  const char* name;
  QString stored;
  // The choice held before the entries were settled; nullopt when there was none.
  std::optional<QString> earlier;
  QStringList entries;               // expected entry texts
  // Holds the plain description, not the entry text: "Luque", where the entry reads "Luque (LUQ)".
  // nullopt means that nothing is chosen.
  std::optional<QString> chosen;     // expected choice
};

class CitySettle : public ::testing::TestWithParam<SettleCase> {};

TEST_P(CitySettle, ChoosesAsTheFormsDo) {
  const QList<City> table{{"ASU", "Asunción"}, {"LUQ", "Luque"}, {"SL", "San Lorenzo"}};
  const SettleCase& c = GetParam();
  const city_options::Choice got = settle(table, c.stored, c.earlier);
  EXPECT_EQ(texts(got.entries), c.entries);
  EXPECT_EQ(got.chosen, c.chosen);
}

// The entries follow the order of the table given to settle(). An unknown stored city is put in
// front, which makes four entries instead of three.
const QStringList kAll{"Asunción (ASU)", "Luque (LUQ)", "San Lorenzo (SL)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, CitySettle,
    ::testing::Values(
        SettleCase{"ExactDescription", "Luque", std::nullopt, kAll, QString("Luque")},
        SettleCase{"CaseAndBlanksIgnored", "  san lorenzo ", std::nullopt, kAll, QString("San Lorenzo")},
        SettleCase{"CodeInAnyCaseGivesTheDescription", "luq", std::nullopt, kAll, QString("Luque")},
        SettleCase{"UnknownStoredCityComesFirstAndChosen", "Encarnación", std::nullopt,
                   QStringList{"Encarnación"} + kAll, QString("Encarnación")},
        SettleCase{"StoredCityWinsOverAnEarlierChoice", "Luque", QString("Asunción"), kAll, QString("Luque")},
        SettleCase{"NewRecordKeepsAnEarlierChoiceStillOffered", "", QString("Asunción"), kAll, QString("Asunción")},
        SettleCase{"NewRecordLosesAChoiceNoLongerOffered", "", QString("Areguá"), kAll, std::nullopt},
        SettleCase{"NewRecordChoosesNothing", "", std::nullopt, kAll, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CityOptions, NoCitiesAndNoStoredCityOffersNothing) {
  // Without a stored city no extra entry is made up, so an empty table leaves both the entries and
  // the choice empty.
  const city_options::Choice got = settle({}, "", std::nullopt);
  EXPECT_TRUE(got.entries.isEmpty());
  EXPECT_FALSE(got.chosen);
}

}  // namespace
