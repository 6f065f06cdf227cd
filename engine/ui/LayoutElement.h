#pragma once
#include "engine/scene/Component.h"

// Overrides the sizes a layout group reads from a child; a negative value leaves that size unset.
class LayoutElement : public Component {
 public:
  LayoutElement();
  ~LayoutElement() override;

  // Left out of its parent's layout altogether.
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float minHeight() const { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  // Share of the space left over after preferred sizes.
  float flexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
};
