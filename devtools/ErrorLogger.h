#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace game {

// The error window: the entry's text, a Close button and an e-mail button that opens a
// report mail to support with the text and the device's facts.
class ErrorLogger final : public engine::Behaviour {
 public:
  // The window shows at most this much of an entry (the full log keeps the rest).
  static constexpr size_t kMaxShownBytes = 6000;
  // Mail links longer than this are refused by the opener, so the details are cut to fit.
  static constexpr size_t kMaxLinkBytes = 8000;

  engine::Ref<engine::Text> Tx_ErrorLog;

  void Setup(const std::string& message);
  void OnClick_Close();
  void tapEmail();
  void SendEmail(const std::string& details);

  // The "mailto:" link of a report with these details.
  static std::string ReportMailLink(const std::string& details);
  // The window template "ErrorLogWindow": a canvas of its own over every scene.
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

 private:
  std::string details_;
};

}  // namespace game
