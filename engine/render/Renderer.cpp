/*
 * Turns the UI's collected entries into draw commands and hands them to a backend, as a whole
 * frame or as the rectangles that changed. BuildDrawList sends each visible text, image or mesh
 * through its own Add function, which writes vertices in screen space, and puts shadow copies
 * beneath it. SetBackend hooks drawing into the current UISystem; the hook then picks
 * RenderChanges or RenderTo for each frame. The state is file-wide: gDirty holds the last list
 * compared and gKept the backend it belongs to, so the two must change together.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Font.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/render/DirtyRegions.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
IRenderBackend* gBackend = nullptr;
// The kept picture's last list, and the backend it was drawn on.
DirtyRegions gDirty;
// Compared by address only, never dereferenced. Null makes the next RenderChanges start with a
// full redraw.
IRenderBackend* gKept = nullptr;
// Scratch list that Next swaps away; after that call the frame's commands are read from
// gDirty.commands(), not from here.
std::vector<DrawCommand> gList;
std::vector<PixelRect> gRects;
// Counted by RenderChanges alone; RenderTo leaves these numbers as they are.
Renderer::Stats gStats;

// Unset, empty and exactly "0" mean off. Any other text turns the switch on, "false" included.
bool FullRedrawFromEnvironment() {
  const char* v = std::getenv("VORNA_FULL_REDRAW");
  return v && *v && std::string_view(v) != "0";
}

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Appends to what the command already holds, so several quads can share one command. The SDL
// backend recognises this index order and draws such quads as blits; another order would send them
// to its slower triangles.
void Quad(DrawCommand& d, const Vector3 p[4], const Color c[4], Vector2 uv0, Vector2 uv1) {
  // Corners: bottom-left, top-left, top-right, bottom-right.
  Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
  // Indices count from the vertices already there: a second quad has base 4 and gets 4, 5, 6, 4,
  // 6, 7.
  int base = static_cast<int>(d.vertices.size());
  for (int k = 0; k < 4; ++k) d.vertices.push_back({p[k].xy(), c[k], uvs[k]});
  for (int i : {0, 1, 2, 0, 2, 3}) d.indices.push_back(base + i);
}

// Nine quads: the corners keep their size, the edges stretch one way, the centre both.
void AddSliced(DrawCommand& d, const Affine2D& m, Rect r, const Sprite& sprite, float perUnitMultiplier,
               bool fillCenter, Color col) {
  const float w = static_cast<float>(std::max(1, sprite.width)),
              h = static_cast<float>(std::max(1, sprite.height));
  // Rect units per border pixel. At 100 pixels per unit and multiplier 1 this is 1; at 200 it is
  // 0.5, so a 20 pixel border is drawn 10 wide. The floors keep the divisions finite.
  const float unit = 100.f / std::max(0.0001f, sprite.pixelsPerUnit) / std::max(0.0001f, perUnitMultiplier);
  float left = sprite.border.left * unit, right = sprite.border.right * unit;
  float bottom = sprite.border.bottom * unit, top = sprite.border.top * unit;
  // A target narrower or lower than its two borders shrinks them together.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the middle
    // column has no width left.
    const float k = std::max(0.f, r.width) / (left + right);
    left *= k, right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = std::max(0.f, r.height) / (bottom + top);
    bottom *= k, top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // Texture coordinates use the border in picture pixels, before unit or shrinking, so a squeezed
  // corner still shows its whole part of the picture.
  const float us[4] = {0, sprite.border.left / w, 1 - sprite.border.right / w, 1};
  const float vs[4] = {0, sprite.border.bottom / h, 1 - sprite.border.top / h, 1};
  const Color cs[4] = {col, col, col, col};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Cells without area, from a missing border or a shrunken middle, add no vertices.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vector3 p[4] = {m.Apply({xs[i], ys[j], 0}), m.Apply({xs[i], ys[j + 1], 0}),
                      m.Apply({xs[i + 1], ys[j + 1], 0}), m.Apply({xs[i + 1], ys[j], 0})};
      Quad(d, p, cs, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

// Adds at most one command: nine-sliced, cut by a straight fill, a radial fan, or a plain quad. A
// sliced type whose sprite has no border goes on to the plain quad.
void AddImage(const UIEntry& e, Image* img, std::vector<DrawCommand>& out) {
  DrawCommand d;
  d.clipped = e.clipped;
  d.clip = e.clip;
  if (img->sprite()) {
    d.source = DrawCommand::Source::Sprite;
    d.sprite = img->sprite();
  }
  Color col = Faded(img->DrawColor(), e.alpha);
  // Returning without a command also drops the image's shadows, since AddEffects only copies what
  // is added here.
  if (col.a <= 0.001f) return;
  Transform& t = img->transform();
  Rect r = t.rect();
  if (img->preserveAspect && img->sprite() && img->sprite()->height > 0 && r.height > 0) {
    float aspect = static_cast<float>(img->sprite()->width) / static_cast<float>(img->sprite()->height);
    // Fits the picture inside the rect and centres it. A square sprite in a 200 by 100 rect has 2
    // > 1, so it becomes 100 wide and moves 50 to the right.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r = {r.x + (r.width - w) / 2, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
  }
  Affine2D m = t.localToWorld();
  if (img->type == Image::Type::Sliced && img->sprite() && img->sprite()->border.any()) {
    AddSliced(d, m, r, *img->sprite(), img->pixelsPerUnitMultiplier, img->fillCenter, col);
    out.push_back(std::move(d));
    return;
  }
  Vector2 uv0{0, 0}, uv1{1, 1};
  float fill = img->type == Image::Type::Filled ? img->fillAmount() : 1.f;
  if (fill <= 0) return;
  if (img->type == Image::Type::Filled && fill < 1 &&
      (img->fillMethod == Image::FillMethod::Horizontal || img->fillMethod == Image::FillMethod::Vertical)) {
    // The rect and its texture coordinates are cut by the same share, so the picture is uncovered
    // rather than squashed. A fill of 0.25 from the end of a 200 wide rect leaves the last 50
    // units with u from 0.75 to 1.
    bool horizontal = img->fillMethod == Image::FillMethod::Horizontal;
    bool fromEnd = img->fillOrigin == 1;
    if (horizontal) {
      float w = r.width * fill;
      r = fromEnd ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
      uv0.x = fromEnd ? 1 - fill : 0, uv1.x = fromEnd ? 1 : fill;
    } else {
      float h = r.height * fill;
      r = fromEnd ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
      uv0.y = fromEnd ? 1 - fill : 0, uv1.y = fromEnd ? 1 : fill;
    }
  } else if (img->type == Image::Type::Filled && fill < 1) {
    // Radial fills: a fan about the centre (90 and 180 sweep their share of a turn).
    float sweep = (img->fillMethod == Image::FillMethod::Radial90    ? 90.f
                   : img->fillMethod == Image::FillMethod::Radial180 ? 180.f
                                                                     : 360.f) *
                  fill;
    float start = -90.f + 90.f * static_cast<float>(img->fillOrigin);  // origins: bottom, right, top, left
    Vector2 c = r.center();
    float rx = r.width / 2, ry = r.height / 2;
    // About one step per 6 degrees and at least three: a half-filled full turn sweeps 180 degrees
    // in 30 steps.
    int steps = std::max(3, static_cast<int>(sweep / 6));
    d.vertices.push_back({m.Apply(Vector3(c)).xy(), col, {0.5f, 0.5f}});
    for (int i = 0; i <= steps; ++i) {
      float a = (start + (img->fillClockwise ? -1.f : 1.f) * sweep * static_cast<float>(i) / steps) *
                Mathf::Deg2Rad;
      // Points on the rect's edge in that direction.
      float dx = std::cos(a), dy = std::sin(a);
      // Stretches the direction until its longer part is 1, which puts it on the edge of a square.
      // At 45 degrees both parts are about 0.707, s is about 1.414, and the point is the rect's
      // corner. The longer part is never near 0, so the division holds.
      float s = 1.f / std::max(std::fabs(dx), std::fabs(dy));
      Vector2 p{c.x + dx * s * rx, c.y + dy * s * ry};
      d.vertices.push_back({m.Apply(Vector3(p)).xy(), col, {0.5f + dx * s / 2, 0.5f + dy * s / 2}});
      // Vertex 0 is the centre and rim point i is vertex i + 1, so a triangle needs the rim point
      // before it and the first pass adds none.
      if (i > 0) {
        d.indices.push_back(0);
        d.indices.push_back(i);
        d.indices.push_back(i + 1);
      }
    }
    out.push_back(std::move(d));
    return;
  }
  Vector3 p[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                  m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
  Color cs[4] = {col, col, col, col};
  Quad(d, p, cs, uv0, uv1);
  out.push_back(std::move(d));
}

// Adds one command per visible character, because a command names a single glyph, size and style.
// Positions come from the layout and from the mesh, which may have been moved since.
void AddText(const UIEntry& e, Text* text, std::vector<DrawCommand>& out) {
  const TextMeshInfo& mesh = text->drawnMesh();
  const TextInfo& info = text->textInfo();
  Transform& t = text->transform();
  Affine2D m = t.localToWorld();
  // Square root of the area scale, so rotation and mirroring do not change it. A 2 by 3 stretch
  // gives about 2.45, and a size of 20 is then drawn as a 49 pixel glyph.
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  Color mul = text->tint;
  float alpha = e.alpha * text->displayAlpha;
  for (const TextCharacterInfo& ci : info.characterInfo) {
    if (!ci.isVisible) continue;
    size_t v = static_cast<size_t>(ci.vertexIndex);
    // The character's last corner must exist in both arrays; otherwise it is skipped.
    if (v + 3 >= mesh.vertices.size() || v + 3 >= mesh.colors.size()) continue;
    DrawCommand d;
    d.source = DrawCommand::Source::Glyph;
    d.glyph = ci.character;
    d.glyphSize = std::max(1, static_cast<int>(std::lround(ci.pointSize * scale)));
    d.bold = ci.bold;
    d.italic = ci.italic;
    d.face = static_cast<int>(text->face);
    d.clipped = e.clipped;
    d.clip = e.clip;
    Vector3 v4[4];
    Color c[4];
    bool anyVisible = false;
    for (int k = 0; k < 4; ++k) {
      v4[k] = mesh.vertices[v + static_cast<size_t>(k)];
      Color vc = mesh.colors[v + static_cast<size_t>(k)];
      c[k] = {vc.r * mul.r, vc.g * mul.g, vc.b * mul.b, vc.a * mul.a * alpha};
      anyVisible = anyVisible || c[k].a > 0.001f;
    }
    // The glyph is drawn at its own pixel size at the pen the layout chose, then carried
    // through whatever the mesh's corners now say (typing effects move and grow them).
    IFont& font = FontFor(text->face);
    GlyphBox g = font.Glyph(ci.character, d.glyphSize, ci.bold, ci.italic);
    // Font measures are in screen pixels while the layout is in local units; this converts them
    // back. A scale of 0 uses 1 to avoid dividing by zero.
    float inv = scale > 0 ? 1.f / scale : 1.f;
    float left = ci.origin + g.left * inv, right = left + g.width * inv;
    float top = ci.baseLine + font.Ascent(d.glyphSize, ci.bold) * inv;
    float bottom = ci.baseLine + font.Descent(d.glyphSize, ci.bold) * inv;
    Vector3 natural[4] = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
    float w = ci.topRight.x - ci.bottomLeft.x, h = ci.topRight.y - ci.bottomLeft.y;
    Vector3 p[4];
    for (int k = 0; k < 4; ++k) {
      // Where the glyph's corner lies within the layout's box, as a share of its size. A glyph may
      // overhang: with a box from 10 to 20, a left edge at 9 gives -0.1, hence the unclamped
      // interpolation below.
      float u = w != 0 ? (natural[k].x - ci.bottomLeft.x) / w : 0.f;
      float f = h != 0 ? (natural[k].y - ci.bottomLeft.y) / h : 0.f;
      // Mesh corners run bottom-left, top-left, top-right, bottom-right: lo lies on the bottom
      // edge, hi on the top. If the mesh still matches the layout box, the result is the natural
      // corner.
      Vector3 lo = Vector3::LerpUnclamped(v4[0], v4[3], u), hi = Vector3::LerpUnclamped(v4[1], v4[2], u);
      p[k] = m.Apply(Vector3::LerpUnclamped(lo, hi, f));
    }
    if (!anyVisible) continue;
    Quad(d, p, c, {0, 0}, {1, 1});
    out.push_back(std::move(d));
  }
}
void AddMesh(const UIEntry& e, MeshGraphic* g, std::vector<DrawCommand>& out) {
  const VertexHelper& vh = g->Mesh();
  if (vh.indices.empty()) return;
  DrawCommand d;
  d.clipped = e.clipped;
  d.clip = e.clip;
  if (g->texture) {
    d.source = DrawCommand::Source::Sprite;
    d.sprite = g->texture;
  }
  Affine2D m = g->transform().localToWorld();
  Color mul = g->tint;
  float alpha = e.alpha * g->displayAlpha;
  for (auto& v : vh.vertices)
    d.vertices.push_back(
        {m.Apply(v.position).xy(),
         {v.color.r * mul.r, v.color.g * mul.g, v.color.b * mul.b, v.color.a * mul.a * alpha},
         v.uv});
  // Indices without a vertex are not copied.
  for (int i : vh.indices)
    if (i >= 0 && i < static_cast<int>(vh.vertices.size())) d.indices.push_back(i);
  // Keeps whole triangles only: 8 indices become 6.
  d.indices.resize(d.indices.size() / 3 * 3);
  out.push_back(std::move(d));
}

// Shadows and outlines: copies of the graphic's commands, offset and recoloured, drawn first.
void AddEffects(Graphic* g, const std::vector<DrawCommand>& own, std::vector<DrawCommand>& out) {
  Affine2D m = g->transform().localToWorld();
  for (Shadow* s : g->gameObject()->GetComponents<Shadow>()) {
    if (!s->enabled()) continue;
    std::vector<Vector2> offsets;
    Vector2 d = s->effectDistance;
    // An outline is four copies, one towards each diagonal; a plain shadow is one.
    if (dynamic_cast<Outline*>(s))
      offsets = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    else
      offsets = {d};
    for (Vector2 o : offsets) {
      // The vertices are already in screen space, so the offset goes through the transform too and
      // turns and scales with the graphic.
      Vector2 w = m.ApplyVector(Vector3(o)).xy();
      // Copies are taken from the graphic's own commands, so a second effect does not shadow the
      // first.
      for (const DrawCommand& c : own) {
        DrawCommand copy = c;
        for (auto& v : copy.vertices) {
          v.position += w;
          // The vertex alpha already contains the group's fade: an effect alpha of 0.5 over a
          // vertex alpha of 0.4 gives 0.2.
          float a = s->effectColor.a * (s->useGraphicAlpha ? v.color.a : 1.f);
          v.color = {s->effectColor.r, s->effectColor.g, s->effectColor.b, a};
        }
        out.push_back(std::move(copy));
      }
    }
  }
}
[[maybe_unused]] const bool kReset = StaticState::Register("Renderer", [] {
  gBackend = nullptr;
  Renderer::clearColor = Renderer::kDefaultClearColor;
  // Reads the environment again, replacing a value set in the meantime.
  Renderer::fullRedraw = FullRedrawFromEnvironment();
  gDirty = DirtyRegions();
  gKept = nullptr;
  gList.clear();
  gStats = {};
});
}  // namespace

Color Renderer::clearColor = Renderer::kDefaultClearColor;
bool Renderer::fullRedraw = FullRedrawFromEnvironment();

void Renderer::SetBackend(IRenderBackend* backend) {
  gBackend = backend;
  gKept = nullptr;  // a backend made later at the same address keeps nothing yet
  UISystem* ui = UISystem::Current();
  // Without a current UISystem the backend is stored but this call installs no hook.
  if (!ui) return;
  // The hook captures nothing and reads gBackend and fullRedraw when it runs, so flipping the
  // switch takes effect at the next frame. A null backend installs an empty function.
  ui->renderHook = backend ? std::function<void()>([] {
    if (!gBackend) return;
    if (gBackend->keepsPicture() && !fullRedraw)
      RenderChanges(*gBackend);
    else
      RenderTo(*gBackend);
  })
                           : std::function<void()>();
}

IRenderBackend* Renderer::backend() { return gBackend; }

void Renderer::BuildDrawList(std::vector<DrawCommand>& out) {
  out.clear();
  std::vector<UILayer> layers;
  if (UISystem* ui = UISystem::Current()) ui->Collect(layers);
  for (const UILayer& l : layers)
    for (const UIEntry& e : l.entries) {
      if (!e.visible || !e.graphic->isActiveAndEnabled()) continue;
      std::vector<DrawCommand> own;
      // A graphic of none of these types leaves its list empty and so adds nothing, effects
      // included.
      if (auto* t = dynamic_cast<Text*>(e.graphic))
        AddText(e, t, own);
      else if (auto* img = dynamic_cast<Image*>(e.graphic))
        AddImage(e, img, own);
      else if (auto* mesh = dynamic_cast<MeshGraphic*>(e.graphic))
        AddMesh(e, mesh, own);
      // Must come before the loop below: it copies from own, which that loop moves out, and the
      // effects have to lie beneath the graphic.
      AddEffects(e.graphic, own, out);
      for (auto& c : own) out.push_back(std::move(c));
    }
}

void Renderer::RenderTo(IRenderBackend& backend) {
  std::vector<DrawCommand> list;
  BuildDrawList(list);
  backend.Begin(Screen::width, Screen::height);
  for (const DrawCommand& d : list) backend.Draw(d);
  backend.End();
  // What this backend keeps is no longer the list last compared.
  if (&backend == gKept) gDirty.Invalidate();
}

void Renderer::RenderChanges(IRenderBackend& backend) {
  // Changes are relative to the picture a backend holds; on another backend, redrawing only those
  // rectangles would leave the rest wrong.
  if (&backend != gKept) {
    gDirty.Invalidate();
    gKept = &backend;
  }
  BuildDrawList(gList);
  bool full = false;
  gDirty.Next(gList, Screen::width, Screen::height, clearColor, gRects, full);
  ++gStats.frames;
  // Set ahead of the early returns so that it describes this frame whichever way it ends.
  gStats.lastChanged = !gRects.empty();
  const std::vector<DrawCommand>& list = gDirty.commands();
  if (full) {
    backend.Begin(Screen::width, Screen::height);
    for (const DrawCommand& d : list) backend.Draw(d);
    backend.End();
    ++gStats.full;
    gStats.pixels += static_cast<int64_t>(Screen::width) * Screen::height;
    return;
  }
  // The kept picture is still right, so the backend is not called at all.
  if (gRects.empty()) {
    ++gStats.unchanged;
    return;
  }
  const std::vector<PixelRect>& bounds = gDirty.bounds();
  for (const PixelRect& r : gRects) {
    backend.BeginRegion(r);
    // The list is walked in order for each rectangle, so overlapping commands are painted bottom
    // first as in a full frame. A command reaching into two rectangles is drawn twice, each time
    // limited to one of them.
    for (size_t i = 0; i < list.size(); ++i) {
      const PixelRect& b = bounds[i];
      // Bounds share the list's indices. The comparisons are strict, so touching edges do not
      // count: bounds from x 0 to 10 miss a rectangle starting at 10.
      if (b.x < r.x + r.w && r.x < b.x + b.w && b.y < r.y + r.h && r.y < b.y + b.h) backend.Draw(list[i]);
    }
    gStats.pixels += r.area();
  }
  backend.EndRegions(gRects);
}

// Draws nothing itself; the full redraw happens at the next RenderChanges.
void Renderer::Invalidate() { gDirty.Invalidate(); }

// Refers to the live counters, so a caller measuring a span has to copy them first.
const Renderer::Stats& Renderer::stats() { return gStats; }

}  // namespace engine
