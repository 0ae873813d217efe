#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Json.h"

namespace {
enum class Mode { Normal = 0, Daily = 1 };
VORNA_JSON_ENUM(Mode, {{Mode::Normal, "Normal"}, {Mode::Daily, "Daily"}})

struct Record {
  int number = 7;
  std::string name = "start";
  Mode mode = Mode::Normal;
  std::optional<int> maybe;
  std::optional<std::vector<int>> cards;  // absent differs from empty
  int64_t big = 0;
};
VORNA_JSON(Record, number, name, mode, maybe, cards, big)
}  // namespace

TEST(JsonRecords, MissingMembersKeepDefaultsAndWritingKeepsOrder) {
  auto j = engine::ParseJson(R"({"name": "x", "mode": "Daily", "big": 9007199254740993})");
  ASSERT_TRUE(j);
  auto r = j->get<Record>();
  EXPECT_EQ(r.number, 7);
  EXPECT_EQ(r.name, "x");
  EXPECT_EQ(r.mode, Mode::Daily);
  EXPECT_FALSE(r.maybe);
  EXPECT_FALSE(r.cards);
  EXPECT_EQ(r.big, 9007199254740993LL);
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
