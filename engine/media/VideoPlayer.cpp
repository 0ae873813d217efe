/*
 * Plays a clip by keeping its own time and showing the decoded picture due at that time in a UI
 * image. A clip is only a record; Play, Prepare and Update turn its path into a decoder through
 * Open, and ShowFrame then hands the decoder's pixels to one reused sprite. Update advances time_,
 * while SetTime and looping also make the decoder seek. What the target showed before is saved
 * when a frame first goes up and put back by Close. Without a decoder the clock and the end event
 * still run.
 */
#include "engine/media/VideoPlayer.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

namespace {

constexpr size_t kMaxNameLength = 64;
// How long a frame may wait for the decoder before the last picture stays up: the worker
// runs ahead, so only a stalled machine (or a just-made seek) ever waits.
constexpr std::chrono::milliseconds kFrameWait{200};

// A short, printable rendering of a name that was refused.
std::string Shown(const std::string& text) {
  // At most 32 bytes are read and each grows to at most four characters, so a newline is logged as
  // \x0a and cannot split the log line.
  std::string out;
  for (char c : text.substr(0, 32)) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return text.size() > 32 ? out + "..." : out;
}

std::atomic<uint64_t> gPictures{0};

}  // namespace

std::shared_ptr<VideoClip> VideoClip::Create(const std::string& name, float length, float frameRate) {
  auto c = std::make_shared<VideoClip>();
  c->name = name;
  c->length = length;
  c->frameRate = frameRate;
  return c;
}

bool VideoClip::IsValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  // Dots are allowed one at a time, so "a.b" passes and "a..b" does not.
  if (name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& name, float length, float frameRate) {
  auto c = Create(name, length, frameRate);
  // The clip comes back even when refused; its empty path is what makes Open skip the decoder.
  if (!IsValidName(name)) {
    Debug::LogWarning("Video - refused the clip name \"" + Shown(name) + "\"");
    return c;
  }
  const std::vector<std::string> kinds = {".webm", ".mp4"};
  auto path = AssetLocator::Find(name, kinds);
  const std::string ext = path ? std::filesystem::path(*path).extension().string() : std::string();
  if (!path || std::find(kinds.begin(), kinds.end(), ext) == kinds.end()) {
    Debug::LogWarning("Video - no clip file for \"" + name + "\"; its poster shows instead");
    return c;
  }
  c->path = *path;
  return c;
}

// Defined here because destroying decoder_ needs the full VideoDecoder type, which the header only
// declares.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Awake() {
  if (playOnAwake && clip) Play();
}

void VideoPlayer::Open() {
  if (clip == opened_) return;
  Close();
  // Recorded before the attempt, so a file that fails to open is not tried again until Close
  // forgets it.
  opened_ = clip;
  if (!clip || clip->path.empty()) return;
  std::string error;
  toldFailure_ = false;
  decoder_ = VideoDecoder::Open(clip->path, error);
  if (!decoder_) {
    Debug::LogWarning("Video - cannot play " + clip->path + ": " + error + "; its poster shows instead");
    return;
  }
  const VideoInfo& info = decoder_->info();
  // The file's own values replace those given to Load, and length(), frame() and the end check in
  // Update use them from here on.
  clip->length = static_cast<float>(info.length);
  clip->frameRate = static_cast<float>(info.frameRate);
  clip->width = info.width;
  clip->height = info.height;
  // The time may have been set before there was a decoder, or kept from the clip just replaced.
  if (time_ > 0) decoder_->Seek(time_);
}

void VideoPlayer::Close() {
  decoder_.reset();
  opened_.reset();
  shown_.reset();
  RestorePoster();
}

// Preparing completes on the next frame, as a real decoder would report it.
void VideoPlayer::Prepare() {
  if (!clip || prepared_) return;
  Open();
  pendingPrepared_ = true;
}

void VideoPlayer::Play() {
  if (!clip) return;
  Open();
  if (!prepared_) {
    // Set before the event, so a handler that calls Play does not raise it again.
    prepared_ = true;
    prepareCompleted.Invoke(this);
  }
  // Drops a Prepare still waiting, which would make Update raise the event a second time.
  pendingPrepared_ = false;
  playing_ = true;
  paused_ = false;
  if (decoder_)
    ShowFrame();
  else
    ShowPlaceholder();
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  prepared_ = false;
  pendingPrepared_ = false;
  time_ = 0;
  Close();
}

void VideoPlayer::SetTime(double t) {
  // With a 10 second clip, 12 becomes 10; with no clip the length is 0 and so is the time.
  time_ = std::clamp(t, 0.0, length());
  if (decoder_) {
    decoder_->Seek(time_);
    shown_.reset();
    if (playing_ || paused_) ShowFrame();
  }
}

int64_t VideoPlayer::frame() const {
  // -1 means stopped at the start; otherwise 1.5 seconds at 30 frames a second gives frame 45.
  if (!clip || (!playing_ && !paused_ && time_ == 0)) return -1;
  return static_cast<int64_t>(std::floor(time_ * clip->frameRate));
}

uint64_t VideoPlayer::frameCount() const {
  if (decoder_) return decoder_->info().frameCount;
  return clip ? static_cast<uint64_t>(std::llround(clip->length * clip->frameRate)) : 0;
}

std::shared_ptr<const std::vector<uint8_t>> VideoPlayer::shownPixels() const {
  return showingOn_ && picture_ ? picture_->pixels : nullptr;
}

// A flat target takes the placeholder colour; a target with a picture keeps it as the poster.
void VideoPlayer::ShowPlaceholder() {
  if (Image* img = targetImage.get(); img && !img->sprite()) img->SetColor(placeholderColor);
}

void VideoPlayer::ClearTarget() {
  if (!showingOn_ || !picture_) return;
  // A new buffer, because the current one is shared with the decoder's frame and is const. It
  // starts as zeros, so only each fourth byte, the alpha, needs setting.
  auto black =
      std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(picture_->width) * picture_->height * 4);
  for (size_t i = 3; i < black->size(); i += 4) (*black)[i] = 255;
  picture_->pixels = std::move(black);
  // The sprite object stays the same, so the revision is what tells the renderer's change check
  // that its pixels differ.
  ++picture_->revision;
  shown_.reset();  // the frame due is drawn again
}

void VideoPlayer::ShowFrame() {
  Image* img = targetImage.get();
  if (!decoder_ || !img) return;
  std::optional<VideoFrame> f = decoder_->FrameAt(time_, kFrameWait);
  if (!toldFailure_)
    if (auto why = decoder_->failure()) {
      toldFailure_ = true;
      Debug::LogWarning("Video - " + (clip ? clip->path : std::string()) + " breaks off: " + *why +
                        "; its last good picture stays");
    }
  // Compares buffers by pointer, not content: while the same frame is still due, the sprite is
  // left alone and causes no redraw.
  if (!f || f->rgba == shown_) return;
  const VideoInfo& info = decoder_->info();
  if (!picture_) {
    picture_ = std::make_shared<Sprite>();
    // The counter is shared by all players, so each picture gets a path of its own.
    picture_->path = "video:" + std::to_string(++gPictures);
  }
  picture_->name = clip ? clip->name : std::string();
  picture_->width = info.width;
  picture_->height = info.height;
  picture_->pixels = f->rgba;
  ++picture_->revision;
  shown_ = f->rgba;
  // What the target shows when it is not our picture is its poster (a scene may set a new one).
  if (showingOn_.get() != img || img->sprite() != picture_) {
    // The old target gets its poster back before the saved sprite and colour are overwritten with
    // the new target's.
    if (showingOn_.get() != img) RestorePoster();
    showingOn_ = img;
    posterSprite_ = img->sprite();
    posterColor_ = img->color();
  }
  if (img->sprite() != picture_) img->SetSprite(picture_);
  // White leaves the frame's colours unchanged, while the poster's alpha keeps any fade.
  img->SetColor({1, 1, 1, posterColor_.a});
}

void VideoPlayer::RestorePoster() {
  // A sprite the scene has put there since is left in place.
  if (Image* img = showingOn_.get(); img && img->sprite() == picture_) {
    img->SetSprite(posterSprite_);
    img->SetColor(posterColor_);
  }
  showingOn_ = Ref<Image>();
  posterSprite_.reset();
}

void VideoPlayer::OnApplicationPause(bool paused) {
  // Coming back does not resume; that takes a call to Play.
  if (paused) Pause();
}

void VideoPlayer::Update() {
  if (pendingPrepared_) {
    pendingPrepared_ = false;
    prepared_ = true;
    prepareCompleted.Invoke(this);
  }
  if (clip != opened_ && (playing_ || paused_)) Open();
  if (playing_ && clip) {
    time_ += Time::unscaledDeltaTime;
    if (time_ >= clip->length) {
      if (isLooping && clip->length > 0) {
        // Keeps the overshoot: 10.02 in a 10 second clip goes on from 0.02. The length test above
        // avoids a remainder by zero.
        time_ = std::fmod(time_, static_cast<double>(clip->length));
        if (decoder_) decoder_->Seek(time_);
        shown_.reset();
      } else {
        // Neither playing nor paused now, so ShowFrame is no longer called and the last picture
        // stays up.
        time_ = clip->length;
        playing_ = false;
      }
      loopPointReached.Invoke(this);
    }
  }
  if (playing_ || paused_) ShowFrame();
}

}  // namespace engine
