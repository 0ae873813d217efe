#pragma once

#include <string>

#include "app/ui/UiStyle.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// Builders of the game's UI pieces in the one style of `UiStyle`. Objects are placed by
// their centre in canvas units of the 1080 x 1920 canvas (origin bottom-left), whatever
// their parent, so a scene reads as a plan of the screen. Every piece has its art; one
// whose picture is missing draws as the piece's flat colour.
class UiKit {
 public:
  enum class PanelKind { Panel, Dark, Dialog, Header, Pill, Track, Fill };
  enum class ButtonKind { Primary, Secondary, Danger, Disabled };

  // A bare rect, centre-anchored in its parent.
  static engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                  engine::Vector2 size);
  // The centre of an object the kit placed, in canvas units.
  static engine::Vector2 CentreOf(const engine::GameObject* object);
  // A full-screen image: a backdrop picture, or a flat cover when the address is empty.
  static engine::Image* FullScreen(const std::string& name, engine::GameObject* parent, engine::Color color,
                                   const std::string& address = "");
  // A picture by address, tinted by colour; it takes no taps.
  static engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                engine::Vector2 size, const std::string& address,
                                engine::Color color = UiStyle::kWhite);
  // A nine-slice panel of the kind's art.
  static engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                              engine::Vector2 size, PanelKind kind);
  // A label of a role: its box is at least as tall as the role's line height times the lines,
  // so nothing of its text is cut at the bottom.
  static engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                             float width, UiStyle::Role role, const std::string& text = "",
                             engine::Color color = UiStyle::kInk,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, int lines = 1);
  // Sets a label's size, and the sizes it may shrink to when its text is too long.
  static void SetTextSize(engine::Text* text, float size);
  // The height a role's text needs for that many lines.
  static float LineHeight(UiStyle::Role role, int lines = 1);
  // A pressable button of the kind's art with its caption; pressing darkens and squeezes it.
  static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                                    engine::Vector2 centre, engine::Vector2 size, ButtonKind kind,
                                    const std::string& caption, engine::Text** captionOut = nullptr);
  // A round icon button (the skip, the items): the icon on a button piece, a caption under it.
  static engine::Button* IconButton(const std::string& name, engine::GameObject* parent,
                                    engine::Vector2 centre, float size, ButtonKind kind,
                                    const std::string& icon, const std::string& caption,
                                    engine::Text** captionOut = nullptr);

  // A dialog: the dimmed screen that takes every tap, the body and its title ribbon.
  struct DialogParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    engine::Text* title = nullptr;
  };
  static DialogParts Dialog(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                            engine::Vector2 size, const std::string& title);
  // A strip across the screen with a title in its middle.
  static engine::Text* HeaderBar(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                 engine::Vector2 size, const std::string& title);
  // A progress bar: the track, and its fill that follows the slider's value (set by code only).
  static engine::Slider* ProgressBar(const std::string& name, engine::GameObject* parent,
                                     engine::Vector2 centre, engine::Vector2 size);
  // A pill with an icon at its left and a number beside it.
  struct CounterParts {
    engine::Image* icon = nullptr;
    engine::Text* value = nullptr;
  };
  static CounterParts Counter(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                              engine::Vector2 size, const std::string& icon, const std::string& value,
                              engine::Color textColor = UiStyle::kOnDark);

  // Particle effects, still until played: a confetti burst falling over the screen, and a
  // sparkle burst around a point.
  enum class BurstKind { Confetti, Sparkle };
  static engine::ParticleSystem* Burst(const std::string& name, engine::GameObject* parent,
                                       engine::Vector2 centre, BurstKind kind);

  // Address of a piece's art.
  static const char* PanelArt(PanelKind kind);
  static const char* ButtonArt(ButtonKind kind);
};

}  // namespace game
