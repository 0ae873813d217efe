#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "daily/liveevent/LiveEventData.h"
#include "daily/liveevent/LiveEventProgress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {
class Sprite;
}

namespace game {

class WordCollectionPopup;

// The live event: its definition from the web service with its header picture, the player's
// enrolment and progress, the words of won levels, the win or the expiry, and the event's
// analytics. One lives for the whole run from the first scene on, so the words of a level won in
// the game scene are still pending when the home screen looks.
class EventManager : public engine::Behaviour {
 public:
  static constexpr const char* kHostName = "webService";
  static constexpr const char* kDefinitionPath = "/vorna3_liveop/wordcollection/get.php";
  // The cached header pictures live in a folder of their own in the data folder.
  static constexpr const char* kHeaderFolder = "eventHeaders";
  static constexpr int kHeaderWidth = 852;
  static constexpr int kHeaderHeight = 300;
  static constexpr size_t kMaxImageBytes = 4 * 1024 * 1024;
  static constexpr int kMaxImageSide = 2048;
  static constexpr double kRequestSeconds = 15;

  static engine::Ref<EventManager> i;
  // The home screen hides its event icon through this when an event expires while it shows.
  static std::function<void()> disableIcon;

  // Makes the manager with the first scene that loads (call once the engine runs).
  static void Register();
  // The manager, made now (kept across scene loads) when there is none.
  static EventManager* Create();

  std::optional<LiveEventData> liveEventData;
  std::optional<LiveEventProgress> liveEventProgress;
  std::shared_ptr<engine::Sprite> downloadedHeader;
  int oldProgressNum = -1;  // CurrentProgress before the last won level's words; -1: nothing pending
  int newProgressNum = 0;
  bool isUserEnrolled = false;
  bool collectFlowActive = false;
  // The words popup on screen.
  engine::Ref<WordCollectionPopup> wordCollectionPopup;

  void Awake() override;
  void OnDestroy() override;

  void TryDownloadEventData();
  // The definition; without one a download starts.
  const LiveEventData* GetLiveData();
  const LiveEventProgress* GetProgressData() const;
  // Loads the stored progress once a run (nothing when one is loaded or none is stored).
  void ConvertStringToProgressData();
  std::string GetInProgressExpirationTime() const;
  int GetInProgressId() const;
  std::shared_ptr<engine::Sprite> GetHeaderSprite() const { return downloadedHeader; }
  bool DoCheckForMatchingIds() const;
  // The player may join and the event runs now.
  bool DoCheckIfLiveEventIsActive();
  LiveEventProgress EnrollPlayer();
  void SetEnrolledStatus() { isUserEnrolled = true; }
  // The event runs for the player; an event past its end time expires here.
  bool CheckIfInProgress();
  // A won level's words.
  void UpdateProgressData(int wordsToAdd);
  int GetOldProgress() const;
  int GetNewProgress() const { return newProgressNum; }
  float GetNewPercentFill() const;
  bool DidPlayerCompleteEvent() const;
  int GetCoinReward() const;
  void SetStatus(const std::string& status);
  // The end of the event reported ("win", "loss"), once: only while the progress still runs.
  void HandleAnalyticCall(const std::string& result);
  void SaveProgress();
  // A won event whose coins were not granted yet.
  bool HasUnclaimedPrize() const;
  // Marks the prize granted, written with the grant's own save (the caller grants next).
  void MarkPrizeClaimed();
  void ResetProgress();
  bool CheckCollectFlowActive() const { return collectFlowActive; }
  void SetCollectFlowActive(bool active) { collectFlowActive = active; }
  // The words popup of the last won level, shown 0.5 s from now in the active scene (it goes with
  // that scene); its button calls back.
  void DisplayGreatPopup(std::function<void()> callback);
  void RemoveGreatPopup();
  void UpdateEventDataFromTest(const std::string& json);
  void UpdateProgressEventDataFromTest(LiveEventProgress record);

  // The cached file's name for a picture's URL: the URL path's last segment, when it is a plain
  // picture name (letters, digits, "_", "-", one dot, .png .jpg or .jpeg, 100 characters at
  // most); none otherwise, so outside text never picks a path.
  static std::optional<std::string> HeaderFileName(const std::string& url);
  // A "yyyy-MM-dd" day as its local midnight.
  static std::optional<engine::DateTime> ReadDay(const std::string& text);
  // The event runs between the start day's midnight and the end of its last day, both excluded.
  static bool IsRunning(const LiveEventData& data, engine::DateTime nowLocal);
  // The level may join: at least startingLevelEligible and below levelCount - fromLastLevelEligible.
  static bool IsEligible(const LiveEventData& data, int level, int levelCount);

 private:
  engine::Routine DownloadEventData();
  engine::Routine ShowGreatPopup(std::function<void()> callback);
  void ConvertStringToData(const std::string& body);
  void StartImageLoad(const std::string& url, bool redownload);
  engine::Routine DownloadEventImage(std::string url, bool redownload);
  void SaveHeader(const std::string& url, const std::string& bytes);
  void VerifyHeaderImage(const std::string& name);
  // The cached picture of that name as a sprite; none when missing or not a picture.
  static std::shared_ptr<engine::Sprite> CachedHeader(const std::string& name);
};

}  // namespace game
