/*
 * Fills a page header and adapts it to its page. The full Setup runs the titles through one
 * show-or-hide rule, sets the picture and then paints the background in the current theme's accent
 * colour. Linked parts that are absent are skipped, so a header template may leave some out.
 */
#include "devtools/widgets/Widget_Header.h"

#include "devtools/theme/KitRect.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {
// Switches the whole title object, so an empty text also takes its object out of the page; a later
// text brings it back.
void TitleRule(const engine::Ref<engine::Text>& title, const std::string& text) {
  if (!title) return;
  title->SetText(text);
  title->gameObject()->SetActive(!text.empty());
}
void Append(const engine::Ref<engine::Text>& title, const std::string& text) {
  if (title) title->SetText(title->text() + text);
}
}  // namespace

void Widget_Header::Setup(const std::string& title, std::shared_ptr<engine::Sprite> sprite) {
  // The two empty texts hide the second and third titles.
  Setup(title, "", "", std::move(sprite), 6);
}

void Widget_Header::Setup(const std::string& title, const std::string& title2, const std::string& tlle3,
                          std::shared_ptr<engine::Sprite> sprite, float spritePadding) {
  TitleRule(Tx_Title, title);
  TitleRule(Tx_Title2, title2);
  TitleRule(Tx_Title3, tlle3);
  SetImage(std::move(sprite), spritePadding);
  paint();
}

void Widget_Header::SetTitle(const std::string& text) { TitleRule(Tx_Title, text); }
void Widget_Header::SetTitle2(const std::string& text) { TitleRule(Tx_Title2, text); }
void Widget_Header::SetTitle3(const std::string& text) { TitleRule(Tx_Title3, text); }
void Widget_Header::AppendToTitle(const std::string& text) { Append(Tx_Title, text); }
void Widget_Header::AppendToTitle2(const std::string& text) { Append(Tx_Title2, text); }
void Widget_Header::AppendToTitle3(const std::string& text) { Append(Tx_Title3, text); }

void Widget_Header::SetImage(std::shared_ptr<engine::Sprite> sprite, float /*spritePadding*/) {
  if (!Img) return;
  // Without a picture the image would draw as a blank square.
  Img->SetEnabled(sprite != nullptr);
  // The move comes last because it empties sprite, which the test above still needs.
  Img->SetSprite(std::move(sprite));
}

void Widget_Header::paint() {
  // Without a manager or a current theme the background keeps its colour.
  if (!WidgetManager::i || !WidgetManager::i->CurrentTheme) return;
  SetColor(WidgetManager::i->CurrentTheme->AccentMainColor);
}

void Widget_Header::ForceFloatAboveAll() {
  if (!Img_Shadow) return;
  engine::GameObject* shadow = Img_Shadow->gameObject();
  // A canvas already on the shadow ends the call, so repeated calls add no second one and leave
  // its order alone.
  if (shadow->GetComponent<engine::Canvas>()) return;
  // One above the page's own canvas, so the shadow floats over the page's content.
  engine::Canvas* page = shadow->GetComponentInParent<engine::Canvas>();
  // A root canvas with order 5 puts the shadow at 6; with no canvas above, the base is 0 and the
  // shadow gets 1.
  int base = page && page->rootCanvas() ? page->rootCanvas()->sortingOrder : 0;
  auto* canvas = shadow->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = base + 1;
}

void Widget_Header::SetAsNewHeader(bool backButtonActive) {
  if (Btn_Back) Btn_Back->SetActive(backButtonActive);
  if (!HeaderRect) return;
  engine::Transform& rect = HeaderRect->transform();
  // Moves only the left edge: 80 leaves room for the back button, 20 is the margin without it. The
  // lower edge keeps its y.
  rect.SetOffsetMin({backButtonActive ? 80.f : 20.f, rect.offsetMin().y});
}

void Widget_Header::SetColor(engine::Color col) {
  if (auto* background = GetComponent<engine::Image>()) background->SetColor(col);
}

void Widget_Header::StretchRectTransform(bool position, bool anchor, bool pivot) {
  KitRect::Stretch(transform(), position, anchor, pivot);
}

}  // namespace game
