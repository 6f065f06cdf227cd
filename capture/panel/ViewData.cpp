/*
 * Maps a piece code to its pseudo-code line, with moves as steps on x and y and a loop as two
 * separate lines.
 */
#include "capture/panel/ViewData.h"

std::string ViewData::CodeScriptMap(GameViewUtil::Vexbit code) {
  using V = GameViewUtil::Vexbit;
  switch (code) {
    case V::TRINDLE_UP: return "y = y + 1;";
    case V::TRINDLE_DOWN: return "y = y - 1;";
    case V::TRINDLE_RIGHT: return "x = x + 1;";
    case V::TRINDLE_LEFT: return "x = x - 1;";
    case V::TRINDLE_SLANT_LEFT: return "}";
    case V::TRINDLE_SLANT_RIGHT: return "while (true) {";
    case V::HEART_KELMO: return "randomAction();";
  }
  // Reached only by a value outside the cases above.
  return "";
}
