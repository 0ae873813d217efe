#include "level/tutorial/TutorialHostSetup.h"

#include <string>
#include <tuple>

#include "app/ui/UiKit.h"
#include "board/cards/CardDrag.h"
#include "engine/core/GameObject.h"
#include "level/tutorial/TutorialManager.h"
#include "platform/assets/Assets.h"

namespace game {

namespace {

using G = GameSceneObjects;

G Offset(G first, int by) { return static_cast<G>(static_cast<int>(first) + by); }

}  // namespace

TutorialManager* TutorialHostSetup::AddToScene(engine::GameObject* canvas, engine::GameObject* managers) {
  engine::GameObject* object = UiKit::Rect("TutorialManager", canvas, {540, 960}, {1080, 1920});
  // Drawn over the board, its covers and the HUD, under the dialogs that follow the covers.
  if (engine::Transform* cover = canvas->transform().Find("TutorialBoardBlocker"))
    object->transform().SetSiblingIndex(cover->GetSiblingIndex() + 1);
  auto* host = object->AddComponent<TutorialManager>();
  host->tutorialLevelListJson = platform::Assets::LoadText("TutorialLevels").value_or("");
  auto add = [host, canvas](G key, const std::string& path) {
    if (engine::Transform* t = canvas->transform().Find(path))
      host->objectsInScene.push_back({key, t->gameObject()});
  };
  for (int r = 0; r < 4; ++r) {
    const std::string row = "Board/Row" + std::to_string(r);
    add(Offset(G::Row1, r), row);
    for (int b = 0; b < 6; ++b) add(Offset(G::Row11, r * 6 + b), row + "/Boxes/Box" + std::to_string(b));
  }
  add(G::DeckStack, "DeckBar/Deck/CardStack");
  add(G::DeckStackSkip, "DeckBar/SkipButton");
  add(G::ActiveCard, "DeckBar/Deck/ActiveCard");
  add(G::FlipperCard, "DeckBar/Deck/FlipperCard");
  add(G::ScorePanel, "ScoreBar");
  add(G::GoalPanel, "ScoreBar/Goals");
  for (int g = 0; g < 4; ++g) add(Offset(G::Goal1, g), "ScoreBar/Goals/Goal" + std::to_string(g));
  add(G::PowerupBar, "PowerupBar");
  add(G::GameCoinBox, "PowerupBar/CoinCount");
  add(G::UndoBtn, "PowerupBar/UndoButton");
  add(G::WildCardBtn, "PowerupBar/WildCardButton");
  add(G::HammerBtn, "PowerupBar/HammerButton");
  add(G::SmashBtn, "PowerupBar/FanButton");
  // Each power-up button's owned count and price.
  for (const auto& [inv, cost, button] : {std::tuple{G::UndoBtnInv, G::UndoBtnCost, "UndoButton"},
                                          std::tuple{G::WildCardBtnInv, G::WildCardBtnCost, "WildCardButton"},
                                          std::tuple{G::SmashBtnInv, G::SmashBtnCost, "FanButton"},
                                          std::tuple{G::HammerBtnInv, G::HammerBtnCost, "HammerButton"}}) {
    add(inv, std::string("PowerupBar/") + button + "/Count");
    add(cost, std::string("PowerupBar/") + button + "/Cost");
  }
  // The fan's target on the first row, where a tutorial's fan blows; the covers that put the
  // fan's and the hammer's choice away; the wild card's letter choice.
  add(G::FanIcon, "Board/Row0/FanTarget");
  add(G::FanCloseBtn, "FanCover");
  add(G::HammerCloseBtn, "HammerCover");
  add(G::WildCardPopup, "LetterPicker");
  add(G::PointPopup, "WordPoints");
  add(G::WordDefinitionButton, "DictionaryBanner/DictionaryButton");
  add(G::LevelCompleteNoGoal, "NoGoalsLevelClearedDialog");
  // The word panel's controller lives with the scene's managers.
  if (managers) host->objectsInScene.push_back({G::WordDefinition, managers});
  if (engine::Transform* card = canvas->transform().Find("DeckBar/Deck/ActiveCard"))
    host->cardDrag = card->gameObject()->GetComponent<CardDrag>();
  return host;
}

}  // namespace game
