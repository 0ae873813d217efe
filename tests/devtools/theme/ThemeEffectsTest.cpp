/*
 * Checks how a theme decorates a header with a particle effect. AddHeaderEffect copies a template,
 * fits it to the header and puts it behind the header's other children. With an empty candidate
 * list the theme's own template is used; otherwise one of the named templates is drawn at random.
 */
#include "devtools/theme/ThemeEffects.h"

#include <gtest/gtest.h>

#include <set>

#include "devtools/widgets/WidgetManager.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/media/ParticleImage.h"
#include "engine/media/ParticleSystem.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace game;

namespace {

TEST(ThemeEffects, AHeaderGetsACopyOfTheEffectSizedToItAndEveryCandidateCanBeDrawn) {
  vtest::DevToolsFixture f;
  WidgetManager* kit = WidgetManager::Create();
  ThemeEffects* effects = kit->CurrentTheme->ThemeEffects.get();
  ASSERT_NE(effects, nullptr);
  engine::GameObject* header = engine::CreateObject("Header", &f.Find("UnderCanvas")->transform());
  // Gives the header a child before the effect is added. Without it the effect would have sibling
  // index 0 even if nothing moved it to the back.
  engine::CreateObject("Title", &header->transform());
  header->transform().SetSizeDelta({600, 120});

  // No candidates: a copy of the theme's own template, behind the header's other parts,
  // with the template's texture and the theme's start colours.
  engine::GameObject* effect = effects->AddHeaderEffect(header);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->name, "HeaderSparkles");
  EXPECT_EQ(effect->transform().GetSiblingIndex(), 0);
  auto* system = effect->GetComponent<engine::ParticleSystem>();
  // The emission box is 30 units wider than the 600 wide header, while the height of 120 is taken
  // unchanged.
  EXPECT_EQ(system->shape.box, (engine::Vector2{630, 120}));
  // Red, green and blue come from the theme's first start colour, and alpha is set to 1 whatever
  // the theme holds.
  EXPECT_EQ(system->main.startColors.front(),
            (engine::Color{effects->StartColor1.r, effects->StartColor1.g, effects->StartColor1.b, 1}));
  EXPECT_NE(effect->GetComponent<engine::ParticleImage>()->texture, nullptr);

  engine::Templates::Register("Bubbles", [](engine::Transform* p) {
    // Same content as the theme's own template under another name, so the name alone tells which
    // candidate was drawn.
    engine::GameObject* go = ThemeEffects::BuildTemplate(p);
    go->name = "Bubbles";
    return go;
  });
  effects->PossibleParticles = {"Bubbles"};
  EXPECT_EQ(effects->AddHeaderEffect(header)->name, "Bubbles");

  effects->PossibleParticles = {"HeaderSparkles", "Bubbles"};
  std::set<std::string> drawn;
  // A fixed seed makes the 40 draws the same on each run, so the test cannot fail by bad luck. The
  // set keeps one entry per name, and both names must turn up.
  engine::RandomStream random(7);
  for (int n = 0; n < 40; ++n) drawn.insert(effects->AddHeaderEffect(header, random)->name);
  EXPECT_EQ(drawn, (std::set<std::string>{"HeaderSparkles", "Bubbles"}));
}

}  // namespace
