#include "level/game/LevelDownload.h"

#include <memory>
#include <utility>

#include "app/extensions/MonoBehaviourExtensions.h"
#include "app/popups/PopupService.h"
#include "board/BoardLog.h"
#include "board/Level.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "level/game/LevelCheck.h"
#include "level/game/LevelServices.h"
#include "platform/files/OutsideText.h"
#include "platform/http/Url.h"
#include "platform/http/WebRequest.h"

namespace game {

namespace {

constexpr const char* kDailyPath = "/vorna3_daily_challenge/getChallenge.php?dailyChallengeDate=";
constexpr const char* kLevelPath = "/vorna3_misc/webservice_getOneLevel.php?pkid=";
constexpr const char* kAuthoringPath = "/cms_vorna3/webservice_getOneLevel.php?pkid=";

void Log(const std::string& line) { engine::Debug::Log("AppManager - DownloadLevel - " + line); }

// What the player is told about a failed download; nothing for a success.
void TellThePlayer(const platform::WebRequest& request, bool timedOut, bool unusable) {
  if (timedOut || request.error().find("timeout") != std::string::npos) {
    // A request that got no answer in its time is a slow connection, not a missing one.
    PopupService::ShowPopup("The Internet Appears Unstable",
                            "We started to reach our servers but the request timed out. Please check your "
                            "internet connection and try again.");
  } else if (request.result() == platform::WebResult::ConnectionError) {
    PopupService::ShowPopup(
        "Find the Internet!",
        "We don\u2019t detect a connection to the internet at this time. Please check your "
        "internet connection and try again.");
  } else if (request.result() != platform::WebResult::Success || unusable) {
    PopupService::ShowPopup("Protocol Error", "or download text was null/empty");
  }
}

}  // namespace

engine::Routine LevelDownload::DownloadLevel(bool testLevel, int levelID, bool showPopups,
                                             engine::Behaviour* mb) {
  const std::string id = std::to_string(levelID);
  const std::string url = testLevel ? platform::WebRequest::HostUrl("levelAuthoring", kAuthoringPath + id)
                                    : platform::WebRequest::HostUrl("levelServer", kDailyPath + id);
  return Download(url, id, !testLevel, showPopups, mb);
}

engine::Routine LevelDownload::DownloadLevel(bool testLevel, std::string levelID, bool showPopups,
                                             engine::Behaviour* mb) {
  // The id is typed on the test screen: encoded, "&", "#" or "/" in it stay part of the id.
  const std::string path = std::string(testLevel ? kLevelPath : kDailyPath) + platform::Url::Escape(levelID);
  return Download(platform::WebRequest::HostUrl("levelServer", path), std::move(levelID), !testLevel,
                  showPopups, mb);
}

std::optional<std::string> LevelDownload::CheckBody(const std::string& body, bool daily) {
  if (body.empty()) return std::string("the body is empty");
  std::string why;
  const std::optional<Level> level = Level::FromJson(body, &why);
  if (!level) return why;
  return CheckLevelFits(*level, kSceneBoardRows, kSceneBoxesPerRow, daily);
}

engine::Routine LevelDownload::Download(std::string url, std::string id, bool daily, bool showPopups,
                                        engine::Ref<engine::Behaviour> mb) {
  Log("Requesting Daily Challenge Level: " + platform::OutsideText::ForLog(id, 40));
  // The game's clock sets the limit (below); the request's own, on the worker's clock, is only
  // the backstop of a paused game.
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(url, 2 * kTimeoutSeconds);
  // The wait notice, due after a second while the request still runs.
  auto notice = std::make_shared<engine::Ref<engine::GameObject>>();
  if (showPopups && mb) {
    MonoBehaviourExtensions::Invoke(
        mb.get(),
        [request, notice] {
          if (!request->isDone()) *notice = PopupService::ShowPopupWithTimeout(kWaitNotice, kNoticeSeconds);
        },
        kNoticeAfterSeconds);
  }
  Log("1");
  // On game time, the clock the notice and the player go by.
  bool timedOut = false;
  for (float waited = 0; !request->isDone(); waited += engine::Time::deltaTime) {
    if (waited >= static_cast<float>(kTimeoutSeconds)) {
      timedOut = true;
      break;
    }
    co_await engine::NextFrame{};
  }
  Log("2");
  // Over before the alert, so the alert is never held behind the notice.
  if (engine::GameObject* shown = notice->get()) engine::Destroy(shown);
  notice->reset();
  const platform::WebResult result = timedOut ? platform::WebResult::ConnectionError : request->result();
  Log(std::string("3 ") + (timedOut ? "TimedOut" : platform::ToString(result)));
  std::optional<std::string> unusable;
  if (!timedOut && result == platform::WebResult::Success) {
    unusable = CheckBody(request->text(), daily);
    if (unusable)
      engine::Debug::LogWarning("AppManager - DownloadLevel - the level is refused: " + *unusable);
  }
  if (showPopups) TellThePlayer(*request, timedOut, unusable.has_value());
  Log("4");
  if (!timedOut && result == platform::WebResult::Success && !unusable) {
    LevelServices::downloadedLevelData = request->text();
    Log(platform::OutsideText::ForLog(request->text(), 200));
    co_yield std::string("success");
  } else {
    Log("Failed Requesting puzzle: " + platform::OutsideText::ForLog(id, 40) + ": '" +
        (timedOut ? std::string("TimedOut") : std::string(platform::ToString(result))) + "'");
    co_yield std::string("failed");
  }
}

}  // namespace game
