// The language holder and how screens pick their texts.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "support/test_support.h"

#include <QSignalSpy>

namespace {

// Checks which language is in force and which text each code yields. The language lives in one
// LocaleProvider shared by the whole process, so a test sets a code, awaits the change and only
// then reads texts. TearDown puts Spanish back, because the tests on refused and repeated codes
// count on starting from it.
class L10nTest : public ::testing::Test {
 protected:
  void TearDown() override { zptest::await(LocaleProvider::instance().setLocale("es")); }
};

TEST_F(L10nTest, DirectTextsFollowTheLanguageInForce) {
  struct Case {
    const char* code;
    const char* expected;
  } cases[] = {{"es", "Guardar"}, {"en", "Save"}, {"pt", "Salvar"}};
  for (const auto& c : cases) {
    zptest::await(LocaleProvider::instance().setLocale(c.code));
    EXPECT_EQ(AppLocalizations::of().pick("Guardar", "Save", "Salvar"), c.expected) << c.code;
    EXPECT_EQ(AppLocalizations::of().localeName(), c.code);
  }
}

TEST_F(L10nTest, KeyedTablesFallBackToSpanish) {
  const AppLocalizations::KeyedTexts table = {
      {"es", {{"title", "Ciudades"}, {"new", "Nueva ciudad"}}},
      {"en", {{"title", "Cities"}}},
  };
  struct Case {
    const char* code;
    const char* key;
    const char* expected;
  } cases[] = {
      {"en", "title", "Cities"},     {"en", "new", "Nueva ciudad"},  // key missing in English
      {"pt", "title", "Ciudades"},                                   // no Portuguese table
      {"es", "new", "Nueva ciudad"}, {"es", "absent", ""},
  };
  // The code is passed directly, so the language in force plays no part. A key absent from Spanish
  // too ends as an empty text.
  for (const auto& c : cases)
    EXPECT_EQ(lookupAppLocalizations(c.code)->lookup(table, c.key), c.expected) << c.code << " " << c.key;
}

TEST_F(L10nTest, OnlyTheThreeCodesAreTaken) {
  LocaleProvider& lp = LocaleProvider::instance();
  QSignalSpy spy(&lp, &LocaleProvider::changed);
  // The match is exact: "ES" fails on case, "en " on its trailing space and "pt_BR" on its region.
  // A refused code leaves the former language in place and signals nothing.
  for (const char* bad : {"fr", "ES", "", "pt_BR", "en "}) {
    zptest::await(lp.setLocale(bad));
    EXPECT_EQ(lp.code(), "es") << bad;
  }
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(lookupAppLocalizations("fr"), nullptr);
}

TEST_F(L10nTest, ChoosingTheSameLanguageNotifiesAgain) {
  LocaleProvider& lp = LocaleProvider::instance();
  QSignalSpy spy(&lp, &LocaleProvider::changed);
  zptest::await(lp.setLocale("es"));
  zptest::await(lp.setLocale("es"));
  // Spanish was already in force, so 2 means that neither call was skipped for bringing no change.
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(lookupAppLocalizations("pt"), lookupAppLocalizations("pt"));  // made once
}

}  // namespace
