#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/records/RewardInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "home/lessons/VideoObject.h"
#include "home/lessons/VideoPlayerControls.h"

namespace game {

// The video-lessons screen ("VornaUniversity"), laid over the home screen: the list of lessons
// the remote list makes active, and the player they open in. A lesson watched to its end for
// the first time gives its rewards, once for good.
class VornaUniversitySceneCode : public engine::Behaviour {
 public:
  static engine::Ref<VornaUniversitySceneCode> i;

  // Set in the scene.
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::CanvasGroup> videosScrollRectCG;
  engine::Ref<engine::CanvasGroup> videoPlayerControlsCG;
  std::vector<engine::Ref<VideoObject>> videoObjects;

  int lastVideoID = -1;
  bool lastVideoClosedEarly = false;
  std::string vornaUVisitEventString = "vornaU_screenVisit";
  std::string vornaUVideoPlayEventString = "vornaU_videoPlay";
  std::string vornaUVideoPlayParamTitle = "vornaU_title";
  std::string vornaUVideoPlayParamFinished = "vornaU_finished";
  std::vector<std::string> FinishedVornaUVids;

  VideoPlayerControls* GetVideoPlayerControls() const { return controls_.get(); }
  bool IsVideoOpen() const { return isVideoOpen_; }
  void SetIsVideoOpen(bool open);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void TapVideoObjectAtIndex(int index);
  void TapBackButton();
  void TapBackButtonToCloseVideo();
  void OpenVideo();
  void CloseVideo();
  void VideoEndedCallback();
  void LogVideoEvent(bool closedEarly);
  void ToggleVideoCanvas(bool open);

 private:
  VideoObject* Lesson(int index) const;
  void Unsubscribe();

  engine::Ref<VideoPlayerControls> controls_;
  bool isVideoOpen_ = false;
  bool subscribed_ = false;
  engine::ListenerHandle endHandle_{};
};

}  // namespace game
