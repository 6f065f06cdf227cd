/*
 * Paints one frame of the scene into surface_ on the CPU and can save it as a PNG. Render clears
 * the surface, then merges cameras and canvas groups by depth; DrawNode walks a canvas group
 * parent before child, carrying a matrix to the root canvas's space and pushing mask clips around
 * the children. Graphics end up in DrawQuad or DrawAlphaMask calls, with LookOf deciding whether a
 * texture is sampled, reduced to one colour or replaced by a placeholder. Quad corners run
 * bottom-left, top-left, top-right, bottom-right, and the aspect and clip code depends on that
 * order.
 */
#include "platform/sdl/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/PlaceholderArt.h"
#include "platform/sim/Picture.h"

namespace {
// Below this alpha a graphic leaves no visible trace.
constexpr float kInvisible = 1.0f / 512.0f;

bool IsLiveComponent(const Component* c) { return c && c->isActiveAndEnabled(); }

bool IsWhite(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// Drops the rich-text tags a text may hold (<b>, <i>, <color=...>, <size=...> and their ends), keeping other text.
std::string StripRichText(const std::string& s) {
  static const char* kTags[] = {"b", "i", "color", "size", "material", "quad"};
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string::npos) {
        std::string_view tag(s.data() + i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        size_t nameEnd = tag.find_first_of("= ");
        std::string_view name = tag.substr(0, nameEnd);
        bool known = false;
        for (const char* k : kTags) known = known || name == k;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag, or a '<' with no '>' after it, is copied one character at a time, so a known
    // tag nested inside it is still found and dropped.
    out.push_back(s[i++]);
  }
  return out;
}

// The fill of an image as limits and sweeps in the quad's own coordinates.
QuadFill FillOf(const Image& image) {
  QuadFill f;
  if (image.type() != Image::Type::Filled) return f;
  float amount = image.fillAmount();
  int origin = image.fillOrigin();
  switch (image.fillMethod()) {
    // Origin 1 fills from the far side: with amount 0.3 a horizontal fill keeps u from 0.7
    // upwards, while any other origin keeps u up to 0.3.
    case Image::FillMethod::Horizontal:
      if (origin == 1) f.uMin = 1 - amount;
      else f.uMax = amount;
      return f;
    case Image::FillMethod::Vertical:
      if (origin == 1) f.vMin = 1 - amount;
      else f.vMax = amount;
      return f;
    default:
      break;
  }
  f.radial = true;
  f.amount = amount;
  f.clockwise = image.fillClockwise();
  constexpr float kR = 0.70710678f;
  Vector2 inward;
  if (image.fillMethod() == Image::FillMethod::Radial360) {
    f.sweepDegrees = 360;
    f.centre = Vector2(0.5f, 0.5f);
    static const Vector2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The double modulo brings a negative origin into the table's range: -1 % 4 is -1, plus 4 is
    // 3, so it picks the last entry.
    f.start = kStart[((origin % 4) + 4) % 4];
    return f;
  }
  if (image.fillMethod() == Image::FillMethod::Radial180) {
    f.sweepDegrees = 180;
    // The pivot sits in the middle of an edge, with origins 0 to 3 being bottom, left, top and
    // right, and kIn points from it to the quad's middle.
    static const Vector2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const Vector2 kIn[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    int o = ((origin % 4) + 4) % 4;
    f.centre = kCentre[o];
    inward = kIn[o];
  } else {
    f.sweepDegrees = 90;
    static const Vector2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const Vector2 kIn[4] = {{kR, kR}, {kR, -kR}, {-kR, -kR}, {-kR, kR}};
    int o = ((origin % 4) + 4) % 4;
    f.centre = kCentre[o];
    inward = kIn[o];
  }
  // The sweep is centred on the inward direction; a clockwise fill starts at its counter-clockwise end.
  float half = f.sweepDegrees * 0.5f * 0.017453293f * (f.clockwise ? 1.0f : -1.0f);
  f.start = Vector2(inward.x * std::cos(half) - inward.y * std::sin(half),
                    inward.x * std::sin(half) + inward.y * std::cos(half));
  return f;
}

// Shrinks a quad about its centre to the given width-to-height ratio.
void FitAspect(Vector2 c[4], float aspect) {
  if (aspect <= 0) return;
  Vector2 ex = c[3] - c[0];
  Vector2 ey = c[1] - c[0];
  float w = ex.magnitude(), h = ey.magnitude();
  if (w <= 0 || h <= 0) return;
  Vector2 centre = (c[0] + c[2]) * 0.5f;
  // Only the side that is too long shrinks, so the result fits inside the old quad: 200 by 100 at
  // aspect 1 becomes 100 by 100. Scaling the edge vectors rather than coordinates keeps the quad's
  // rotation.
  if (w / h > aspect) ex = ex * (h * aspect / w);
  else ey = ey * (w / aspect / h);
  c[0] = centre - ex * 0.5f - ey * 0.5f;
  c[1] = c[0] + ey;
  c[2] = c[0] + ex + ey;
  c[3] = c[0] + ex;
}

// The surface-pixel box around a quad.
// True when a quad lies at coordinates that can be drawn at all.
bool Drawable(const Vector2 c[4]) {
  // The test is written as not less than, since a NaN fails the comparison and so is rejected too;
  // values under 1e7 also fit an int when text positions are rounded.
  for (int i = 0; i < 4; ++i)
    if (!(std::fabs(c[i].x) < 1e7f) || !(std::fabs(c[i].y) < 1e7f)) return false;
  return true;
}

// Starts from corner 0 and widens over the rest. A rotated quad yields its upright enclosing box,
// and rectangle masks, labels and texts are placed by that box.
void Bounds(const Vector2 c[4], float& x0, float& y0, float& x1, float& y1) {
  x0 = x1 = c[0].x;
  y0 = y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
}

// A mask's outline in surface pixels: its rectangle's box, or the circle (an ellipse under uneven scaling) whose
// diameter is the rectangle's width, around the rectangle's centre.
ClipShape MaskShape(const Mask& mask, const Vector2 c[4], bool inverted) {
  ClipShape s;
  s.inverted = inverted;
  if (mask.shape() == Mask::Shape::Circle) {
    s.kind = ClipShape::Kind::Circle;
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    // The diameter is the rectangle's width, whatever its height; UI scaling is even on both axes.
    float rx = (c[3] - c[0]).magnitude() * 0.5f;
    float ry = rx;
    s.x0 = centre.x - rx;
    s.x1 = centre.x + rx;
    s.y0 = centre.y - ry;
    s.y1 = centre.y + ry;
    return s;
  }
  Bounds(c, s.x0, s.y0, s.x1, s.y1);
  return s;
}
}  // namespace

SoftwareRenderer::SoftwareRenderer(std::string fontPath) : text_(std::move(fontPath)) {}

// Moves the origin to the root rectangle's lower-left corner, scales, then flips y because surface
// rows run downwards. With a root rectangle from (-400, -300), scale 2 and height 1200, the point
// (0, 0) lands at (800, 600).
Vector2 SoftwareRenderer::CanvasFrame::ToSurface(Vector3 p) const {
  return {(p.x - rootRect.x) * scale, height - (p.y - rootRect.y) * scale};
}

void SoftwareRenderer::Render() {
  int w = std::max(1, Screen::width());
  int h = std::max(1, Screen::height());
  if (surface_.width() != w || surface_.height() != h) surface_.Resize(w, h);
  surface_.ResetClip();
  surface_.Clear(Color32(0, 0, 0, 255));

  std::vector<Camera*> cameras = Camera::allCameras();
  std::vector<Canvas*> canvases = Canvas::SortingGroups();
  if (!cameras.empty()) StagePainter::Collect(stage_);

  // Both lists are already in their own order; merge them by depth, cameras first on a tie.
  size_t ci = 0, gi = 0;
  while (ci < cameras.size() || gi < canvases.size()) {
    // A canvas at sorting order -1 is thus drawn before a camera of depth 0, and one at order 0
    // after it. Once one list runs out, the other is drained.
    bool takeCamera = gi >= canvases.size() ||
                      (ci < cameras.size() && cameras[ci]->depth() <= static_cast<float>(canvases[gi]->sortingOrder()));
    if (takeCamera) {
      StagePainter::DrawCamera(CameraProjection::From(*cameras[ci], h), stage_, surface_);
      ++ci;
    } else {
      DrawCanvas(canvases[gi]);
      ++gi;
    }
  }
  surface_.ResetClip();
  surface_.FinishClear();

  // Entries are keyed by raw pointer and outlive their textures. The sweep drops the dead ones
  // once the map passes 512; live ones stay, so the map can remain above that.
  if (looks_.size() > 512) {
    for (auto it = looks_.begin(); it != looks_.end();) it = it->second.texture.expired() ? looks_.erase(it) : ++it;
  }
}

void SoftwareRenderer::DrawCanvas(Canvas* canvas) {
  RectTransform* rt = canvas->rectTransform();
  Canvas* root = canvas->rootCanvas();
  if (!rt || !root || !root->rectTransform()) return;
  CanvasFrame frame;
  frame.scale = root->scaleFactor();
  // Written this way to turn away NaN as well as zero and negative scales.
  if (!(frame.scale > 0)) return;
  RectTransform* rootRt = root->rectTransform();
  frame.rootInverse = rootRt->worldToLocalMatrix();
  frame.rootRect = rootRt->rect();
  frame.height = static_cast<float>(surface_.height());
  // For a root canvas this comes out as the identity, apart from rounding; a nested group gets its
  // place within the root, whose rectangle and scale the frame uses.
  Matrix4x4 toCanvas = frame.rootInverse * rt->localToWorldMatrix();
  // A group starts without a clip, so masks on objects above a nested sorting canvas do not cut
  // it.
  surface_.ResetClip();
  // groupRoot is true here, or a nested canvas with its own sorting would meet the check in
  // DrawNode that skips it and never be drawn.
  DrawNode(rt, toCanvas, rt->rect(), frame, true);
  surface_.ResetClip();
}

void SoftwareRenderer::DrawNode(const RectTransform* rt, const Matrix4x4& toCanvas, const Rect& rect,
                                const CanvasFrame& frame, bool groupRoot) {
  const GameObject* go = rt->gameObject();
  if (go->destroyed() || !go->activeSelf()) return;
  if (!groupRoot) {
    // A nested canvas with its own sorting is drawn as a group of its own.
    if (auto* c = go->GetComponent<Canvas>(); IsLiveComponent(c) && c->overrideSorting()) return;
  }
  Vector2 corners[4];
  Vector3 local[4] = {{rect.xMin(), rect.yMin(), 0}, {rect.xMin(), rect.yMax(), 0}, {rect.xMax(), rect.yMax(), 0},
                      {rect.xMax(), rect.yMin(), 0}};
  for (int i = 0; i < 4; ++i) corners[i] = frame.ToSurface(toCanvas.MultiplyPoint3x4(local[i]));

  const Mask* mask = go->GetComponent<Mask>();
  if (!IsLiveComponent(mask)) mask = nullptr;
  bool drawOwn = !mask || mask->showMaskGraphic();
  // The mask's own graphics are clipped to the plain shape even when the mask is inverted; the
  // clip is then popped and the children get one that honours the inversion. With showMaskGraphic
  // off nothing of the object itself is drawn, but its children are still clipped.
  if (mask && drawOwn) surface_.PushClip(MaskShape(*mask, corners, false));
  if (drawOwn) {
    for (int i = 0; i < go->componentCount(); ++i) {
      auto* g = dynamic_cast<const Graphic*>(go->GetComponentAt(i));
      if (!IsLiveComponent(g)) continue;
      // Copied for each graphic because DrawImage may shrink the quad to the sprite's aspect, and
      // the next graphic needs the full rectangle.
      Vector2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
      if (auto* image = dynamic_cast<const Image*>(g)) DrawImage(*image, c);
      else if (auto* raw = dynamic_cast<const RawImage*>(g)) DrawRawImage(*raw, c);
      else if (auto* text = dynamic_cast<const Text*>(g)) DrawText(*text, c, rect);
    }
  }
  if (mask && drawOwn) surface_.PopClip();
  if (mask) surface_.PushClip(MaskShape(*mask, corners, mask->inverted()));

  // Children are drawn in index order, so later siblings cover earlier ones. A child without a
  // RectTransform is skipped along with everything below it.
  for (int i = 0; i < rt->childCount(); ++i) {
    auto* child = dynamic_cast<const RectTransform*>(rt->GetChild(i));
    if (!child) continue;
    Matrix4x4 m = toCanvas * Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
    DrawNode(child, m, child->RectIn(rect), frame, false);
  }
  if (mask) surface_.PopClip();
}

SoftwareRenderer::TextureLook SoftwareRenderer::LookOf(const std::shared_ptr<Texture2D>& texture, Color32& uniform) {
  if (!texture) return TextureLook::Placeholder;
  LookEntry& e = looks_[texture.get()];
  // The key is a raw address that a new texture can reuse after the old one is gone. Comparing
  // owners both ways tells whether the entry and the argument share a control block; a fresh entry
  // holds an empty weak_ptr and so does not match.
  bool same = !e.texture.owner_before(texture) && !texture.owner_before(e.texture) && !e.texture.expired();
  if (!same || e.applyCount != texture->applyCount() || e.width != texture->width() ||
      e.height != texture->height()) {
    e.texture = texture;
    e.applyCount = texture->applyCount();
    e.width = texture->width();
    e.height = texture->height();
    const std::vector<Color32>& px = texture->pixels();
    if (px.empty() || px.size() < static_cast<size_t>(e.width) * static_cast<size_t>(e.height)) {
      e.look = TextureLook::Placeholder;
    } else {
      Color32 first = px.front();
      bool flat = std::all_of(px.begin(), px.end(), [first](Color32 p) { return p == first; });
      if (!flat) e.look = TextureLook::Pixels;
      else if (first.a == 0 || first == Color32(255, 255, 255, 255)) e.look = TextureLook::Placeholder;
      else e.look = TextureLook::Uniform;
      e.uniform = first;
    }
  }
  uniform = e.uniform;
  return e.look;
}

void SoftwareRenderer::DrawImage(const Image& image, Vector2 c[4]) {
  Color color = image.drawColor();
  if (color.a <= kInvisible) return;
  QuadPaint paint;
  paint.tint = color;
  paint.fill = FillOf(image);
  const std::shared_ptr<Sprite>& sprite = image.activeSprite();
  if (!sprite) {
    surface_.DrawQuad(c, paint);
    return;
  }
  const std::shared_ptr<Texture2D>& tex = sprite->texture();
  Rect sr = sprite->rect();
  if (image.preserveAspect() && sr.height > 0) FitAspect(c, sr.width / sr.height);
  Color32 uniform;
  TextureLook look = LookOf(tex, uniform);
  // A sprite without a texture also lands here, which is why the code below may use tex unchecked.
  if (look == TextureLook::Placeholder) {
    DrawPlaceholder(c, color, sprite->name().empty() && tex ? tex->name() : sprite->name(), paint.fill);
    return;
  }
  if (look == TextureLook::Uniform) {
    Color u = uniform.ToColor();
    paint.tint = Color(color.r * u.r, color.g * u.g, color.b * u.b, color.a * u.a);
  } else {
    paint.texels = tex->pixels().data();
    paint.texWidth = tex->width();
    paint.texHeight = tex->height();
    // The sprite's pixel rectangle becomes fractions of the texture: x 64 and width 64 in a
    // 256-wide texture give u 0.25 and width 0.25.
    paint.uv = Rect(sr.x / tex->width(), sr.y / tex->height(), sr.width / tex->width(), sr.height / tex->height());
  }
  surface_.DrawQuad(c, paint);
}

void SoftwareRenderer::DrawRawImage(const RawImage& image, Vector2 c[4]) {
  Color color = image.drawColor();
  if (color.a <= kInvisible) return;
  auto tex = std::dynamic_pointer_cast<Texture2D>(image.texture());
  if (!tex) {
    // A texture of another type has no pixels to read here, so it is shown as a placeholder under
    // its own name; no texture at all gives a plain tinted quad.
    if (image.texture()) {
      DrawPlaceholder(c, color, image.texture()->name(), QuadFill{});
      return;
    }
    QuadPaint paint;
    paint.tint = color;
    surface_.DrawQuad(c, paint);
    return;
  }
  Color32 uniform;
  TextureLook look = LookOf(tex, uniform);
  if (look == TextureLook::Placeholder) {
    DrawPlaceholder(c, color, tex->name().empty() ? image.gameObject()->name() : tex->name(), QuadFill{});
    return;
  }
  QuadPaint paint;
  paint.tint = color;
  if (look == TextureLook::Uniform) {
    Color u = uniform.ToColor();
    paint.tint = Color(color.r * u.r, color.g * u.g, color.b * u.b, color.a * u.a);
  } else {
    paint.texels = tex->pixels().data();
    paint.texWidth = tex->width();
    paint.texHeight = tex->height();
    paint.uv = image.uvRect();
  }
  surface_.DrawQuad(c, paint);
}

void SoftwareRenderer::DrawPlaceholder(const Vector2 c[4], Color tint, const std::string& label, const QuadFill& fill) {
  // A white tint says nothing about the picture, so the label picks the colour; another tint is
  // used directly. Either way the tint's alpha is kept.
  Color base = IsWhite(tint) ? PlaceholderArt::ColorFor(label) : tint;
  base.a = tint.a;
  QuadPaint paint;
  paint.fill = fill;
  paint.tint = PlaceholderArt::Darker(base);
  surface_.DrawQuad(c, paint);
  Vector2 ex = c[3] - c[0];
  Vector2 ey = c[1] - c[0];
  float w = ex.magnitude(), h = ey.magnitude();
  // An outline a few pixels wide around a flat face.
  float inset = std::min(3.0f, std::min(w, h) / 8.0f);
  // The inset is an eighth of the shorter side, up to 3 pixels, so a quad whose shorter side is 4
  // pixels or less gets no face. Passing this test also keeps w and h above zero for the divisions
  // and 1 - 2 * d positive in remap.
  if (w > 2 * inset && h > 2 * inset && inset > 0.5f) {
    float du = inset / w, dv = inset / h;
    Vector2 inner[4] = {c[0] + ex * du + ey * dv, c[0] + ex * du + ey * (1 - dv), c[0] + ex * (1 - du) + ey * (1 - dv),
                        c[0] + ex * (1 - du) + ey * dv};
    QuadFill innerFill = fill;
    // The inner face keeps the fill's edge where the outer one has it.
    auto remap = [](float t, float d) { return std::clamp((t - d) / (1 - 2 * d), 0.0f, 1.0f); };
    // With d = 0.1 a fill edge at 0.25 becomes 0.15 / 0.8 = 0.1875 of the inner face, which is the
    // same place on the outer quad.
    innerFill.uMin = remap(fill.uMin, du);
    innerFill.uMax = fill.uMax >= 1 ? 1 : remap(fill.uMax, du);
    innerFill.vMin = remap(fill.vMin, dv);
    innerFill.vMax = fill.vMax >= 1 ? 1 : remap(fill.vMax, dv);
    paint.tint = base;
    if (!fill.radial) {
      paint.fill = innerFill;
      surface_.DrawQuad(inner, paint);
    } else {
      surface_.DrawQuad(c, paint);
    }
  }
  // A partly filled or radial placeholder gets no label, since the text would run over the empty
  // part.
  if (!label.empty() && !fill.radial && fill.uMax - fill.uMin >= 1 && fill.vMax - fill.vMin >= 1)
    DrawLabel(label, c, Color(PlaceholderArt::LabelColorOn(base).r, PlaceholderArt::LabelColorOn(base).g,
                              PlaceholderArt::LabelColorOn(base).b, tint.a));
}

void SoftwareRenderer::DrawLabel(const std::string& label, const Vector2 c[4], Color color) {
  float x0, y0, x1, y1;
  Bounds(c, x0, y0, x1, y1);
  float w = x1 - x0, h = y1 - y0;
  if (!Drawable(c) || w < 24 || h < 12) return;
  int px = static_cast<int>(std::min(28.0f, h * 0.4f));
  if (px < 9) return;
  int tw = text_.Measure(label, px);
  if (tw <= 0) return;
  if (tw > w * 0.9f) {
    // Shrinks in proportion to the measured width: 20 pixels measuring 180 in a box 100 wide
    // becomes 20 * 100 * 0.9 / 180 = 10.
    px = static_cast<int>(static_cast<float>(px) * w * 0.9f / static_cast<float>(tw));
    if (px < 9) return;
  }
  const TextCache::Line* line = text_.Render(label, px);
  if (!line || line->width == 0) return;
  int lx = static_cast<int>(std::lround((x0 + x1) * 0.5f - static_cast<float>(line->width) * 0.5f));
  int ly = static_cast<int>(std::lround((y0 + y1) * 0.5f - static_cast<float>(line->height) * 0.5f));
  surface_.DrawAlphaMask(lx, ly, line->width, line->height, line->alpha.data(), line->width, color);
}

void SoftwareRenderer::DrawText(const Text& text, const Vector2 c[4], const Rect& localRect) {
  Color color = text.drawColor();
  if (color.a <= kInvisible || text.text().empty() || !Drawable(c)) return;
  float x0, y0, x1, y1;
  Bounds(c, x0, y0, x1, y1);
  // Side lengths, not the bounding box, give the scale, so rotation does not change the font size.
  // A rectangle 50 units high drawn 100 pixels high doubles a font of 24 to 48.
  float boxW = (c[3] - c[0]).magnitude();
  float boxH = (c[1] - c[0]).magnitude();
  // Surface pixels per local unit, so the font grows with the canvas and the object's scale.
  float perUnit = localRect.height > 0 ? boxH / localRect.height : (localRect.width > 0 ? boxW / localRect.width : 0);
  int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * perUnit));
  if (px < TextCache::kMinPixels) return;
  std::string content = text.supportRichText() ? StripRichText(text.text()) : text.text();
  const std::vector<std::string>& lines = text_.Wrap(content, px, static_cast<int>(std::floor(boxW)));
  if (lines.empty()) return;
  float skip = static_cast<float>(text_.LineSkip(px)) * text.lineSpacing();
  float total = skip * static_cast<float>(lines.size());
  // The alignment value counts row by row over a 3 by 3 grid from the top left: 5 gives column 2
  // and row 1, middle right.
  int a = static_cast<int>(text.alignment());
  int column = a % 3;
  int row = a / 3;
  float top = row == 0 ? y0 : (row == 1 ? (y0 + y1 - total) * 0.5f : y1 - total);
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextCache::Line* line = text_.Render(lines[i], px);
    // An empty line draws nothing but keeps its slot, because ly is computed from the line's
    // index.
    if (!line || line->width == 0) continue;
    float lw = static_cast<float>(line->width);
    float lx = column == 0 ? x0 : (column == 1 ? (x0 + x1 - lw) * 0.5f : x1 - lw);
    float ly = top + skip * static_cast<float>(i);
    surface_.DrawAlphaMask(static_cast<int>(std::lround(lx)), static_cast<int>(std::lround(ly)), line->width,
                           line->height, line->alpha.data(), line->width, color);
  }
}

bool SoftwareRenderer::RenderToPng(const std::string& path, std::string* reason) {
  Render();
  return SavePng(path, reason);
}

bool SoftwareRenderer::SavePng(const std::string& path, std::string* reason) const {
  Picture picture;
  picture.width = surface_.width();
  picture.height = surface_.height();
  picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  const std::vector<Color32>& px = surface_.pixels();
  for (size_t i = 0; i < px.size(); ++i) {
    picture.rgba[i * 4 + 0] = px[i].r;
    picture.rgba[i * 4 + 1] = px[i].g;
    picture.rgba[i * 4 + 2] = px[i].b;
    // The file is written opaque whatever alpha the surface holds.
    picture.rgba[i * 4 + 3] = 255;
  }
  std::string error;
  if (picture.width <= 0 || picture.height <= 0) {
    error = "nothing drawn yet for " + path;
  } else if (Picture::SavePng(path, picture, error)) {
    return true;
  }
  LogError("Screenshot: " + error);
  if (reason) *reason = error;
  return false;
}
