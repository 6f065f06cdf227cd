#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "platform/sdl/RgbaSurface.h"
#include "platform/sdl/StagePainter.h"
#include "platform/sdl/TextCache.h"

class Canvas;
class Image;
class RawImage;
class RectTransform;
class Text;
class Texture2D;

// Draws the whole scene into an RGBA surface on the CPU, with no window needed: the cameras' 3D views and the 2D
// root canvases interleaved by depth (a camera's depth against a canvas's sorting order, the camera first on a
// tie), images, raw images, texts and masks, and placeholder art where a picture has no pixels.
class SoftwareRenderer {
 public:
  explicit SoftwareRenderer(std::string fontPath = TextCache::kDefaultFont);

  // Draws the scene as it is now at the screen's size.
  void Render();
  // The last picture.
  const RgbaSurface& surface() const { return surface_; }
  // Draws the scene, then writes the picture as a PNG file; false, with an error line, when it cannot be written.
  // The line's text goes to reason too when one is given.
  bool RenderToPng(const std::string& path, std::string* reason = nullptr);
  // Writes the last picture as a PNG file; false, with an error line (and its text in reason), on failure.
  bool SavePng(const std::string& path, std::string* reason = nullptr) const;
  // The text cache the labels and texts are drawn from.
  TextCache& text() { return text_; }

  // How a texture is drawn: its pixels, one colour for all of it, or placeholder art (no pixels, all transparent,
  // or the plain white a registered placeholder starts as).
  enum class TextureLook { Pixels, Uniform, Placeholder };
  // The look of a texture, worked out once per upload and remembered; uniform gives the colour.
  TextureLook LookOf(const std::shared_ptr<Texture2D>& texture, Color32& uniform);

 private:
  // Canvas units of one sorting group to surface pixels.
  struct CanvasFrame {
    Matrix4x4 rootInverse;
    Rect rootRect;
    float scale = 1;
    float height = 0;
    // A point in the root canvas's local space to surface pixels.
    Vector2 ToSurface(Vector3 rootLocal) const;
  };
  struct LookEntry {
    std::weak_ptr<Texture2D> texture;
    int applyCount = -1;
    int width = -1;
    int height = -1;
    TextureLook look = TextureLook::Placeholder;
    Color32 uniform;
  };

  void DrawCanvas(Canvas* canvas);
  // Draws an object and what lies below it; toCanvas takes its local space to the root canvas's.
  void DrawNode(const RectTransform* rt, const Matrix4x4& toCanvas, const Rect& rect, const CanvasFrame& frame,
                bool groupRoot);
  void DrawImage(const Image& image, Vector2 corners[4]);
  void DrawRawImage(const RawImage& image, Vector2 corners[4]);
  void DrawText(const Text& text, const Vector2 corners[4], const Rect& localRect);
  void DrawPlaceholder(const Vector2 corners[4], Color tint, const std::string& label, const QuadFill& fill);
  void DrawLabel(const std::string& label, const Vector2 corners[4], Color color);

  RgbaSurface surface_;
  TextCache text_;
  StageScene stage_;
  std::unordered_map<const Texture2D*, LookEntry> looks_;
};
