#pragma once
// A grant killed at each of its writes. A first run counts the writes its grant spans; then, for
// every one of them, the same run is killed there (the settings file takes no more writes), and
// a restart over what the file kept is checked: the reward is there exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/settings/SettingsStore.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/KilledDisk.h"
#include "tests/support/TestApp.h"

namespace game::testing_support {

class KilledGrant {
 public:
  // Where the grant's writes begin and end, as a first run marks them.
  class Marks {
   public:
    explicit Marks(std::shared_ptr<vtest::CountedWrites> writes) : writes_(std::move(writes)) {}
    int Now() const { return writes_->writes(); }
    void Span(int before, int after) {
      before_ = before;
      after_ = after;
    }
    // Runs frames until `granted` holds and marks the writes of the frame that granted.
    bool StepUntil(vtest::TestApp& app, const std::function<bool()>& granted, float limit) {
      int last = Now();
      const bool done = app.RunUntil(
          [&] {
            if (granted()) return true;
            last = Now();
            return false;
          },
          limit);
      if (done) Span(last, Now());
      return done;
    }
    int before() const { return before_; }
    int after() const { return after_; }

   private:
    std::shared_ptr<vtest::CountedWrites> writes_;
    int before_ = -1, after_ = -1;
  };
  // One run of the game on the options' settings file, up to the grant and a moment past it.
  using Run = std::function<void(const vtest::TestAppOptions&, Marks&)>;
  // The restart, on the options' settings file: checks the reward is there once.
  using Restart = std::function<void(const vtest::TestAppOptions&)>;

  KilledGrant(HomeFixture::Player player, vtest::TestAppOptions options)
      : player_(std::move(player)), options_(std::move(options)) {}

  void Check(const Run& run, const Restart& restart) {
    Seed();
    auto counter = std::make_shared<vtest::CountedWrites>();
    Marks marks(counter);
    run(With(disk_.Open(counter)), marks);
    ASSERT_GE(marks.before(), 0) << "the first run never granted";
    ASSERT_GT(marks.after(), marks.before()) << "the grant wrote nothing";
    for (int allowed = marks.before(); allowed <= marks.after(); ++allowed) {
      SCOPED_TRACE("killed after write " + std::to_string(allowed) + " of " + std::to_string(marks.after()));
      Seed();
      auto killed = std::make_shared<vtest::CountedWrites>(allowed);
      Marks ignored(killed);
      run(With(disk_.Open(killed)), ignored);
      restart(With(disk_.Open()));
      if (testing::Test::HasFatalFailure()) return;
    }
  }

 private:
  vtest::TestAppOptions With(std::shared_ptr<platform::SqliteSettingsStore> store) const {
    vtest::TestAppOptions options = options_;
    options.settings = std::move(store);
    return options;
  }
  // The returning player's file, as every run finds it at its start.
  void Seed() {
    disk_.Wipe();
    std::shared_ptr<platform::SqliteSettingsStore> store = disk_.Open();
    platform::Prefs::SetStore(store);
    HomeFixture::Seed(player_);
    platform::Prefs::Save();
    platform::Prefs::SetStore(nullptr);
  }

  HomeFixture::Player player_;
  vtest::TestAppOptions options_;
  vtest::KilledDisk disk_;
};

}  // namespace game::testing_support
