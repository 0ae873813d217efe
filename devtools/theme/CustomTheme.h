#pragma once
#include <memory>

#include "devtools/theme/ThemeButton.h"
#include "devtools/theme/ThemeFont.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace game {

class ThemeEffects;

// One theme of the developer page kit: colours, faces, sprites and sizes, and the style
// records built from them that the widgets read when they are set up or painted.
// Values without a default start transparent (or none) until the theme's maker sets them.
class CustomTheme final : public engine::Behaviour {
 public:
  using Color = engine::Color;
  using SpriteRef = std::shared_ptr<engine::Sprite>;
  using Face = engine::FontFace;
  // What a colour holds until the theme's maker sets it.
  static constexpr Color kUnset{0, 0, 0, 0};

  Color Theme_BackgroundDefault{kUnset};
  Color BackgroundRedesignColor{kUnset};
  SpriteRef MainHeaderGradient;
  Color MainHeaderColor{kUnset};
  Color AttentionColor{kUnset}, PricePillColor{kUnset}, AttentionPillColor{kUnset};
  Color DisplayBlockBackgroundColor{kUnset};
  Color AccentMainColor{kUnset};
  Color AccentLightColor{kUnset};
  Color AccentDarkColor{kUnset};
  Color AccentElegantColor{kUnset}, AccentNewMainColor{kUnset}, WarningVibrantColor{kUnset},
      WarningSubduedColor{kUnset};
  Face FontHeaderLarge = Face::Body;
  Color FontHeaderColorLarge{kUnset};
  int FontHeaderSizeLarge = 29;
  Color FontHeaderLargeColorAccent{kUnset};
  Face FontHeaderMedium = Face::Body;
  Color FontHeaderColorMedium{kUnset};
  int FontHeaderSizeMedium = 24;
  Face FontDescription = Face::Body;
  Color FontDescriptionColor{kUnset};
  Color FontDescriptionColorInPanel{kUnset};
  int FontDescriptionSize = 21;
  Face FontLegal = Face::Body;
  Color FontLegalColor{kUnset};
  int FontLegalSize = 21;
  Color HomeStar{kUnset};
  Color FontStarColor{0.973f, 0.804f, 0.224f, 1};
  Color FontLinkColor{kUnset};
  Color ButtonRevampColor{kUnset};
  int ButtonNormalSize = 58;
  Color FooterNavigationColor{kUnset};
  SpriteRef ButtonMask, ButtonImage;
  Color ButtonNeutralColor{kUnset};
  Color ButtonNeutralOutlineColor{kUnset}, ButtonNeutralFontColor{kUnset};
  SpriteRef FlagTintable;
  Color FlagPopularColor{kUnset}, FlagSaveColor{kUnset}, PuzzleAvailable{kUnset}, PuzzleComplete{kUnset},
      PuzzleLocked{kUnset}, Header{kUnset}, StripeEven{kUnset}, StripeOdd{kUnset}, WordPanelColor{kUnset},
      CurrentGuessColor{kUnset}, BackButtonColor{kUnset}, BackButtonOutlineColor{kUnset},
      NumCircleColor{kUnset};
  int KeypadSpacingHorizontal = 4, KeypadSpacingVertical = 4;
  Color KeypadBackgroundColor{kUnset};
  SpriteRef KeypadButtonMask;
  SpriteRef KeypadButtonImage;
  Color KeypadButtonColor{kUnset};
  Color KeypadButtonUsed{kUnset}, KeypadButtonTextColor{kUnset};
  int KeypadButtonFontMaxSize = 28;
  Color BehindTileColor{kUnset};
  Face ClueFont = Face::Body;
  int ClueFontMaxSize = 23;
  Color ClueFontColor{kUnset}, PowerupBarColor{kUnset}, PowerupButtonColor{kUnset}, HintTileColor{kUnset},
      HintTileFontColor{kUnset}, SelectableRowColor{kUnset}, UnselectableRowColor{kUnset},
      SelectableRowBackgroundColor{kUnset}, PanelOutlineColor{kUnset}, BlurBackgroundColor{kUnset},
      ModeDropdownBackgroundColor{kUnset}, ModeDropdownOutlineColor{kUnset}, ModeDropdownArrowColor{kUnset},
      ModeDropdownTextColor{kUnset};
  Color ModalContentColor{kUnset};
  Color ModalBackgroundColor{kUnset};
  Color ModalTextColor{kUnset};
  Color ModalXColor{kUnset};
  Color RewardBackgroundColor{kUnset}, RewardGradientColor{kUnset}, RewardBreakColor{kUnset},
      RewardDescriptionColor{kUnset}, PuzzlePackOutlineColor{kUnset};

  // Built by `Build`.
  ThemeButton Button, KeypadButton;
  ThemeFont TextHeaderLarge, TextHeaderLargeLight, TextHeaderLargeAccent, TextHeaderMedium, TextDescription,
      TextDescriptionInPanel, TextLegal;
  engine::Ref<game::ThemeEffects> ThemeEffects;

  // Fills the style records from the fields (new records on every call) and returns the theme.
  CustomTheme* Build();
};

}  // namespace game
