#pragma once
#include <cstdint>
#include <vector>

#include "core/channels/GameViewUtil.h"

// The bonus-star rules: one rule per stage, judged once when a run reaches the goal.
class StarChecker {
 public:
  using Stage = GameViewUtil::Stage;
  using Codes = std::vector<GameViewUtil::Vexbit>;
  using Moves = std::vector<GameViewUtil::ZubzubStarAction>;

  // Whether the run earned the stage's star; false for `NONE` and any number beyond the 39 stages.
  bool IsGet(Stage stage, const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB,
             bool isMainProgramWorking, bool isButtonAPressed, bool isButtonBPressed, const Moves& starZubzubActions,
             int32_t loadCount) const;

  // How many pieces of the program equal the target.
  static int32_t GetLoadedCodeCount(const Codes& codes, GameViewUtil::Vexbit target);
  // How many loop starts the program holds.
  static int32_t GetLoopCount(const Codes& codes);

  // Rules on the recorded moves; false when no move was recorded.
  static bool CheckRightMove(const Moves& moves);
  static bool CheckRightDownMove(const Moves& moves);
  static bool CheckLeftUpMove(const Moves& moves);
  static bool CheckLeftDownMove(const Moves& moves);
  static bool CheckUpDwonLeftRightMove(const Moves& moves);
  static bool CheckJumpDown(const Moves& moves);
  static bool CheckJumpForward(const Moves& moves);
  static bool CheckJumpUp(const Moves& moves);

  // The program was read in exactly two shots: one plus shot.
  static bool CheckLoadTwice(int32_t loadCount);

  // Rules on the loops of the main program.
  static bool CheckLoop(const Codes& vexbits);
  static bool CheckLoopHasTwoCommand(const Codes& vexbits);
  static bool CheckLoopHasThreeCommand(const Codes& vexbits);
  // A closed loop body of the main program holds exactly n pieces; nested loops count together.
  static bool CheckLoopHasNTimesCommand(const Codes& codes, int32_t n);
  static bool CheckUseTwoLoops(const Codes& vexbits);
  static bool CheckLoopAndAbtn(const Codes& vexbits, bool isButtonAPressed);
  static bool CheckLoopAndABbtn(const Codes& vexbits, bool isButtonAPressed, bool isButtonBPressed);

  // Rules on the buttons when the main program did not run.
  static bool CheckUseOnlyOneBtn(bool isMainProgramWorking, bool isButtonAPressed, bool isButtonBPressed);
  static bool CheckUseOnlyTwoBtn(bool isMainProgramWorking, bool isButtonAPressed, bool isButtonBPressed);

  // Each named direction appears exactly once in at least one of the three programs.
  static bool CheckRightLeftUpTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB);
  static bool CheckRightUpTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB);
  static bool CheckRightUpDownTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB);
  static bool CheckRightLeftDownTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB);
  static bool CheckRightLeftUpDownTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA,
                                                  const Codes& vexbitsB);

  // Loop counts over the three programs.
  static bool CheckUseOnlyOneLoop(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB);
  static bool CheckUseOnlyTwoLoops(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB);
};
