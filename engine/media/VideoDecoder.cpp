/*
 * Decodes the pictures of a video file to RGBA on a worker thread, using FFmpeg, and hands them
 * out by time. Open checks the file against the limits, decodes the first picture itself and only
 * then starts the worker, which from there on is the one user of the FFmpeg objects. The queue,
 * the seek counters and the end and failure states are shared under the mutex. Seek only records a
 * request; the worker carries it out and throws away pictures decoded for an older one. FrameAt
 * takes from the queue and waits a limited time for more.
 */
#include "engine/media/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// Containers and codecs a clip may use; anything else is refused before a decoder sees it.
constexpr const char* kFormats = "matroska,webm,mov,mp4,m4a,3gp,3g2,mj2";
constexpr AVCodecID kCodecs[] = {AV_CODEC_ID_VP8, AV_CODEC_ID_VP9, AV_CODEC_ID_H264, AV_CODEC_ID_MPEG4,
                                 AV_CODEC_ID_AV1};
// Frames decoded ahead, bounded by their bytes.
constexpr size_t kAheadBytes = size_t{48} << 20;
constexpr size_t kMaxAhead = 6;
// Undecodable packets in a row before the file counts as broken.
constexpr int kMaxBadPackets = 8;

void QuietLibraries() {
  // The player writes its own line for a bad file; the libraries' chatter would only repeat it.
  static std::once_flag once;
  // The log level is global to the process, so setting it once is enough for all decoders.
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string Reason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// Owns the FFmpeg objects and the worker. Open may give up at any stage, so pointers start null
// and the destructor copes with a half-built state.
struct VideoDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  // While seeking, the latest picture at or before the target, left unconverted until a later one
  // proves it is the right one.
  AVFrame* held = nullptr;
  int stream = -1;
  double timeBase = 0;
  int64_t startTs = 0;
  double frameStep = 0;
  double lastTime = -1;
  double heldTime = 0;
  bool draining = false;
  int width = 0, height = 0;
  std::vector<uint8_t> scratch;

  // Shared with the worker.
  std::mutex mutex;
  // wake tells the worker of free room, a seek or the stop; delivered tells FrameAt of new
  // pictures or the end.
  std::condition_variable wake, delivered;
  std::deque<VideoFrame> queue;
  size_t capacity = 2;
  // Requests made and the last one the worker took up. While they differ a seek is pending, and
  // several quick seeks collapse into the newest.
  uint64_t seekAsked = 0, seekDone = 0;
  double seekTarget = 0;
  bool ended = false, stopping = false;
  std::optional<std::string> failure;
  std::thread worker;

  ~Impl() {
    {
      // Set under the lock, so the worker cannot miss it between testing its condition and going
      // to sleep.
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    // The worker uses everything freed below, so it has to be finished first.
    if (worker.joinable()) worker.join();
    sws_freeContext(scaler);
    av_frame_free(&held);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  enum class Step { Frame, End, Broken };

  // The next picture into `frame`.
  Step DecodeNext(std::string& why) {
    int bad = 0;
    for (;;) {
      const int got = avcodec_receive_frame(codec, frame);
      if (got == 0) return Step::Frame;
      if (got == AVERROR_EOF) return Step::End;
      if (got != AVERROR(EAGAIN)) {
        why = "cannot decode (" + Reason(got) + ")";
        return Step::Broken;
      }
      // The decoder was told that no more input comes, so a wish for more means it has nothing
      // left.
      if (draining) return Step::End;
      const int read = av_read_frame(format, packet);
      if (read < 0) {
        // The end of what the file holds, cut short or not: what the decoder still has comes out.
        draining = true;
        // A null packet makes the decoder give out the pictures it still holds and then report the
        // end. It takes no new packets until SeekFile flushes it.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) {
        const int sent = avcodec_send_packet(codec, packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
          if (++bad >= kMaxBadPackets) {
            av_packet_unref(packet);
            why = "cannot decode (" + Reason(sent) + ")";
            return Step::Broken;
          }
        } else {
          bad = 0;
        }
      }
      // Each packet read holds a reference, also those of other streams such as sound, and must be
      // released before the next read.
      av_packet_unref(packet);
    }
  }

  double TimeOf(const AVFrame* f) {
    int64_t ts = f->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = f->pts;
    // Timestamps count from the stream's start: 2700 with start 900 and a time base of 1/90000 is
    // 0.02 seconds. A picture without one is placed one frame step after the previous picture, so
    // this has to be called once per picture, in order.
    double t = ts == AV_NOPTS_VALUE ? lastTime + frameStep : static_cast<double>(ts - startTs) * timeBase;
    if (!std::isfinite(t) || t < 0) t = 0;
    lastTime = t;
    return t;
  }

  // RGBA of a decoded picture; null when the picture is not the clip's size.
  std::shared_ptr<const std::vector<uint8_t>> Convert(const AVFrame* f) {
    if (f->width != width || f->height != height) return nullptr;
    // Reuses the context while the parameters stay the same and replaces it otherwise, hence the
    // assignment back. Source and target sizes are equal, so only the pixel format changes.
    scaler = sws_getCachedContext(scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), width,
                                  height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler) return nullptr;
    // The converter writes whole SIMD blocks, past a row's last pixel: it draws into padded rows
    // of its own, which are then copied out tight.
    const int stride = (width * 4 + 63) / 64 * 64;
    // The spare row and 64 bytes take what is written past the end of the last row.
    scratch.resize(static_cast<size_t>(stride) * (height + 1) + 64);
    uint8_t* dst[4] = {scratch.data(), nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(scaler, f->data, f->linesize, 0, f->height, dst, strides);
    const size_t row = static_cast<size_t>(width) * 4;
    auto rgba = std::make_shared<std::vector<uint8_t>>(row * height);
    for (int y = 0; y < height; ++y)
      std::memcpy(rgba->data() + row * y, scratch.data() + static_cast<size_t>(stride) * y, row);
    return rgba;
  }

  void SeekFile(double seconds) {
    const int64_t ts = startTs + static_cast<int64_t>(std::floor(seconds / timeBase));
    // Lands on a key frame at or before the target, since decoding cannot start just anywhere; Run
    // then decodes forward to the exact picture. If that fails, the start of the stream is tried.
    if (av_seek_frame(format, stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
      av_seek_frame(format, stream, startTs, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    // Drops pictures and references from the old position and lets a drained decoder accept
    // packets again.
    avcodec_flush_buffers(codec);
    draining = false;
    lastTime = -1;
  }

  // Hands the result of one decoding step to the readers. A value in last means that nothing
  // follows until the next seek.
  void Deliver(uint64_t generation, std::vector<VideoFrame> frames, std::optional<Step> last,
               std::string why) {
    {
      std::lock_guard lock(mutex);
      // Returning here also keeps a stale end from setting ended again after Seek cleared it.
      if (generation != seekAsked) return;  // a seek came meanwhile: these are stale
      for (auto& f : frames) queue.push_back(std::move(f));
      if (last) {
        ended = true;
        if (*last == Step::Broken) failure = why;
      }
    }
    delivered.notify_all();
  }

  // The worker's loop: wait for room or a seek, decode one picture without the lock, deliver it.
  // After the end or a failure it sleeps until a seek or the stop.
  void Run() {
    bool seeking = false;
    double target = 0;
    bool haveHeld = false;
    for (;;) {
      uint64_t generation = 0;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock,
                  [&] { return stopping || seekAsked != seekDone || (!ended && queue.size() < capacity); });
        if (stopping) return;
        if (seekAsked != seekDone) {
          // Counter and target are taken under one lock so that they belong together. The lock is
          // released before the slow file access; a seek arriving meanwhile makes the counters
          // differ again and is picked up on the next pass.
          seekDone = seekAsked;
          target = seekTarget;
          lock.unlock();
          SeekFile(target);
          seeking = true;
          av_frame_unref(held);
          haveHeld = false;
          continue;
        }
        // Noted before decoding, so Deliver can tell whether a seek came in between.
        generation = seekAsked;
      }
      std::string why;
      const Step step = DecodeNext(why);
      std::vector<VideoFrame> out;
      if (step == Step::Frame) {
        const double time = TimeOf(frame);
        // After a seek, only the last picture at or before the target is worth converting.
        if (seeking && time <= target) {
          // The move overwrites its destination without releasing it, so the older picture must be
          // let go first.
          av_frame_unref(held);
          av_frame_move_ref(held, frame);
          heldTime = time;
          haveHeld = true;
          continue;
        }
        // With target 1.0 and pictures at 0.96, 1.00 and 1.04, the one at 1.00 is held when 1.04
        // arrives, and both are delivered. Nothing is held if the target lies before the first
        // picture found.
        if (seeking && haveHeld)
          if (auto px = Convert(held)) out.push_back({heldTime, px});
        seeking = false;
        haveHeld = false;
        av_frame_unref(held);
        if (auto px = Convert(frame)) out.push_back({time, px});
        av_frame_unref(frame);
        Deliver(generation, std::move(out), std::nullopt, {});
      } else {
        // The file ended during a seek, so the held picture is the last one before the target and
        // is still shown.
        if (haveHeld)
          if (auto px = Convert(held)) out.push_back({heldTime, px});
        seeking = false;
        haveHeld = false;
        av_frame_unref(held);
        Deliver(generation, std::move(out), step, why);
      }
    }
  }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
  return Open(path, Limits{}, error);
}

// Runs the checks on the file's own data before setting up a decoder. Each failure fills error and
// returns null, and the destructor of Impl frees what exists by then.
std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, const Limits& limits,
                                                 std::string& error) {
  QuietLibraries();
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "no such file";
    return nullptr;
  }
  if (bytes > static_cast<uintmax_t>(limits.maxFileBytes)) {
    error = "file too large (" + std::to_string(bytes) + " bytes)";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  AVDictionary* options = nullptr;
  // Only local files may be opened, so a container that refers to another address cannot make the
  // library fetch it.
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", kFormats, 0);
  const int opened = avformat_open_input(&impl->format, path.c_str(), nullptr, &options);
  // The library leaves options it did not use in the dictionary, which must be freed on success
  // and failure alike.
  av_dict_free(&options);
  if (opened < 0) {
    error = "not a video file (" + Reason(opened) + ")";
    return nullptr;
  }
  if (const int found = avformat_find_stream_info(impl->format, nullptr); found < 0) {
    error = "cannot read its streams (" + Reason(found) + ")";
    return nullptr;
  }
  const AVCodec* decoder = nullptr;
  impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->stream < 0 || !decoder) {
    error = "holds no video";
    return nullptr;
  }
  AVStream* s = impl->format->streams[impl->stream];
  if (std::find(std::begin(kCodecs), std::end(kCodecs), s->codecpar->codec_id) == std::end(kCodecs)) {
    error = std::string("unsupported codec ") + avcodec_get_name(s->codecpar->codec_id);
    return nullptr;
  }
  VideoInfo info;
  info.width = s->codecpar->width;
  info.height = s->codecpar->height;
  if (info.width <= 0 || info.height <= 0 || info.width > limits.maxWidth || info.height > limits.maxHeight) {
    error = "frame size " + std::to_string(info.width) + "x" + std::to_string(info.height) + " out of range";
    return nullptr;
  }
  const AVRational rate = av_guess_frame_rate(impl->format, s, nullptr);
  info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  // This range also keeps frameStep between 1/240 of a second and one second.
  if (!(info.frameRate >= 1 && info.frameRate <= 240)) {
    error = "no usable frame rate";
    return nullptr;
  }
  impl->timeBase = av_q2d(s->time_base);
  impl->startTs = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
  if (!(impl->timeBase > 0)) {
    error = "no time base";
    return nullptr;
  }
  // The stream's duration is in its own time base, the container's in microseconds: 2500000 there
  // is 2.5 seconds. With neither, the length stays unset for the check below.
  if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
    info.length = static_cast<double>(s->duration) * impl->timeBase;
  else if (impl->format->duration != AV_NOPTS_VALUE && impl->format->duration > 0)
    info.length = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
  if (!(info.length > 0) || info.length > limits.maxLength) {
    error = "length out of range";
    return nullptr;
  }
  // Without a stored count it is estimated: 2.5 seconds at 30 frames a second gives 75.
  info.frameCount = s->nb_frames > 0 ? static_cast<uint64_t>(s->nb_frames)
                                     : static_cast<uint64_t>(std::llround(info.length * info.frameRate));

  impl->codec = avcodec_alloc_context3(decoder);
  if (!impl->codec || avcodec_parameters_to_context(impl->codec, s->codecpar) < 0) {
    error = "cannot set up its decoder";
    return nullptr;
  }
  impl->codec->thread_count = 1;
  if (const int ready = avcodec_open2(impl->codec, decoder, nullptr); ready < 0) {
    error = "cannot open its decoder (" + Reason(ready) + ")";
    return nullptr;
  }
  impl->packet = av_packet_alloc();
  impl->frame = av_frame_alloc();
  impl->held = av_frame_alloc();
  if (!impl->packet || !impl->frame || !impl->held) {
    error = "out of memory";
    return nullptr;
  }
  impl->width = info.width;
  impl->height = info.height;
  impl->frameStep = 1.0 / info.frameRate;
  const size_t frameBytes = static_cast<size_t>(info.width) * info.height * 4;
  // 1920x1080 takes 8294400 bytes a picture, so six fit. 3840x2160 would give one and is raised to
  // two, because FrameAt often needs a second picture to know that the first is still current.
  impl->capacity = std::clamp<size_t>(kAheadBytes / frameBytes, 2, kMaxAhead);

  // The first picture is decoded now, so a file whose pictures do not decode is refused here.
  std::string why;
  if (impl->DecodeNext(why) != Impl::Step::Frame) {
    error = why.empty() ? "holds no picture" : why;
    return nullptr;
  }
  const double first = impl->TimeOf(impl->frame);
  auto px = impl->Convert(impl->frame);
  av_frame_unref(impl->frame);
  if (!px) {
    error = "its first picture does not convert";
    return nullptr;
  }
  impl->queue.push_back({first, std::move(px)});
  // The Impl stays at its heap address when the owning pointer moves into the decoder, so the
  // worker's pointer remains valid until the destructor joins it.
  Impl* raw = impl.get();
  impl->worker = std::thread([raw] { raw->Run(); });
  std::unique_ptr<VideoDecoder> result(new VideoDecoder(std::move(impl)));
  result->info_ = info;
  return result;
}

// Empties the queue so that FrameAt cannot return a picture from before the seek, and clears ended
// so that a worker resting at the end of the file runs again.
void VideoDecoder::Seek(double seconds) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.clear();
    impl_->seekTarget = std::clamp(seconds, 0.0, info_.length);
    ++impl_->seekAsked;
    impl_->ended = false;
  }
  impl_->wake.notify_all();
}

// Returns the latest picture not after the given time. With 0.00, 0.04 and 0.08 queued, 0.05 drops
// the first and returns the second, which stays queued for the next call. Dropped pictures are
// gone, so going back needs a Seek.
std::optional<VideoFrame> VideoDecoder::FrameAt(double seconds, std::chrono::milliseconds wait) {
  Impl& d = *impl_;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::unique_lock lock(d.mutex);
  for (;;) {
    bool dropped = false;
    while (d.queue.size() >= 2 && d.queue[1].time <= seconds) {
      d.queue.pop_front();
      dropped = true;
    }
    // The worker may be asleep on a full queue.
    if (dropped) d.wake.notify_all();
    // Settled once a later picture is in, the file has no more, or the earliest one is later.
    const bool settled =
        d.queue.size() >= 2 || d.ended || (!d.queue.empty() && d.queue.front().time > seconds);
    if (settled) {
      if (d.queue.empty()) return std::nullopt;
      return d.queue.front();
    }
    // Waiting releases the lock so the worker can deliver; the loop then tests everything afresh.
    // On timeout the best picture at hand is returned, even if a closer one is still being
    // decoded.
    if (d.delivered.wait_until(lock, deadline) == std::cv_status::timeout) {
      if (d.queue.empty()) return std::nullopt;
      return d.queue.front();
    }
  }
}

std::optional<std::string> VideoDecoder::failure() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->failure;
}

}  // namespace engine
