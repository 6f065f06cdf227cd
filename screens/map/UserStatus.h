#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Image;
class RectTransform;

// A counter of the map (stages cleared, stars won): the count as a number picture, with its icon moved closer
// when the count has one digit.
class UserStatus : public Component {
 public:
  // Resource folder of the number pictures, "0" to "39".
  static constexpr const char* kNumberFolder = "Texture/UserStatusNumberNumerator/";

  // The number image of the scene; not used.
  Ref<Image> number;
  // The counter's icon (set in the scene).
  Ref<RectTransform> icon;

  // Shows the count on the child "NumberNumerator" and places the icon for one or two digits.
  void UpdateSatus(int32_t num);
};
