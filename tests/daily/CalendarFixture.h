#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "daily/calendar/Calendar.h"
#include "daily/calendar/DailyDayGui.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/SaveMonth.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "level/game/GameManager.h"
#include "tests/home/HomeFixture.h"

namespace game::testing_support {

// A saved player on the home screen who opens the daily challenge and plays it by taps, with the
// local web services answering the day's level. The clock says Sunday 27 December 2026, 11:00
// local, a day whose challenge the server ships (as the day before): December begins on a
// Tuesday, so day d sits in cell d + 1.
struct CalendarFixture {
  static vtest::TestAppOptions Sunday27December() {
    vtest::TestAppOptions options;
    options.utcNow = engine::DateTime(2026, 12, 27, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    return options;
  }
  static constexpr int kToday = 28;

  explicit CalendarFixture(HomeFixture::Player player, vtest::TestAppOptions options = Sunday27December())
      : home(player, options) {
    home.app().StartServer();
  }

  vtest::TestApp& app() { return home.app(); }

  static engine::GameObject* At(const std::string& path) {
    return HomeFixture::At(path, "Calendar", "CalendarCanvas");
  }
  static std::string TextOf(const std::string& path) {
    engine::GameObject* object = At(path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static bool Visible(const std::string& path) {
    engine::GameObject* object = At(path);
    return object && object->activeInHierarchy();
  }
  // Objects of the game scene, under its canvas.
  static engine::GameObject* GameObjectAt(const std::string& path) {
    return HomeFixture::At(path, "Game", "Canvas");
  }
  static bool InGame(const std::string& path) {
    engine::GameObject* object = GameObjectAt(path);
    return object && object->activeInHierarchy();
  }
  static std::string GameText(const std::string& path) {
    engine::GameObject* object = GameObjectAt(path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static std::string Cell(int position) { return "CalendarFrame/Day" + std::to_string(position); }
  static DailyDayGui* CellGui(int position) {
    engine::GameObject* cell = At(Cell(position));
    return cell ? cell->GetComponent<DailyDayGui>() : nullptr;
  }
  // What a day's cell shows: its number, "key N" for 1 to 3 keys, "done" once finished.
  static std::string Look(int position) {
    if (Visible(Cell(position) + "/Check")) return "done";
    if (Visible(Cell(position) + "/Key")) return "key " + TextOf(Cell(position) + "/Key/KeyCount");
    return Visible(Cell(position) + "/DayText") ? TextOf(Cell(position) + "/DayText") : "";
  }
  static bool Selected(int position) { return Visible(Cell(position) + "/Border"); }
  // The play button shows and takes taps.
  static bool PlayShown() {
    engine::GameObject* holder = At("DayPanel/PlayHolder");
    auto* group = holder ? holder->GetComponent<engine::CanvasGroup>() : nullptr;
    return holder && holder->activeInHierarchy() && group && group->alpha == 1.f && group->interactable;
  }
  static bool Blocked() { return Visible("ClickBlocker"); }

  void Tap(const std::string& path) {
    engine::GameObject* object = At(path);
    ASSERT_NE(object, nullptr) << path;
    app().Tap(object);
    app().RunFrames(2);
  }
  // From the home screen's daily-challenge button to the calendar, ready for taps; the first
  // visit's instructions read and closed.
  bool Open() {
    home.Tap("DailyChallenge/Unlocked");
    if (!home.boot.RunUntilScene("Calendar") || !app().RunUntil([] { return !Blocked(); }, 3.f)) return false;
    if (Visible("Instructions")) {
      app().RunFor(1.6f);
      Tap("Instructions/Body/OkButton");
    }
    return !Visible("Instructions");
  }
  // The selected day's boost prompt, then its PLAY: the level downloads and the game opens.
  bool PlaySelectedDay() {
    Tap("DayPanel/PlayHolder/PlayButton");
    if (!Visible("BoostPrompt")) return false;
    Tap("BoostPrompt/Body/PlayHolder/PlayButton");
    return ReachGame();
  }
  bool ReachGame() {
    const bool reached = app().RunUntilRealtime(
        [] {
          GameManager* game = GameManager::instance.get();
          return game && GameManager::currentLevelData && game->dailyChallengeBox;
        },
        15.f);
    if (!reached)
      for (const auto& [type, line] : app().logs())
        if (line.find("Download") != std::string::npos || line.find("Scene") != std::string::npos ||
            line.find("Daily") != std::string::npos)
          std::cerr << line << "\n";
    return reached;
  }
  // The level won with every key (the board's own win), then back on the calendar with the
  // keys landed and the bar filled.
  bool WinAndReturn() {
    app().RunFor(1.f);
    GameManager::instance->CheckForWin(true);
    if (!app().RunUntil([] { return InGame("DailyCompleteDialog"); }, 6.f)) return false;
    app().Tap(GameObjectAt("DailyCompleteDialog/Body/CollectKeysButton"));
    return home.boot.RunUntilScene("Calendar", 10.f) &&
           app().RunUntil([] { return !Blocked() && !DailyManager::keysArriving; }, 15.f);
  }

  static SaveMonth Saved() { return DailyManager::ReadStoredSave(); }

  HomeFixture home;
};

}  // namespace game::testing_support
