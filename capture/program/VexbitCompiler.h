#pragma once
#include <map>
#include <vector>

#include "core/channels/GameViewUtil.h"

namespace Game {

// Turns a program of pieces into the character actions the executor carries out.
class VexbitCompiler {
 public:
  using Actions = std::vector<GameViewUtil::ZubzubAction>;

  // The actions each piece stands for; `HEART_KELMO` has none.
  std::map<GameViewUtil::Vexbit, Actions> convertDic;

  // Builds the piece table.
  VexbitCompiler();

  // The main program's actions, ended by one `PRE_FAIL`.
  Actions CompileVexbitsMain(const std::vector<GameViewUtil::Vexbit>& vexbits) const;
  // A button program's actions, with no end marker.
  Actions CompileVexbitsButton(const std::vector<GameViewUtil::Vexbit>& vexbits) const;
};

}  // namespace Game
