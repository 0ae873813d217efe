/*
 * Declares a theme as a component with two layers: loose colours, faces, sizes and sprites that
 * are filled in first, and composed button and text styles that Build derives from them. Until
 * Build runs, the composed styles hold their own defaults, with transparent colours and size 0,
 * whatever the loose fields say.
 */
#pragma once
#include <memory>

#include "devtools/theme/ThemeButton.h"
#include "devtools/theme/ThemeFont.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace game {

class ThemeEffects;

// The second page stack's family: a smaller theme beside the kit's own.
struct UiSystem {
  class CustomTheme final : public engine::Behaviour {
   public:
    using Color = engine::Color;
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    using Face = engine::FontFace;
    // Fully transparent black stands for a colour not filled in, so a forgotten one draws nothing
    // instead of a wrong tint.
    static constexpr Color kUnset{0, 0, 0, 0};

    Color Theme_BackgroundDefault{kUnset}, DisplayBlockBackgroundColor{kUnset}, AccentMainColor{kUnset},
        AccentLightColor{kUnset}, AccentDarkColor{kUnset}, AccentElegantColor{kUnset};
    Face FontHeaderLarge = Face::Body;
    Color FontHeaderColorLarge{kUnset};
    int FontHeaderSizeLarge = 29;
    Color FontHeaderLargeColorAccent{kUnset};
    Face FontHeaderMedium = Face::Body;
    Color FontHeaderColorMedium{kUnset};
    int FontHeaderSizeMedium = 24;
    Face FontDescription = Face::Body;
    Color FontDescriptionColor{kUnset}, FontDescriptionColorInPanel{kUnset};
    int FontDescriptionSize = 21;
    Face FontLegal = Face::Body;
    Color FontLegalColor{kUnset};
    int FontLegalSize = 21;
    Color FontLinkColor{kUnset};
    int ButtonNormalSize = 58;
    SpriteRef ButtonNeutralMask, ButtonImage;
    Color ButtonNeutralColor{kUnset}, ButtonNeutralOutlineColor{kUnset}, ButtonNeutralFontColor{kUnset};
    SpriteRef FlagTintable;
    Color FlagPopularColor{kUnset}, FlagSaveColor{kUnset}, StripeEven{kUnset}, StripeOdd{kUnset};

    // Built by `Build`; the keypad style is not.
    ThemeButton Button, KeypadButton;
    ThemeFont TextHeaderLarge, TextHeaderLargeAccent, TextHeaderMedium, TextDescription,
        TextDescriptionInPanel, TextLegal;
    // The member has the same name as its class and hides it in this scope, hence the game:: in
    // the type.
    engine::Ref<game::ThemeEffects> ThemeEffects;

    CustomTheme* Build();
  };
};

}  // namespace game
