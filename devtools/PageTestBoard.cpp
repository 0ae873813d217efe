/*
 * Builds a developer page that acts on the level in play, using the tab and row builders and the
 * header effect inherited from PageTest. Build adds the puzzle-state tab in either mode and the
 * key tab only when LevelServices::mode is Daily. Taps go through a tested Ref to the page into
 * ShrinkDeckTo or AwardKeys, which reach the level through GameManager::instance and leave it
 * alone when there is none.
 */
#include "devtools/PageTestBoard.h"

#include "app/startup/AppManager.h"
#include "board/cards/GameDeck.h"
#include "devtools/controls/Widget_InputField.h"
#include "devtools/pages/PageManager.h"
#include "devtools/pages/Page_VerticalScrolling.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Header.h"
#include "devtools/widgets/Widget_Panel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Parse.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"

namespace game {

// Replaces PageTest::Build without calling it, so none of the base page's tabs appear here. The
// early return also protects the inherited builders, which use the manager and theme untested.
Page* PageTestBoard::Build(engine::GameObject* /*canvas*/) {
  auto* layout = GetComponent<Page_VerticalScrolling>();
  WidgetManager* kit = WidgetManager::i.get();
  if (!layout || !kit || !kit->CurrentTheme) return this;
  Widget_Header* header =
      kit->AddHeader(layout, "Board Testing", "", nullptr, GetNextAccessibilityPriorityLevel());
  panel = kit->AddPanel(layout->Content.get(), GetNextAccessibilityPriorityLevel());
  Widget_Panel* parent = kit->AddPanel(layout->Content.get(), GetNextAccessibilityPriorityLevel());
  PuzzleStateEditor(parent->gameObject());
  if (LevelServices::mode == GameModes::Daily) DailyChallenges(parent->gameObject());
  StartCoroutine(AddEffects(header));
  return this;
}

void PageTestBoard::ShrinkDeckTo(int toSize) {
  if (GameManager* game = GameManager::instance.get())
    if (GameDeck* deck = game->GetGameDeck()) deck->TrimDeckTo(toSize);
  AppManager::ShowPopup("Deck Modified", "You deck has been set to " + std::to_string(toSize));
}

void PageTestBoard::PuzzleStateEditor(engine::GameObject* parentPanel) {
  engine::GameObject* tab = CreateTab("Puzzle State", parentPanel, true)->gameObject();
  CreateTextFieldAndValue(tab, "Puzzle Type", LevelServices::mode == GameModes::Daily ? "Daily" : "Normal");
  engine::Ref<PageTestBoard> self = this;
  if (engine::Button* empty = CreateTextAndButtonRow(tab, "Set deck to 0 cards", "set"))
    empty->onClick.AddListener([self] {
      if (self) self->ShrinkDeckTo(0);
    });
  WidgetManager::i->AddLineBreak(tab);
}

// The base class has a private, non-virtual method of the same name. This one does not override
// it: each Build reaches its own.
void PageTestBoard::DailyChallenges(engine::GameObject* parentPanel) {
  engine::GameObject* tab = CreateTab("Daily Challenges", parentPanel, true)->gameObject();
  CreateDescription(
      tab,
      "Note: You will NOT receive more than 1 daily challenge reward at a time. If the amount of keys "
      "reaches multiple rewards, you'll only get the last one.");
  CreateHeader(tab, "Manual Set");
  engine::Ref<PageTestBoard> self = this;
  auto [field, set] = CreateInputFieldWithButton(tab, "Keys to earn", "0");
  engine::Ref<Widget_InputField> input = field;
  if (set)
    set->onClick.AddListener([self, input] {
      if (!self || !input) return;
      // Text that is no integer gives an empty optional: "abc" shows the popup and leaves the page
      // open for another try, while "12" goes on to AwardKeys.
      std::optional<int> keys = engine::ParseInteger<int>(input->GetText());
      if (!keys) {
        AppManager::ShowPopup("Format Incorrect", "Formart was incorrect, value needs to be an integer.");
        return;
      }
      self->AwardKeys(*keys);
    });
  CreateHeader(tab, "Quick Set");
  CreateDescription(
      tab,
      "These did not seem to trigger the bug. Gaining a lot of keys might be helping the timing from "
      "going out of sync. My new experiment will be setting the keys to 1 away using manual set above.");
  for (int keys : {20, 40, 60, 124})
    if (engine::Button* quick =
            CreateTextAndButtonRow(tab, "Get " + std::to_string(keys) + " Keys for puzzle", "Set"))
      quick->onClick.AddListener([self, keys] {
        if (self) self->AwardKeys(keys);
      });
  WidgetManager::i->AddLineBreak(tab);
}

void PageTestBoard::AwardKeys(int keys) {
  if (GameManager* game = GameManager::instance.get()) game->Test_AddKeys(keys);
  // Closing comes last, because this page is the one being removed and nothing here may rely on it
  // afterwards.
  if (WidgetManager::i && WidgetManager::i->PageManager) WidgetManager::i->PageManager->RemoveCurrentPage();
}

}  // namespace game
