#pragma once
#include <string>
#include <vector>

#include "engine/core/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiParts.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum FontStyles : int { Normal = 0, Bold = 1, Italic = 2, Underline = 4, LowerCase = 8, UpperCase = 16 };

// One laid-out character. Vertices 0..3 of a character are bottom-left, top-left,
// top-right, bottom-right, in the text's local space.
struct TextCharacterInfo {
  char32_t character = 0;
  int index = 0;  // position in the parsed text
  bool isVisible = false;
  int materialReferenceIndex = 0;
  int vertexIndex = 0;
  int lineNumber = 0;
  float pointSize = 0;
  bool bold = false, italic = false;
  float origin = 0, baseLine = 0;
  Vector3 bottomLeft, topLeft, topRight, bottomRight;
  Color color;
};

struct TextMeshInfo {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  int vertexCount() const { return static_cast<int>(vertices.size()); }
};

struct TextInfo {
  int characterCount = 0;
  int lineCount = 0;
  std::vector<TextCharacterInfo> characterInfo;
  std::vector<TextMeshInfo> meshInfo;  // one mesh per font material; the game ships one font
  std::vector<TextMeshInfo> CopyMeshInfoVertexData() const { return meshInfo; }
};

// Rich text (<b>, <i>, <color=…>, <size=…>, <align=…>, <space=…>, <voffset=…>, <br>) laid out
// with the shipped font, with per-character vertex access for typing effects.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  // The size in use (after auto-sizing).
  float fontSize() const { return effectiveSize_; }
  void SetFontSize(float s);
  bool enableAutoSizing = false;
  float fontSizeMin = 18, fontSizeMax = 72;
  int fontStyle = FontStyles::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool enableWordWrapping = true;
  bool richText = true;
  // The face the text is set in (the display face for headings and numbers).
  FontFace face = FontFace::Body;
  void SetUpperCase(bool on) { fontStyle = on ? (fontStyle | UpperCase) : (fontStyle & ~UpperCase); }

  void SetColor(Color c) override;

  // Per-character access. textInfo's meshes are a copy the caller may edit; the
  // drawn mesh changes only when pushed.
  TextInfo& textInfo() { return info_; }
  void ForceMeshUpdate();
  void UpdateVertexData();  // pushes colours and vertices of every mesh
  void UpdateColors();      // pushes colours only
  void UpdateGeometry(const std::vector<Vector3>& vertices, int meshIndex);
  const TextMeshInfo& drawnMesh() const { return drawn_; }
  std::string GetParsedText() const;

  float preferredWidth() override;
  float preferredHeight() override;
  // Bumps on every change that can change the text's size.
  uint64_t layoutVersion() const;

  // Called by the UI each frame: re-lays the text when it or its rect changed.
  void LayoutIfDirty();

 private:
  LayoutPartCount counted_;
  struct Settings {
    std::string text;
    float size;
    bool autoSize;
    float minSize, maxSize;
    int style;
    TextAnchor align;
    bool wrap, rich;
    Vector2 rectSize;
    FontFace face;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;
  void Rebuild();
  void Recolor();

  std::string text_;
  float fontSize_ = 36;
  float effectiveSize_ = 36;
  TextInfo info_;
  TextMeshInfo drawn_;
  Settings built_{};
  bool everBuilt_ = false;
  Color builtColor_{};
  uint64_t version_ = 1;
  struct Pref {
    uint64_t version = 0;
    float width = -1;
    float value = 0;
  } prefW_, prefH_;
};

}  // namespace engine
