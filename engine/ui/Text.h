#pragma once
#include <string>

#include "engine/ui/Graphic.h"

// Where content sits inside a rectangle; also a layout group's child alignment.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

// A graphic that shows a UTF-8 string; rich-text tags are kept as written.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  // The font's name, for the drawing back end.
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { richText_ = on; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  std::string font_;
  bool richText_ = true;
  float lineSpacing_ = 1;
};
