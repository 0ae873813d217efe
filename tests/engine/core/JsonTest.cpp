/*
 * Checks how JSON text becomes typed records and back, and how strictly numbers are read. Failure
 * shows in two stages: ParseJson returns an empty result for text that is malformed or over its
 * limits, while get throws when well-formed JSON does not fit the record. ReadMember is the gentle
 * route, returning false and leaving its target untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Json.h"

namespace {
enum class Mode { Normal = 0, Daily = 1 };
VORNA_JSON_ENUM(Mode, {{Mode::Normal, "Normal"}, {Mode::Daily, "Daily"}})

struct Record {
  // The defaults differ from zero and empty, so a member that was skipped can be told from one
  // that was overwritten.
  int number = 7;
  std::string name = "start";
  Mode mode = Mode::Normal;
  std::optional<int> maybe;
  std::optional<std::vector<int>> cards;  // absent differs from empty
  int64_t big = 0;
};
// The order of this list is the order in which members are written.
VORNA_JSON(Record, number, name, mode, maybe, cards, big)
}  // namespace

TEST(JsonRecords, MissingMembersKeepDefaultsAndWritingKeepsOrder) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it only survives if integers stay
  // integers throughout.
  auto j = engine::ParseJson(R"({"name": "x", "mode": "Daily", "big": 9007199254740993})");
  ASSERT_TRUE(j);
  auto r = j->get<Record>();
  EXPECT_EQ(r.number, 7);
  EXPECT_EQ(r.name, "x");
  EXPECT_EQ(r.mode, Mode::Daily);
  EXPECT_FALSE(r.maybe);
  EXPECT_FALSE(r.cards);
  EXPECT_EQ(r.big, 9007199254740993LL);
  // Enums are read by name or by number but written as numbers, and unset optionals are written as
  // null.
  EXPECT_EQ(engine::Json(r).dump(),
            R"({"number":7,"name":"x","mode":1,"maybe":null,"cards":null,"big":9007199254740993})");

  auto withEmpty = engine::ParseJson(R"({"mode": 1, "cards": [], "maybe": 3})")->get<Record>();
  ASSERT_TRUE(withEmpty.cards);
  EXPECT_TRUE(withEmpty.cards->empty());
  EXPECT_EQ(withEmpty.mode, Mode::Daily);
  EXPECT_EQ(withEmpty.maybe, 3);
}

TEST(JsonRecords, MalformedInputIsReportedNotThrownAtTheParse) {
  EXPECT_FALSE(engine::ParseJson("{not json"));
  auto j = engine::ParseJson(R"({"mode": "Weekly"})");
  ASSERT_TRUE(j);
  EXPECT_THROW(j->get<Record>(), std::exception);
  Record r;
  EXPECT_FALSE(engine::ReadMember(*j, "mode", r.mode));
  EXPECT_EQ(r.mode, Mode::Normal);
}

TEST(JsonLimitsAndNumbers, OutsideTextIsRefusedPastItsBoundsAndNumbersNeverWrap) {
  std::string why;
  EXPECT_FALSE(engine::ParseJson(std::string(100000, '[') + std::string(100000, ']'), &why));
  EXPECT_NE(why.find("deeper"), std::string::npos) << why;
  EXPECT_TRUE(
      engine::ParseJson(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
                        &why, {.maxBytes = 1000, .maxDepth = 2}))
      << "brackets inside a string are not nesting";
  // The value is one digit, but the padding makes the text 2001 bytes, and the limit counts all of
  // it.
  EXPECT_FALSE(engine::ParseJson(std::string(2000, ' ') + "1", &why, {.maxBytes = 1000, .maxDepth = 64}));
  EXPECT_NE(why.find("larger"), std::string::npos) << why;
  EXPECT_FALSE(engine::ParseJson("{\"a\":", &why));
  EXPECT_EQ(why, "not valid JSON");

  // Records refuse numbers their members cannot hold, whatever form the number takes.
  for (const char* text :
       {R"({"number": 18446744073709551615})", R"({"number": 4294967297})", R"({"number": 1e10})",
        R"({"number": 2.5})", R"({"maybe": -2147483649})", R"({"number": "7"})", R"({"mode": 4294967296})"}) {
    // Each text is valid JSON, so the refusal must come from the record. Cut to 32 bits,
    // 4294967297 would pass as 1, and the mode 4294967296 as Normal.
    auto j = engine::ParseJson(text);
    ASSERT_TRUE(j) << text;
    EXPECT_ANY_THROW(j->get<Record>()) << text;
    Record r;
    engine::ReadMember(*j, "number", r.number);
    EXPECT_EQ(r.number, 7) << text;
  }
  // A fraction of zero still counts as whole, and the lowest int is accepted where one less was
  // refused above.
  auto whole = engine::ParseJson(R"({"number": 3.0, "maybe": -2147483648})")->get<Record>();
  EXPECT_EQ(whole.number, 3);
  EXPECT_EQ(whole.maybe, INT32_MIN);

  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // The whole text must be the number: blanks, a plus sign and trailing letters are refused, as is
  // 2147483648, one past the largest int.
  for (const Case& c : std::vector<Case>{{"12", 12},
                                         {"-7", -7},
                                         {"", std::nullopt},
                                         {"12x", std::nullopt},
                                         {" 12", std::nullopt},
                                         {"+3", std::nullopt},
                                         {"2147483648", std::nullopt},
                                         {"99999999999999999999", std::nullopt}})
    EXPECT_EQ(engine::ParseInteger<int>(c.text), c.value) << c.text;
  EXPECT_EQ(engine::ParseFinite("0.25"), 0.25);
  EXPECT_FALSE(engine::ParseFinite("nan"));
  EXPECT_FALSE(engine::ParseFinite("inf"));
  EXPECT_FALSE(engine::ParseFinite("1,5"));
  EXPECT_FALSE(engine::WholeNumber<int>(2147483648.0));
  EXPECT_EQ(engine::WholeNumber<int64_t>(-9007199254740992.0), -9007199254740992LL);
}
