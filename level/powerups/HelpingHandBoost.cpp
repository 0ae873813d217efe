/*
 * Searches the board for a word hint after a pause, trying one random box at a time until a row
 * answers with a word or no position is left. Init supplies the panel modes and SetupRowReference
 * the rows, and both belong before StartHelpingHandTimer. The timer's routine fills the position
 * list; then TriggerHelpingHand and HelpingHandFailed call each other through the row's callbacks,
 * and the list shrinks by one with each try. A success starts a second routine, which waits again
 * before it shows the word.
 */
#include "level/powerups/HelpingHandBoost.h"

#include "board/cards/RulesRandom.h"
#include "board/rows/GameRow.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"
#include "level/powerups/AnimateRevaved.h"
#include "level/powerups/ThinkingDotAnimation.h"

namespace game {

void HelpingHandBoost::Init(std::vector<engine::Ref<engine::GameObject>> modes,
                            engine::Ref<engine::Text> word, engine::Ref<engine::CanvasGroup> wordTipDiag) {
  maxModes = std::move(modes);
  wordSuggestion = std::move(word);
  if (engine::CanvasGroup* panel = wordTipDiag.get()) {
    panel->gameObject()->SetActive(true);
    engine::Tweens::Alpha(panel->gameObject(), 1.f, 1.f).SetDelay(0.5f);
  }
  ActivateMaxMode(0);
}

void HelpingHandBoost::SetupRowReference(const std::vector<engine::Ref<GameRow>>& rows) {
  activeRows = rows;
  rowBoxCounts.clear();
  // A missing row keeps its entry with 0 boxes, so the stored number still matches the row's index
  // in activeRows.
  for (std::size_t i = 0; i < rows.size(); ++i)
    rowBoxCounts.emplace_back(static_cast<int>(i), rows[i] ? rows[i]->GetBoxCount() : 0);
}

void HelpingHandBoost::ActivateMaxMode(int index) {
  if (index < 0 || index > 2) return;
  for (std::size_t i = 0; i < maxModes.size(); ++i) {
    if (engine::GameObject* mode = maxModes[i].get()) mode->SetActive(static_cast<int>(i) == index);
  }
}

ThinkingDotAnimation* HelpingHandBoost::Dots() const {
  engine::GameObject* searching = maxModes.empty() ? nullptr : maxModes.front().get();
  return searching ? searching->GetComponent<ThinkingDotAnimation>() : nullptr;
}

void HelpingHandBoost::StopRoutines() {
  // A routine never stops itself: the one now running ends by returning.
  if (!inSearch_ && !search_.isDone()) StopCoroutine(search_);
  if (!inDisplay_ && !display_.isDone()) StopCoroutine(display_);
}

void HelpingHandBoost::StartHelpingHandTimer(bool skip) {
  wordIsActive = false;
  // The same wait is used twice, before the search and again before the word appears: 3 + 3 s
  // normally, 0.5 + 0.5 s with skip.
  wait_ = skip ? 0.5f : 3.f;
  StopRoutines();
  search_ = StartCoroutine(SearchTimer());
}

engine::Routine HelpingHandBoost::SearchTimer() {
  ActivateMaxMode(0);
  if (ThinkingDotAnimation* dots = Dots()) dots->StartAnim();
  co_await engine::WaitForSeconds{wait_};
  helpingHandBoxes.clear();
  tried_.clear();
  for (const auto& [row, boxes] : rowBoxCounts) {
    for (int box = 0; box < boxes; ++box)
      helpingHandBoxes.push_back(std::to_string(row) + "-" + std::to_string(box));
  }
  // Callbacks that fire inside this call may reach StopRoutines; the flag keeps them from stopping
  // the routine they run in.
  inSearch_ = true;
  TriggerHelpingHand();
  inSearch_ = false;
}

void HelpingHandBoost::TriggerHelpingHand() {
  if (helpingHandBoxes.empty()) {
    HelpingHandFailed();
    return;
  }
  const int pick = RulesRandom().Range(0, static_cast<int>(helpingHandBoxes.size()));
  // Copied before the erase, since a reference into the list would no longer be valid after it.
  // Taking the entry off the list also means no box is tried twice in one search.
  const std::string position = helpingHandBoxes[static_cast<std::size_t>(pick)];
  helpingHandBoxes.erase(helpingHandBoxes.begin() + pick);
  tried_.push_back(position);
  const std::size_t dash = position.find('-');
  // For "2-3" the dash is at 1, which gives row 2 and box 3.
  const int rowIndex = std::stoi(position.substr(0, dash));
  const int boxIndex = std::stoi(position.substr(dash + 1));
  GameRow* row = rowIndex < static_cast<int>(activeRows.size())
                     ? activeRows[static_cast<std::size_t>(rowIndex)].get()
                     : nullptr;
  if (!row) {
    HelpingHandFailed();
    return;
  }
  engine::Ref<HelpingHandBoost> self(this);
  row->CheckForHelpingHand(
      boxIndex,
      [self](const std::string& word) {
        if (HelpingHandBoost* boost = self.get()) boost->HelpingHandSuccess(word);
      },
      [self] {
        if (HelpingHandBoost* boost = self.get()) boost->HelpingHandFailed();
      });
}

void HelpingHandBoost::HelpingHandSuccess(const std::string& word) {
  if (!inDisplay_ && !display_.isDone()) StopCoroutine(display_);
  display_ = StartCoroutine(DisplayWait(word));
}

engine::Routine HelpingHandBoost::DisplayWait(std::string word) {
  co_await engine::WaitForSeconds{wait_};
  // The flag is read after the wait, so an end that came meanwhile keeps the word off the panel.
  if (gameHasEnded) {
    inDisplay_ = true;
    StopHelpingHand();
    inDisplay_ = false;
    co_return;
  }
  if (engine::Text* text = wordSuggestion.get()) text->SetText(word);
  wordIsActive = true;
  if (ThinkingDotAnimation* dots = Dots()) dots->StopAnim();
  ActivateMaxMode(2);
  if (AnimateRevaved* walk = walkIn.get()) walk->AnimateFromDeck();
}

void HelpingHandBoost::HelpingHandFailed() {
  // The ended check comes first, so a late answer from a row cannot start another try.
  if (gameHasEnded) {
    StopHelpingHand();
  } else if (helpingHandBoxes.empty()) {
    if (ThinkingDotAnimation* dots = Dots()) dots->StopAnim();
    ActivateMaxMode(1);
  } else {
    TriggerHelpingHand();
  }
}

void HelpingHandBoost::StopHelpingHand() {
  StopRoutines();
  if (ThinkingDotAnimation* dots = Dots()) dots->StopAnim();
}

void HelpingHandBoost::GameEnded() {
  engine::Debug::Log("GAME ENDED");
  gameHasEnded = true;
  StopRoutines();
  if (ThinkingDotAnimation* dots = Dots()) dots->StopAnim();
}

}  // namespace game
