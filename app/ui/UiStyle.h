#pragma once

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace game {

// The game's one look: its palette, its text sizes per role and the art of its pieces.
// Every scene takes its colours and sizes from here, never from literals of its own.
struct UiStyle {
  // Palette: a warm cream for cards and dialogs, deep ink for their text, a night blue for
  // the HUD strips, and bright accents for what the player acts on.
  static constexpr engine::Color kInk{0.16f, 0.17f, 0.27f, 1};
  static constexpr engine::Color kInkSoft{0.38f, 0.40f, 0.52f, 1};
  static constexpr engine::Color kCream{1.f, 0.98f, 0.93f, 1};
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  static constexpr engine::Color kOnDark{1.f, 0.99f, 0.96f, 1};
  static constexpr engine::Color kOnDarkSoft{0.78f, 0.84f, 0.95f, 1};
  static constexpr engine::Color kNight{0.09f, 0.13f, 0.25f, 1};
  static constexpr engine::Color kGold{1.f, 0.80f, 0.25f, 1};
  static constexpr engine::Color kGreen{0.30f, 0.74f, 0.38f, 1};
  static constexpr engine::Color kBlue{0.25f, 0.55f, 0.95f, 1};
  static constexpr engine::Color kCoral{0.96f, 0.42f, 0.33f, 1};
  static constexpr engine::Color kPurple{0.55f, 0.36f, 0.86f, 1};
  static constexpr engine::Color kDim{0, 0, 0, 0.55f};  // behind a dialog
  static constexpr engine::Color kClear{1, 1, 1, 0};
  // The letter-multiplier tags under boxes and the two multiplier card bands.
  static constexpr engine::Color kDoubleLetter{0.38f, 0.72f, 1.f, 1};
  static constexpr engine::Color kTripleLetter{0.77f, 0.45f, 1.f, 1};
  // A flat colour stands in for a piece of art that is missing; these read as the piece.
  static constexpr engine::Color kPanelFallback{1.f, 0.98f, 0.93f, 1};
  static constexpr engine::Color kDarkFallback{0.09f, 0.13f, 0.25f, 0.82f};

  // Confetti, sparkles: the party colours.
  static constexpr engine::Color kParty[] = {{1.f, 0.80f, 0.25f, 1},   {0.96f, 0.42f, 0.33f, 1},
                                             {0.30f, 0.74f, 0.38f, 1}, {0.25f, 0.55f, 0.95f, 1},
                                             {0.77f, 0.45f, 1.f, 1},   {1.f, 0.55f, 0.75f, 1}};

  // Text roles: size in canvas units (1080 x 1920) and face.
  enum class Role { Title, Heading, Body, Number, BigNumber, Caption, Button, CardLetter };
  struct TextStyle {
    float size;
    engine::FontFace face;
    bool bold;
  };
  static constexpr TextStyle Text(Role role) {
    switch (role) {
      case Role::Title:
        return {84, engine::FontFace::Display, true};
      case Role::Heading:
        return {60, engine::FontFace::Display, true};
      case Role::Body:
        return {38, engine::FontFace::Body, false};
      case Role::Number:
        return {44, engine::FontFace::Display, true};
      case Role::BigNumber:
        return {76, engine::FontFace::Display, true};
      case Role::Caption:
        return {28, engine::FontFace::Body, true};
      case Role::Button:
        return {54, engine::FontFace::Display, true};
      case Role::CardLetter:
        return {74, engine::FontFace::Display, true};
    }
    return {38, engine::FontFace::Body, false};
  }

  // Nine-slice pieces: 192 x 192 pictures with a 64 px border on every side, drawn with
  // their corners at this share of the border (panels look best with 40 px corners).
  static constexpr float kSliceBorder = 64;
  static constexpr float kCornerScale = 0.6f;

  // Spacing.
  static constexpr float kPad = 24;
  static constexpr float kGap = 14;
};

}  // namespace game
