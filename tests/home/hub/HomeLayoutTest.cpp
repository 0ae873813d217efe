// The home screen's layout with every mix of its optional buttons a player can have: each button,
// badge and timer has a place of its own, and every text reads whole, at the reference size and
// in the half-size window.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/BootServices.h"
#include "daily/liveevent/EventManager.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/daily/LiveEventFixture.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::HomeFixture;

constexpr const char* kEvent =
    R"({"op_id":4,"op_name":"Winter Words","op_header_image_url":"http://events.test/w.png",)"
    R"("word_count":100,"coin_reward":500,"start_date":"2026-03-01","end_date":"2026-03-31",)"
    R"("length_hours":48,"startingLevelEligible":"20","fromLastLevelEligible":"10"})";

constexpr const char* kAllLessonsSeen =
    R"(["lesson01_placing_cards","lesson02_skipping","lesson03_zodezaz","lesson04_multipliers",)"
    R"("lesson05_two_letter_cards","lesson06_power_ups"])";

// What the player has: the level decides the mission card and the daily challenge's lock.
struct Mix {
  int level;
  bool event, starter, giftReady, lessonBadge;
};

std::string NameOf(const ::testing::TestParamInfo<Mix>& info) {
  const Mix& m = info.param;
  std::string name = "Level" + std::to_string(m.level);
  name += m.event ? "_Event" : "_NoEvent";
  name += m.starter ? "_Starter" : "_NoStarter";
  name += m.giftReady ? "_GiftReady" : "_GiftTaken";
  name += m.lessonBadge ? "_LessonBadge" : "_LessonsSeen";
  return name;
}

void PrintTo(const Mix& m, std::ostream* out) { *out << NameOf({m, 0}); }

std::vector<Mix> AllMixes() {
  std::vector<Mix> out;
  // 12: no mission, no event, the daily challenge locked; 22: the mission and the event, the
  // daily challenge still locked; 30: everything open.
  for (int level : {12, 22, 30})
    for (bool event : {false, true})
      for (bool starter : {false, true})
        for (bool gift : {false, true})
          for (bool badge : {false, true}) {
            if (event && level < 20) continue;  // below the event's level no player has one
            out.push_back({level, event, starter, gift, badge});
          }
  return out;
}

// The home's own pieces, each a place on the screen that no other piece may take.
const char* const kPieces[] = {"Hearts",
                               "NextHeart",
                               "Coins",
                               "LocationPlate",
                               "TravelogueButton",
                               "TravelArea",
                               "DailyReward",
                               "StarterPack",
                               "DailyChallenge",
                               "Lessons",
                               "EventPopupDialog/EventIcon",
                               "Mission",
                               "PlayButtonHolder",
                               "LoginButton",
                               "StoreButton",
                               "HomeButton",
                               "SettingsButton"};

struct Drawn {
  engine::GameObject* object;
  engine::Rect rect;  // in screen pixels
  int order;          // drawing order: later covers earlier
};

bool Seen(const engine::GameObject* o) {
  if (!o->activeInHierarchy()) return false;
  for (const engine::Transform* t = &o->transform(); t; t = t->parent())
    if (const auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>();
        group && group->alpha <= 0.01f)
      return false;
  return true;
}

std::optional<engine::Rect> ImageRect(engine::GameObject* o) {
  const auto* image = o->GetComponent<engine::Image>();
  if (!image || !image->enabled() || image->color().a <= 0.01f) return std::nullopt;
  return o->transform().worldRect();
}

// The bounds of a text's visible glyphs, in screen pixels.
std::optional<engine::Rect> GlyphRect(engine::Text* text) {
  text->ForceMeshUpdate();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool any = false;
  for (const engine::TextCharacterInfo& c : text->textInfo().characterInfo) {
    if (!c.isVisible) continue;
    for (const engine::Vector3& corner : {c.bottomLeft, c.topRight}) {
      const engine::Vector3 p = text->transform().TransformPoint(corner);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    any = true;
  }
  if (!any) return std::nullopt;
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

engine::Rect Shrunk(const engine::Rect& r, float by) {
  return {r.x + by, r.y + by, std::max(0.f, r.width - 2 * by), std::max(0.f, r.height - 2 * by)};
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
  return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}
bool IsAncestor(const engine::GameObject* a, const engine::GameObject* of) {
  for (const engine::Transform* t = of->transform().parent(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}
std::string Describe(const engine::Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
  return out.str();
}
std::string PathOf(const engine::GameObject* o) {
  std::string path = o->name;
  for (const engine::Transform* t = o->transform().parent(); t && t->parent(); t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

class HomeLayout : public ::testing::TestWithParam<Mix> {
 protected:
  void SetUp() override {
    const Mix& m = GetParam();
    Prefs::SetInt("CurrentLevel", m.level);
    Prefs::SetInt("NumCoins", 1500);
    Prefs::SetInt("NumHearts", 5);
    Prefs::SetString("INSTALL_DATE", "20260101");
    if (!m.starter) Prefs::SetInt("StarterPackPurchased", 1);
    // The offer was shown a moment ago: it waits on its button instead of opening by itself.
    Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
    if (!m.giftReady)
      for (const char* key : {"LastReceivedDailyReward", "LastReceivedRewardedVideo", "LastVisitedStore"})
        Prefs::SetInt(key, 20260314);
    if (!m.lessonBadge) Prefs::SetString("FinishedVornaUVids", kAllLessonsSeen);
    // The web service answers the event's definition and picture, or nothing.
    web_.emplace();
    if (m.event) {
      web_->Answer("get.php", kEvent);
      web_->Answer("w.png", test::ShippedHeader());
    }
    EventManager::Register();
    BootServices::Current().fetchRemote = [this](engine::TimeSpan) { return fetched_; };
    ASSERT_TRUE(boot_.Launch());
    if (m.event) {
      ASSERT_TRUE(
          boot_.app.RunUntilRealtime([] { return EventManager::i && EventManager::i->GetHeaderSprite(); }));
    }
    fetched_.SetResult();
    ASSERT_TRUE(boot_.RunUntilScene("Home"));
    boot_.app.RunFrames(3);
    // The player closes what the arrival shows (the event's enrolment) and the screen settles.
    if (m.event) {
      engine::GameObject* close = HomeFixture::At("EventPopupDialog/EventPopup/Body/CloseButton");
      ASSERT_NE(close, nullptr);
      boot_.app.RunFor(0.5f);
      boot_.app.Tap(close);
    }
    ASSERT_TRUE(
        boot_.app.RunUntil([] { return HomeSceneCode::i && HomeSceneCode::i->OpenPopupCount() == 0; }, 10.f));
    boot_.app.RunFor(2.f);
  }
  void TearDown() override { engine::Screen::Reset(); }

  // What a player sees of the home: each visible picture and text, in drawing order.
  void Collect(std::vector<Drawn>& images, std::vector<Drawn>& texts) const {
    engine::GameObject* canvas = engine::SceneManager::GetActiveScene()->Find("Canvas");
    int order = 0;
    for (engine::GameObject* o : canvas->Descendants(false)) {
      ++order;
      if (!Seen(o) || o->name == "Background") continue;
      if (auto* text = o->GetComponent<engine::Text>(); text && text->enabled()) {
        if (std::optional<engine::Rect> r = GlyphRect(text)) texts.push_back({o, *r, order});
      } else if (std::optional<engine::Rect> r = ImageRect(o)) {
        images.push_back({o, *r, order});
      }
    }
  }

  void CheckAtScreen(int width, int height) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::width = width;
    engine::Screen::height = height;
    boot_.app.RunFrames(3);
    const float px = static_cast<float>(width) / 1080.f;  // one reference pixel on this screen
    std::vector<Drawn> images, texts;
    Collect(images, texts);

    // Every piece shown has its own place.
    struct Piece {
      std::string name;
      engine::Rect rect;
    };
    std::vector<Piece> pieces;
    for (const char* name : kPieces) {
      engine::GameObject* piece = HomeFixture::At(name);
      if (!piece || !Seen(piece)) continue;
      std::optional<engine::Rect> box;
      for (const std::vector<Drawn>* list : {&images, &texts})
        for (const Drawn& d : *list) {
          if (d.object != piece && !IsAncestor(piece, d.object)) continue;
          if (!box) {
            box = d.rect;
            continue;
          }
          const float x0 = std::min(box->xMin(), d.rect.xMin()), y0 = std::min(box->yMin(), d.rect.yMin());
          box = engine::Rect(x0, y0, std::max(box->xMax(), d.rect.xMax()) - x0,
                             std::max(box->yMax(), d.rect.yMax()) - y0);
        }
      if (box) pieces.push_back({name, *box});
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_FALSE(Shrunk(pieces[i].rect, px).Overlaps(Shrunk(pieces[j].rect, px)))
            << pieces[i].name << " " << Describe(pieces[i].rect) << " overlaps " << pieces[j].name << " "
            << Describe(pieces[j].rect);

    for (const Drawn& t : texts) {
      auto* text = t.object->GetComponent<engine::Text>();
      // Whole inside its own box, no word broken over two lines.
      EXPECT_TRUE(Inside(t.rect, t.object->transform().worldRect(), 2 * px))
          << PathOf(t.object) << " \"" << text->text() << "\" is cut: glyphs " << Describe(t.rect)
          << " in box " << Describe(t.object->transform().worldRect());
      const std::vector<engine::TextCharacterInfo>& chars = text->textInfo().characterInfo;
      for (std::size_t k = 1; k < chars.size(); ++k)
        EXPECT_FALSE(chars[k].isVisible && chars[k - 1].isVisible &&
                     chars[k].lineNumber != chars[k - 1].lineNumber)
            << PathOf(t.object) << " \"" << text->text() << "\" breaks a word";
      // No picture covers it, or sits half under it: a plate behind a text holds all of it, and a
      // plate of its own (a badge on a button) may lie over the picture beside it.
      for (const Drawn& i : images) {
        if (IsAncestor(i.object, t.object) || !Shrunk(i.rect, px).Overlaps(Shrunk(t.rect, px))) continue;
        bool plate = i.order < t.order && Inside(t.rect, i.rect, 2 * px);
        for (const Drawn& own : images)
          plate = plate || (IsAncestor(own.object, t.object) && own.order > i.order &&
                            Inside(t.rect, own.rect, 2 * px));
        EXPECT_TRUE(plate) << PathOf(t.object) << " \"" << text->text() << "\" " << Describe(t.rect)
                           << (i.order > t.order ? " is covered by " : " sits half on ") << PathOf(i.object)
                           << " " << Describe(i.rect);
      }
    }
  }

  testing_support::BootFixture boot_;
  std::optional<test::ScriptedWeb> web_;
  engine::Task<> fetched_;
};

TEST_P(HomeLayout, EveryButtonBadgeAndTimerHasItsOwnPlaceAndEveryTextReadsWhole) {
  const Mix& m = GetParam();
  // The mix is the one on screen.
  EXPECT_EQ(HomeFixture::Visible("EventPopupDialog/EventIcon"), m.event);
  EXPECT_EQ(HomeFixture::Visible("StarterPack"), m.starter);
  EXPECT_EQ(HomeFixture::Visible("Mission"), m.level >= 20);
  EXPECT_EQ(HomeFixture::Visible("Lessons/Badge"), m.lessonBadge);
  EXPECT_EQ(HomeFixture::TextOf("DailyReward/Text") == "FREE", m.giftReady);
  CheckAtScreen(1080, 1920);
  CheckAtScreen(540, 960);
}

INSTANTIATE_TEST_SUITE_P(AllMixes, HomeLayout, ::testing::ValuesIn(AllMixes()), NameOf);

}  // namespace
}  // namespace game
