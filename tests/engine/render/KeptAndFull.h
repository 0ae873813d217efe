#pragma once
// The frames of a test drawn twice at once: onto a kept picture through Renderer::RenderChanges
// (only what changed is redrawn, as in the window) and whole on a fresh frame, to compare them.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace rendertest {

class KeptAndFull {
 public:
  KeptAndFull(int width, int height) : width_(width), kept_(width, height, true), full_(width, height) {
    engine::Renderer::fullRedraw = false;
    engine::Renderer::SetBackend(kept_.backend());
    // In the frame's render stage, beside the kept picture's own drawing: the same state.
    hook_ = engine::Engine::Get().AddFrameHook(engine::FrameStage::Render,
                                               [this] { engine::Renderer::RenderTo(*full_.backend()); });
  }
  ~KeptAndFull() {
    engine::Engine::Get().RemoveFrameHook(hook_);
    engine::Renderer::SetBackend(nullptr);
  }
  KeptAndFull(const KeptAndFull&) = delete;
  KeptAndFull& operator=(const KeptAndFull&) = delete;
  bool ok() const { return kept_.ok() && full_.ok(); }

  // Empty when the two pictures are the same to the byte, else what differs.
  std::string Difference() {
    if (!kept_.ReadPixels(a_) || !full_.ReadPixels(b_) || a_.size() != b_.size()) return "no pictures";
    if (a_ == b_) return {};
    int differ = 0, first = -1;
    for (size_t p = 0; p < a_.size(); p += 4)
      if (std::memcmp(&a_[p], &b_[p], 4) != 0) {
        if (first < 0) first = static_cast<int>(p / 4);
        ++differ;
      }
    return std::to_string(differ) + " pixels differ, the first at " + std::to_string(first % width_) + "," +
           std::to_string(first / width_);
  }

 private:
  int width_;
  engine::OffscreenTarget kept_, full_;
  uint64_t hook_ = 0;
  std::vector<uint8_t> a_, b_;
};

}  // namespace rendertest
