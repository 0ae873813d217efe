#include "tween/typing/DialogueVertexAnimator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tween/typing/TypingProgress.h"

namespace game {

using engine::Color;
using engine::Vector3;

namespace {
// Whether the box still holds what the last frame wrote into it.
bool Unchanged(const std::vector<engine::TextMeshInfo>& meshes,
               const std::vector<engine::TextMeshInfo>& written) {
  if (meshes.size() != written.size()) return false;
  for (size_t m = 0; m < meshes.size(); ++m)
    if (meshes[m].vertices != written[m].vertices || meshes[m].colors != written[m].colors) return false;
  return true;
}
}  // namespace

DialogueVertexAnimator::DialogueVertexAnimator(engine::Text* box) : textBox(box) {}

void DialogueVertexAnimator::SkipToEndOfCurrentMessage() {
  if (textAnimating) stopAnimating = true;
}

std::vector<TextAnimInfo> DialogueVertexAnimator::SeparateOutTextAnimInfo(
    std::vector<DialogueCommand>& commands) {
  std::vector<DialogueCommand> starts, ends;
  for (auto it = commands.begin(); it != commands.end();) {
    if (it->type == DialogueCommandType::AnimStart) {
      starts.push_back(*it);
      it = commands.erase(it);
    } else if (it->type == DialogueCommandType::AnimEnd) {
      ends.push_back(*it);
      it = commands.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<TextAnimInfo> stretches;
  if (starts.size() != ends.size()) {
    engine::Debug::LogError("Unequal number of start and end animation commands. Start Commands: " +
                            std::to_string(starts.size()) + " End Commands: " + std::to_string(ends.size()));
    return stretches;
  }
  for (size_t i = 0; i < starts.size(); ++i)
    stretches.push_back({starts[i].position, ends[i].position, starts[i].textAnimValue});
  return stretches;
}

Vector3 DialogueVertexAnimator::GetAnimPosAdjustment(const std::vector<TextAnimInfo>& textAnimInfo, int j,
                                                     float fontSize, float time) {
  float x = 0, y = 0;
  for (const auto& info : textAnimInfo) {
    if (j < info.startIndex || j >= info.endIndex) continue;
    if (info.type == TextAnimationType::wave) {
      y += std::sin(time * 6.f + static_cast<float>(j) * 1.5f) * fontSize * WAVE_MAGNITUDE_ADJUSTMENT;
    } else if (info.type == TextAnimationType::shake) {
      float s = (static_cast<float>(j) + time) * NOISE_FREQUENCY_ADJUSTMENT;
      x += fontSize * NOISE_MAGNITUDE_ADJUSTMENT * (engine::Mathf::PerlinNoise(s, 0) - 0.5f);
      y += fontSize * NOISE_MAGNITUDE_ADJUSTMENT * (engine::Mathf::PerlinNoise(s, 1000) - 0.5f);
    }
  }
  return {x, y, 0};
}

float DialogueVertexAnimator::Growth(float startTime, float now) {
  if (startTime < 0) return 0;
  return std::min((now - startTime) / CHAR_ANIM_TIME, 1.f);
}

void DialogueVertexAnimator::ApplyVertices(engine::Text& box,
                                           const std::vector<engine::TextMeshInfo>& laidOut,
                                           const TypingProgress& progress,
                                           const std::vector<TextAnimInfo>& stretches, float now) {
  engine::TextInfo& info = box.textInfo();
  const int count = std::min(info.characterCount, static_cast<int>(info.characterInfo.size()));
  const float fontSize = box.fontSize();
  for (int j = 0; j < count; ++j) {
    const auto& ch = info.characterInfo[static_cast<size_t>(j)];
    if (!ch.isVisible) continue;
    const int m = ch.materialReferenceIndex;
    // Someone may have re-laid the text since the copy was taken: never index past either.
    if (m < 0 || m >= static_cast<int>(info.meshInfo.size()) || m >= static_cast<int>(laidOut.size()))
      continue;
    auto& mesh = info.meshInfo[static_cast<size_t>(m)];
    const auto& src = laidOut[static_cast<size_t>(m)];
    const size_t v = static_cast<size_t>(ch.vertexIndex);
    if (ch.vertexIndex < 0 || v + 3 >= mesh.vertices.size() || v + 3 >= mesh.colors.size() ||
        v + 3 >= src.vertices.size() || v + 3 >= src.colors.size())
      continue;

    Color c = j < progress.visibleIndex() ? src.colors[v] : clear;
    float growth = Growth(progress.StartTime(j), now);
    Vector3 offset = GetAnimPosAdjustment(stretches, j, fontSize, now);
    Vector3 centre = (src.vertices[v] + src.vertices[v + 2]) / 2.f;
    for (size_t k = 0; k < 4; ++k) {
      mesh.colors[v + k] = c;
      mesh.vertices[v + k] = offset + centre + (src.vertices[v + k] - centre) * growth;
    }
  }
  box.UpdateColors();
  for (size_t m = 0; m < info.meshInfo.size(); ++m)
    box.UpdateGeometry(info.meshInfo[m].vertices, static_cast<int>(m));
}

void DialogueVertexAnimator::FinishRun(const std::function<void()>& onFinish) {
  textAnimating = false;
  stopAnimating = false;
  if (onFinish) onFinish();
}

engine::Routine DialogueVertexAnimator::AnimateTextIn(std::vector<DialogueCommand> commands,
                                                      std::string processedMessage,
                                                      std::function<void()> onFinish) {
  engine::Text* box = textBox.get();
  if (!box) {
    // Without a box nothing can appear; finish so that a caller waiting for the end goes on.
    engine::Debug::LogError("Dialogue typing has no text box");
    FinishRun(onFinish);
    co_return;
  }
  textAnimating = true;
  stopAnimating = false;  // a skip asked of an earlier message is not one of this message
  std::vector<TextAnimInfo> stretches = SeparateOutTextAnimInfo(commands);
  for (auto& mesh : box->textInfo().meshInfo)
    for (auto& p : mesh.vertices) p = vecZero;
  box->SetText(processedMessage);
  box->ForceMeshUpdate();
  std::vector<engine::TextMeshInfo> laidOut = box->textInfo().CopyMeshInfoVertexData();
  std::vector<engine::TextMeshInfo> written;
  TypingProgress progress(std::move(commands), box->textInfo().characterCount);

  for (;;) {
    const float now = engine::Time::unscaledTime;
    // The box can go while the routine lives on another object: end the run so nobody waits on it.
    if (!textBox) {
      if (!progress.finished()) FinishRun(onFinish);
      co_return;
    }
    if (progress.Step(now, stopAnimating)) FinishRun(onFinish);
    box = textBox.get();  // onFinish may have removed it
    if (!box) co_return;
    // A new rect or colour re-lays the box (a layout group sizing it, say) and drops what we wrote:
    // re-lay it now rather than in the layout pass, which would draw every letter for a frame, and
    // animate from the fresh layout.
    box->LayoutIfDirty();
    if (!Unchanged(box->textInfo().meshInfo, written)) laidOut = box->textInfo().CopyMeshInfoVertexData();
    ApplyVertices(*box, laidOut, progress, stretches, now);
    written = box->textInfo().meshInfo;
    co_await engine::NextFrame{};
  }
}

}  // namespace game
