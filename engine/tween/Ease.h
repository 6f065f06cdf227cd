#pragma once

// Shapes of a tween's progress over its duration.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  OutBack,
};

// The ease of every tween that is given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for linear progress t in [0, 1]; 0 and 1 map exactly to 0 and 1.
float EaseValue(Ease ease, float t);
