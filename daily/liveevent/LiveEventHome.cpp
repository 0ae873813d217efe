/*
 * Decides what the home screen does about the live event, both when it opens and at each status
 * check. CheckIfEventActive loads the stored progress, then either expires the event or shows its
 * icon. CheckEventStatus is an ordered chain in which the first matching branch wins, so moving a
 * branch changes the outcome. Both act through the EventManager singleton; the status check also
 * shares the isValidForChecking flag with the rest of the home screen.
 */
#include "daily/liveevent/LiveEventHome.h"

#include <optional>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/startup/AppManager.h"
#include "app/startup/HomeServices.h"
#include "daily/calendar/DailyPlayer.h"
#include "daily/liveevent/EventManager.h"
#include "daily/liveevent/EventPopupDialog.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"

namespace game {

namespace {

bool HasStoredProgress() {
  PlayerData* player = DailyPlayer::Current();
  return player && !player->CurrentEventData().empty();
}

// Without a player the level counts as 1, so an event that starts at a higher level stays closed.
int PlayerLevel() {
  PlayerData* player = DailyPlayer::Current();
  return player ? player->CurrentLevel() : 1;
}

}  // namespace

void LiveEventHome::CheckIfEventActive(EventPopupDialog* popup) {
  EventManager* events = EventManager::i.get();
  if (!events) return;
  // The callback sits in a static of EventManager and can outlast the dialog, so it holds a Ref
  // and looks the dialog up when it is called.
  engine::Ref<EventPopupDialog> dialog(popup);
  EventManager::disableIcon = [dialog] {
    if (EventPopupDialog* d = dialog.get()) d->DeactivateIcon();
  };
  events->ConvertStringToProgressData();
  if (!HasStoredProgress() || !events->CheckIfInProgress()) return;
  const std::string end = events->GetInProgressExpirationTime();
  if (end.empty()) return;
  // An end time that does not parse becomes the earliest date, so the event counts as over. An
  // empty one has already returned above and changes nothing.
  const engine::DateTime endTime = engine::DateTime::ParseStored(end).value_or(engine::DateTime::MinValue());
  if (engine::Clock::Now() > endTime) {
    engine::Debug::Log("DONE");
    events->HandleAnalyticCall("loss");
    events->SetStatus(LiveEventProgress::kExpired);
    events->ResetProgress();
    if (popup) popup->DeactivateIcon();
    return;
  }
  events->SetEnrolledStatus();
  if (!popup) return;
  popup->UpdateIconProgress();
  popup->ActivateIcon();
}

bool LiveEventHome::CheckEventStatus(EventPopupDialog* popup) {
  EventManager* events = EventManager::i.get();
  if (events && events->CheckCollectFlowActive()) return false;
  if (!events) return true;
  // A reference, not a copy: each write below changes the home screen's own flag.
  bool& isValidForChecking = HomeServices::isValidForChecking;
  const LiveEventData* data = events->GetLiveData();
  std::optional<int> startLevel;
  if (data) startLevel = engine::ParseInteger<int>(data->startingLevelEligible);
  const int level = PlayerLevel();

  if (data && startLevel && level < *startLevel) {
    // Too low a level.
    isValidForChecking = false;
  } else if (HasStoredProgress() && events->CheckIfInProgress()) {
    const LiveEventProgress& progress = *events->GetProgressData();
    // Words won but not yet shown: 20 now and 12 before give 8. At 0 this branch does nothing, yet
    // it still keeps a running event from reaching the enrolment and download branches.
    const int difference = progress.CurrentProgress - events->GetOldProgress();
    if (difference != 0) {
      // The words of the last won level: the collect flow.
      if (PlayerManager* economy = PlayerManager::instance.get()) economy->StopEventTimer();
      events->SetCollectFlowActive(true);
      engine::Ref<EventPopupDialog> dialog(popup);
      events->DisplayGreatPopup([dialog, difference] {
        // The manager is looked up again because this runs later, when the player has collected
        // the words. A win sets the flag back to true.
        EventManager* manager = EventManager::i.get();
        const bool won = manager && manager->DidPlayerCompleteEvent();
        if (won) HomeServices::isValidForChecking = true;
        if (EventPopupDialog* d = dialog.get()) d->AnimateAddingProgress(difference, won);
      });
      isValidForChecking = false;
      HomeServices::TogglePopupStatusBool(true);
    }
  } else if (events->HasUnclaimedPrize()) {
    // A win whose coins were never granted (the claim was cut off): its popup once more.
    isValidForChecking = false;
    if (popup && !popup->WinShownOrClaiming()) {
      popup->DisplayWinPopup();
      HomeServices::TogglePopupStatusBool(true);
    }
  } else if (events->DoCheckForMatchingIds()) {
    // This event was taken part in already.
    isValidForChecking = false;
  } else if (events->DoCheckIfLiveEventIsActive()) {
    // The player is enrolled even without a popup; only the display depends on it.
    const LiveEventProgress joined = events->EnrollPlayer();
    if (popup) {
      popup->SetupPopup(joined);
      popup->UpdateIconProgress();
      popup->DisplayEnrollPopup();
    }
    HomeServices::TogglePopupStatusBool(true);
  } else if (isValidForChecking) {
    // Cleared before the request, so later checks do not ask again until something sets the flag.
    isValidForChecking = false;
    events->TryDownloadEventData();
  }
  return true;
}

}  // namespace game
