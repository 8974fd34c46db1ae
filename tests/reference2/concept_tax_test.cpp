// Reading and writing a concept's tax rate.
#include <gtest/gtest.h>

#include "operaciones/concept_tax.h"

#include <limits>
#include <optional>
#include <ostream>

namespace {

struct ParseCase {
  const char* typed;
  std::optional<double> rate;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ConceptTaxParse : public testing::TestWithParam<ParseCase> {};

TEST_P(ConceptTaxParse, ReadsOnlyFiniteRatesOfZeroOrMore) {
  const ParseCase& c = GetParam();
  const std::optional<double> rate = concept_tax::parse(QString::fromUtf8(c.typed));
  ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.typed;
  if (rate) {
    EXPECT_DOUBLE_EQ(*rate, *c.rate) << c.typed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConceptTaxParse,
    testing::Values(ParseCase{"21", 21.0}, ParseCase{"0", 0.0}, ParseCase{"21,5", 21.5},
                    ParseCase{"21.5", 21.5}, ParseCase{"  10  ", 10.0}, ParseCase{".5", 0.5},
                    ParseCase{"5.", 5.0}, ParseCase{"+7", 7.0}, ParseCase{"1e2", 100.0},
                    ParseCase{"2,5E-1", 0.25}, ParseCase{"-0", 0.0}, ParseCase{"1e300", 1e300},
                    // refused
                    ParseCase{"1.000,5", std::nullopt}, ParseCase{"1,000.5", std::nullopt},
                    ParseCase{"-1", std::nullopt}, ParseCase{"-0.01", std::nullopt},
                    ParseCase{"abc", std::nullopt}, ParseCase{"12abc", std::nullopt},
                    ParseCase{"NaN", std::nullopt}, ParseCase{"Infinity", std::nullopt},
                    ParseCase{"inf", std::nullopt}, ParseCase{"1e400", std::nullopt},
                    ParseCase{".", std::nullopt}, ParseCase{"1 000", std::nullopt},
                    ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt}, ParseCase{"5%", std::nullopt},
                    ParseCase{"0x10", std::nullopt}, ParseCase{"1e", std::nullopt}));

struct ShowCase {
  double rate;
  const char* display;
  const char* field;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.rate; }

class ConceptTaxShow : public testing::TestWithParam<ShowCase> {};

TEST_P(ConceptTaxShow, WritesWholeRatesAsDigitsAndOthersWithTwoDecimals) {
  const ShowCase& c = GetParam();
  EXPECT_EQ(concept_tax::displayText(c.rate), QString::fromUtf8(c.display));
  EXPECT_EQ(concept_tax::fieldText(c.rate), QString::fromUtf8(c.field));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConceptTaxShow,
                         testing::Values(ShowCase{21.0, "21%", "21"}, ShowCase{0.0, "0%", "0"},
                                         ShowCase{-0.0, "0%", "0"}, ShowCase{10.5, "10.50%", "10.5"},
                                         ShowCase{21.5, "21.50%", "21.5"}, ShowCase{0.125, "0.13%", "0.125"},
                                         ShowCase{1234567.25, "1234567.25%", "1234567.25"},
                                         ShowCase{5e15, "5000000000000000%", "5000000000000000"}));

TEST(ConceptTaxShowHuge, ValuesBeyondEveryIntegerTypeAreWrittenInFull) {
  // Far past 64-bit integers: no overflow, no exponent, and the text reads back.
  const double huge = 1e300;
  const QString shown = concept_tax::displayText(huge);
  EXPECT_EQ(shown.size(), 302);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("1000000"))) << shown.left(20).toStdString();
  EXPECT_TRUE(shown.endsWith(QLatin1Char('%')));
  EXPECT_EQ(concept_tax::parse(concept_tax::fieldText(huge)), huge);
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(concept_tax::parse(concept_tax::fieldText(largest)), largest);
}

TEST(ConceptTaxShowHuge, FieldTextReadsBackToTheSameRate) {
  for (double rate : {0.0, 0.1, 10.5, 21.0, 1e-7, 33.333333333333336, 1e20})
    EXPECT_EQ(concept_tax::parse(concept_tax::fieldText(rate)), rate) << rate;
}

}  // namespace
