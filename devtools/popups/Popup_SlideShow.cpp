/*
 * Steps through one slide set, with modSlide as the single place where the slide changes. Awake
 * makes the buttons, Setup picks the set and shows its first slide, and the buttons then call
 * NextSlide and PrevSlide. Stepping past the last slide closes the show.
 */
#include "devtools/popups/Popup_SlideShow.h"

#include "devtools/controls/Widget_Button_ButtonContainer.h"
#include "devtools/popups/Slides.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "platform/settings/SettingsStore.h"

namespace game {

void Popup_SlideShow::Awake() {
  WidgetManager* kit = WidgetManager::i.get();
  if (!kit || !kit->CurrentTheme || !ButtonHolder) return;
  engine::Ref<Popup_SlideShow> self = this;
  btnBack = kit->AddButton(ButtonHolder.get(), "Back", kit->CurrentTheme->Button, -1);
  btnNext = kit->AddButton(ButtonHolder.get(), "Next", kit->CurrentTheme->Button, -1);
  if (btnBack)
    btnBack->onClick.AddListener([self] {
      if (self) self->PrevSlide();
    });
  if (btnNext)
    btnNext->onClick.AddListener([self] {
      if (self) self->NextSlide();
    });
}

void Popup_SlideShow::Setup(int slideShow) {
  // A bad index or an empty entry destroys the popup without calling OnClose.
  if (slideShow < 0 || slideShow >= static_cast<int>(Slides.size()) ||
      !Slides[static_cast<size_t>(slideShow)]) {
    engine::Debug::Log("Error Finding Slideshow: " + std::to_string(slideShow));
    engine::Destroy(gameObject());
    return;
  }
  loadedSlides = Slides[static_cast<size_t>(slideShow)];
  // Relies on currentSlide still being -1, so that this step lands on slide 0.
  modSlide(1);
}

void Popup_SlideShow::Setup(int slideShow, int canvasSortOrder) {
  auto* own = GetComponent<engine::Canvas>();
  if (!own) own = gameObject()->AddComponent<engine::Canvas>();
  // An own canvas with overridden sorting lets the caller's order decide what the show covers.
  own->overrideSorting = true;
  own->sortingOrder = canvasSortOrder;
  Setup(slideShow);
}

void Popup_SlideShow::NextSlide() { modSlide(1); }

void Popup_SlideShow::PrevSlide() {
  if (currentSlide > 0) modSlide(-1);
}

// With two slides, currentSlide goes from -1 to 0 (Back hidden, "Next"), to 1 (Back shown,
// "Close"), and to 2, which equals the count and closes.
void Popup_SlideShow::modSlide(int dir) {
  if (!loadedSlides) return;
  int count = loadedSlides->count();
  currentSlide += dir;
  if (btnBack)
    if (auto* back = btnBack->gameObject()->GetComponentInParent<Widget_Button_ButtonContainer>())
      back->gameObject()->SetActive(currentSlide > 0);
  if (btnNext)
    if (auto* next = btnNext->gameObject()->GetComponentInParent<Widget_Button_ButtonContainer>())
      next->Tx_text->SetText(currentSlide == count - 1 ? "Close" : "Next");
  if (currentSlide >= count) {
    close();
    return;
  }
  std::string text = loadedSlides->getText(currentSlide);
  // Turns each written-out backslash and "n" into a real line break, two characters into one.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  if (textDescription) textDescription->SetText(text);
  if (Img) {
    Img->SetColor({1, 1, 1, 1});
    Img->SetSprite(loadedSlides->GetImageResource(currentSlide));
  }
}

void Popup_SlideShow::close() {
  // The seen flag is stored before the callback runs, and the object is destroyed last.
  if (loadedSlides && !loadedSlides->Seen_PlayerPrefKey.empty())
    platform::Prefs::SetInt(loadedSlides->Seen_PlayerPrefKey, 1);
  if (OnClose) OnClose("0");
  engine::Destroy(gameObject());
}

}  // namespace game
