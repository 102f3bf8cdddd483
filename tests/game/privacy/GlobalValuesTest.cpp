/*
 * Checks how named values are typed by the prefix of their name (int_, num_, str_, bol_), how a
 * table of them goes to JSON and back, and how single values turn into text and numbers. The first
 * part runs a table of cases, each writing one value with setVal and reading it back with getVal
 * on a fresh table. The later tests look at the table as a whole: entry order, null entries, and
 * the different treatment of names without a prefix in setVal and assignJson. The last two pin the
 * number-to-text and text-to-number rules that the conversions lean on.
 */
#include "game/privacy/GlobalValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include <nlohmann/json.hpp>

namespace frybloom {
namespace {

struct StoreCase {
  const char* label;
  const char* name;
  GlobalValue stored;
  GlobalValue expected;  // what getVal gives back
};
// GoogleTest picks this up by argument-dependent lookup, so a failing case prints its label rather
// than the raw bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.label; }

class StoreConversion : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreConversion, ReadsBackThroughTheNamesType) {
  GlobalValues values;
  values.setVal(GetParam().name, GetParam().stored);
  GlobalValue got = values.getVal(GetParam().name);
  EXPECT_EQ(got, GetParam().expected) << got.text();
}

// An int_ name reads text as a number, cuts it toward zero and keeps 32 bits: "12.7" gives 12, and
// 4294967297, which is 2^32 + 1, wraps to 1. A bol_ name goes by the kind of value: the number 0,
// the empty text and false are false, while the texts "0" and "false" are not empty and so are
// true. The text "null" is taken as null before the prefix matters, and "integer_x" gets no type
// because the prefix must match whole.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, StoreConversion,
    ::testing::Values(
        StoreCase{"IntFromText", "int_age", "12", 12},
        StoreCase{"IntCutsFractionTowardZero", "int_age", "12.7", 12},
        StoreCase{"IntCutsNegativeTowardZero", "int_x", "-3.9", -3},
        StoreCase{"IntFromUnreadableTextIsZero", "int_x", "twelve", 0},
        StoreCase{"IntFromTrueIsOne", "int_x", true, 1},
        StoreCase{"IntFromHexText", "int_x", "0x1F", 31},
        StoreCase{"IntWrapsTo32Bits", "int_x", 4294967297.0, 1},
        StoreCase{"IntFromNumber", "int_btn_consent", 0.5, 0},
        StoreCase{"TextNullIsNull", "int_age", "null", GlobalValue()},
        StoreCase{"NullIsNull", "str_country", GlobalValue(), GlobalValue()},
        StoreCase{"TextNullUnderStrIsNullToo", "str_country", "null", GlobalValue()},
        StoreCase{"StrFromNumber", "str_x", 5, "5"},
        StoreCase{"StrFromTrue", "str_x", true, "true"},
        StoreCase{"StrFromFraction", "str_x", 0.1, "0.1"},
        StoreCase{"NumFromText", "num_x", "2.5", 2.5},
        StoreCase{"NumFromExponent", "num_x", "1e3", 1000.0},
        StoreCase{"NumFromLeadingDot", "num_x", ".5", 0.5},
        StoreCase{"NumFromSpacedText", "num_x", "  7 ", 7.0},
        StoreCase{"BolFromZeroIsFalse", "bol_x", 0, false},
        StoreCase{"BolFromEmptyTextIsFalse", "bol_x", "", false},
        StoreCase{"BolFromFalseIsFalse", "bol_x", false, false},
        StoreCase{"BolFromTextZeroIsTrue", "bol_x", "0", true},
        StoreCase{"BolFromTextFalseIsTrue", "bol_x", "false", true},
        StoreCase{"BolFromNumberIsTrue", "bol_x", 3, true},
        StoreCase{"NameIsTypedByTheWholePrefix", "integer_x", 5, GlobalValue()},
        StoreCase{"NameWithoutPrefixIsNotStored", "age", 12, GlobalValue()}));

TEST(GlobalValues, NumFromUnreadableTextIsNaN) {
  GlobalValues values;
  values.setVal("num_x", "abc");
  // NaN is unequal to itself, so EXPECT_EQ against a NaN value could not pass; hence isnan and the
  // text form.
  EXPECT_TRUE(std::isnan(values.getVal("num_x").toNumber()));
  EXPECT_EQ(values.getVal("num_x").text(), "NaN");
}

TEST(GlobalValues, NullIsKeptAsAnEntryInTheOrderFirstStored) {
  GlobalValues values;
  values.setVal("int_callback", 0);
  values.setVal("int_age", "null");
  // This name has no typed prefix, so setVal drops it; that is why only two entries are counted
  // below.
  values.setVal("age", 3);
  // Writing a name again replaces the value in place, so int_callback stays at index 0 with the
  // new value 1.
  values.setVal("int_callback", 1);
  ASSERT_EQ(values.entries().size(), 2u);
  EXPECT_EQ(values.entries()[0].first, "int_callback");
  EXPECT_EQ(values.entries()[0].second, GlobalValue(1));
  EXPECT_EQ(values.entries()[1].first, "int_age");
  EXPECT_TRUE(values.entries()[1].second.isNull());
}

TEST(GlobalValues, StoredTableReadsThroughTypesAndKeepsUnprefixedNames) {
  GlobalValues values;
  // Unlike setVal, loading a table keeps names such as "other" that have no prefix, and those come
  // back as stored, except that the text "null" still reads as null. Prefixed names are converted
  // as usual, so 0.5 under int_ reads 0 and 7 under str_ reads "7".
  values.assignJson(nlohmann::json::parse(R"({"int_btn_consent":0.5,"legacy":"null","other":"x","int_agree":1,
      "num_x":"NaN","bol_y":"yes","str_c":7})"));
  EXPECT_EQ(values.getVal("int_btn_consent"), GlobalValue(0));
  EXPECT_TRUE(values.getVal("legacy").isNull());
  EXPECT_EQ(values.getVal("other"), GlobalValue("x"));
  EXPECT_EQ(values.getVal("int_agree"), GlobalValue(1));
  EXPECT_TRUE(std::isnan(values.getVal("num_x").toNumber()));
  EXPECT_EQ(values.getVal("bol_y"), GlobalValue(true));
  EXPECT_EQ(values.getVal("str_c"), GlobalValue("7"));
}

TEST(GlobalValues, TableSurvivesItsJsonForm) {
  GlobalValues values;
  values.setVal("int_agree", 1);
  values.setVal("int_age", "null");
  values.setVal("str_country", "FR");
  values.setVal("num_r", 2.5);
  values.setVal("num_nan", "x");
  values.setVal("bol_b", true);
  GlobalValues back;
  back.assignJson(nlohmann::json::parse(values.toJson().dump()));
  for (const char* name : {"int_agree", "int_age", "str_country", "num_r", "bol_b"})
    EXPECT_EQ(back.getVal(name), values.getVal(name)) << name;
  // Kept out of the loop above because NaN never compares equal, not even to the NaN it was stored
  // from.
  EXPECT_TRUE(std::isnan(back.getVal("num_nan").toNumber()));
  // getVal gives null for an absent name too, so only contains can show that the null entry itself
  // survived.
  EXPECT_TRUE(back.contains("int_age"));
}

TEST(GlobalValues, AnythingButAnObjectLeavesTheTableEmpty) {
  GlobalValues values;
  values.setVal("int_a", 1);
  // An array is not a table of names, and loading one also clears what was there before: int_a is
  // gone.
  values.assignJson(nlohmann::json::array({1, 2}));
  EXPECT_TRUE(values.empty());
}

struct TextCase {
  double number;
  const char* text;
};

TEST(GlobalValue, NumbersHaveTheTextFormScriptsCompare) {
  // The pairs sit on both sides of where the notation changes: 1e20 is written out in full but
  // 1e21 is not, and 0.000001 stays decimal while 1e-7 does not. Negative zero loses its sign.
  const TextCase cases[] = {{12, "12"},        {-0.0, "0"},        {0.1, "0.1"},          {2.5, "2.5"},
                            {1e21, "1e+21"},   {1e20, "100000000000000000000"},             {1e-7, "1e-7"},
                            {0.000001, "0.000001"}, {-1.5, "-1.5"}, {1.0 / 3, "0.3333333333333333"}};
  for (const auto& c : cases) EXPECT_EQ(GlobalValue(c.number).text(), c.text) << c.number;
  EXPECT_EQ(GlobalValue(std::numeric_limits<double>::quiet_NaN()).text(), "NaN");
  EXPECT_EQ(GlobalValue(-std::numeric_limits<double>::infinity()).text(), "-Infinity");
  EXPECT_EQ(GlobalValue().text(), "null");
  EXPECT_EQ(GlobalValue(false).text(), "false");
}

TEST(GlobalValue, TextsReadAsNumbers) {
  EXPECT_EQ(readNumber(""), 0);
  EXPECT_EQ(readNumber("0x10"), 16);
  EXPECT_EQ(readNumber("-4"), -4);
  EXPECT_EQ(readNumber("+4"), 4);
  // Numbers beyond the range of a double are still numbers: too large becomes infinity, too small
  // becomes 0.
  EXPECT_EQ(readNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(readNumber("1e-400"), 0);
  EXPECT_EQ(readNumber("-Infinity"), -std::numeric_limits<double>::infinity());
  // The whole text must form a number; a valid start such as the 5 in "5abc" is not enough. "inf"
  // is refused although the C library's strtod takes it.
  for (const char* bad : {"1.2.3", "5abc", "e5", ".", "0x", "0xG1", "- 4", "inf", "nan", "1e"})
    EXPECT_TRUE(std::isnan(readNumber(bad))) << bad;
  EXPECT_TRUE(std::isnan(GlobalValue().toNumber()));
}

}  // namespace
}  // namespace frybloom
