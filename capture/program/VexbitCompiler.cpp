#include "capture/program/VexbitCompiler.h"

namespace Game {

using Vexbit = GameViewUtil::Vexbit;
using Action = GameViewUtil::ZubzubAction;

VexbitCompiler::VexbitCompiler() {
  convertDic = {
      {Vexbit::TRINDLE_UP, {Action::LOOK_NORTH, Action::WALK}},
      {Vexbit::TRINDLE_DOWN, {Action::LOOK_SOUTH, Action::WALK}},
      {Vexbit::TRINDLE_RIGHT, {Action::LOOK_EAST, Action::WALK}},
      {Vexbit::TRINDLE_LEFT, {Action::LOOK_WEST, Action::WALK}},
      {Vexbit::TRINDLE_SLANT_RIGHT, {Action::LOOP_START}},
      {Vexbit::TRINDLE_SLANT_LEFT, {Action::LOOP_END}},
  };
}

VexbitCompiler::Actions VexbitCompiler::CompileVexbitsMain(const std::vector<Vexbit>& vexbits) const {
  Actions actions = CompileVexbitsButton(vexbits);
  actions.push_back(Action::PRE_FAIL);
  return actions;
}

VexbitCompiler::Actions VexbitCompiler::CompileVexbitsButton(const std::vector<Vexbit>& vexbits) const {
  Actions actions;
  for (Vexbit piece : vexbits) {
    // A heart, or any number that is no piece, stands for no action; the rest of the program still runs.
    auto it = convertDic.find(piece);
    if (it != convertDic.end()) actions.insert(actions.end(), it->second.begin(), it->second.end());
  }
  return actions;
}

}  // namespace Game
