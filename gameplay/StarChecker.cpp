/*
 * Decides whether a finished run earns the star of its stage. IsGet picks one rule per stage and
 * feeds it with what that rule needs: the moves made, the pieces of the three programs, the button
 * flags or the load count. The rules rest on a few helpers that look for moves, count pieces or
 * walk through loop bodies. Nothing is stored between calls, so the result depends on the
 * arguments alone and the checks can be called in any order.
 */
#include "gameplay/StarChecker.h"

#include <algorithm>
#include <initializer_list>

namespace {

using Vexbit = GameViewUtil::Vexbit;
using Move = GameViewUtil::ZubzubStarAction;
using Codes = StarChecker::Codes;
using Moves = StarChecker::Moves;

// Order and repetition do not matter: right, right, down holds both MOVE_RIGHT and MOVE_DOWN. An
// empty move list fails for every rule here, since each asks for at least one move.
bool HasAll(const Moves& moves, std::initializer_list<Move> wanted) {
  return std::all_of(wanted.begin(), wanted.end(), [&](Move m) {
    return std::find(moves.begin(), moves.end(), m) != moves.end();
  });
}

// Different directions may be satisfied by different programs.
bool EachOnceSomewhere(std::initializer_list<Vexbit> directions, const Codes& main, const Codes& a, const Codes& b) {
  // A direction passes when at least one program holds it exactly once, whatever the others hold.
  // Right twice in main and once in a passes; right twice in main and nowhere else fails.
  return std::all_of(directions.begin(), directions.end(), [&](Vexbit direction) {
    return StarChecker::GetLoadedCodeCount(main, direction) == 1 ||
           StarChecker::GetLoadedCodeCount(a, direction) == 1 || StarChecker::GetLoadedCodeCount(b, direction) == 1;
  });
}

}  // namespace

int32_t StarChecker::GetLoadedCodeCount(const Codes& codes, Vexbit target) {
  return static_cast<int32_t>(std::count(codes.begin(), codes.end(), target));
}

// Counts the pieces that open a loop, so a loop without its closing piece counts as well.
int32_t StarChecker::GetLoopCount(const Codes& codes) { return GetLoadedCodeCount(codes, Vexbit::TRINDLE_SLANT_RIGHT); }

bool StarChecker::CheckRightMove(const Moves& moves) { return HasAll(moves, {Move::MOVE_RIGHT}); }
bool StarChecker::CheckRightDownMove(const Moves& moves) { return HasAll(moves, {Move::MOVE_RIGHT, Move::MOVE_DOWN}); }
bool StarChecker::CheckLeftUpMove(const Moves& moves) { return HasAll(moves, {Move::MOVE_LEFT, Move::MOVE_UP}); }
bool StarChecker::CheckLeftDownMove(const Moves& moves) { return HasAll(moves, {Move::MOVE_LEFT, Move::MOVE_DOWN}); }
// All four directions must occur at least once in the run, in any order.
bool StarChecker::CheckUpDwonLeftRightMove(const Moves& moves) {
  return HasAll(moves, {Move::MOVE_UP, Move::MOVE_DOWN, Move::MOVE_LEFT, Move::MOVE_RIGHT});
}
bool StarChecker::CheckJumpDown(const Moves& moves) { return HasAll(moves, {Move::JUMP_DWON}); }
bool StarChecker::CheckJumpForward(const Moves& moves) { return HasAll(moves, {Move::JUMP_FORWARD}); }
bool StarChecker::CheckJumpUp(const Moves& moves) { return HasAll(moves, {Move::JUMP_UP}); }

// Passes at a count of exactly 1; 0 and 2 both fail.
bool StarChecker::CheckLoadTwice(int32_t loadCount) { return loadCount == 1; }

// One opening piece is enough here. The body may be empty or of any length, unlike in the two
// checks below.
bool StarChecker::CheckLoop(const Codes& vexbits) { return GetLoopCount(vexbits) >= 1; }
bool StarChecker::CheckLoopHasTwoCommand(const Codes& vexbits) { return CheckLoopHasNTimesCommand(vexbits, 2); }
bool StarChecker::CheckLoopHasThreeCommand(const Codes& vexbits) { return CheckLoopHasNTimesCommand(vexbits, 3); }

// Looks for a loop body of exactly n pieces and stops at the first one found, so another loop of a
// different length does no harm. With n = 2, open, right, up, close passes at up, while open,
// right, up, down, close fails because down follows the second piece. Any piece other than the two
// slants counts. An n of 0 never passes, as the test comes after the first piece is counted.
bool StarChecker::CheckLoopHasNTimesCommand(const Codes& codes, int32_t n) {
  int32_t count = 0;
  bool inLoop = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == Vexbit::TRINDLE_SLANT_RIGHT) {
      // The count is not reset here but at the closing piece, so a second opening inside an open
      // body carries on counting: open, right, open, up, close has two pieces.
      inLoop = true;
    } else if (codes[i] == Vexbit::TRINDLE_SLANT_LEFT) {
      inLoop = false;
      // Each body starts from zero; otherwise two loops of one piece each would pass for one loop
      // of two.
      count = 0;
    } else if (inLoop) {
      ++count;
      // Only a body that is closed right after its n-th piece counts; a longer one has passed n for good.
      if (count == n && i + 1 < codes.size() && codes[i + 1] == Vexbit::TRINDLE_SLANT_LEFT) return true;
    }
  }
  return false;
}

// Exactly two loops in this one program; a third makes it fail.
bool StarChecker::CheckUseTwoLoops(const Codes& vexbits) { return GetLoopCount(vexbits) == 2; }

bool StarChecker::CheckLoopAndAbtn(const Codes& vexbits, bool isButtonAPressed) {
  // The loop has to be in the program passed here. Loops in the programs of the buttons are not
  // looked at.
  return CheckLoop(vexbits) && isButtonAPressed;
}

bool StarChecker::CheckLoopAndABbtn(const Codes& vexbits, bool isButtonAPressed, bool isButtonBPressed) {
  return CheckLoop(vexbits) && isButtonAPressed && isButtonBPressed;
}

// Passes with A, B or both pressed, as long as the main program is not working.
bool StarChecker::CheckUseOnlyOneBtn(bool isMainProgramWorking, bool isButtonAPressed, bool isButtonBPressed) {
  return (isButtonAPressed || isButtonBPressed) && !isMainProgramWorking;
}

// Stricter than CheckUseOnlyOneBtn: both buttons are needed, and again a working main program
// fails the rule.
bool StarChecker::CheckUseOnlyTwoBtn(bool isMainProgramWorking, bool isButtonAPressed, bool isButtonBPressed) {
  return isButtonAPressed && isButtonBPressed && !isMainProgramWorking;
}

// The three programs are searched separately, not added up: right once in vexbits and once in
// vexbitsA still passes, though it occurs twice in all. The same holds for the four checks that
// follow.
bool StarChecker::CheckRightLeftUpTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA,
                                                  const Codes& vexbitsB) {
  return EachOnceSomewhere({Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_LEFT, Vexbit::TRINDLE_UP}, vexbits, vexbitsA,
                           vexbitsB);
}

bool StarChecker::CheckRightUpTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB) {
  return EachOnceSomewhere({Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_UP}, vexbits, vexbitsA, vexbitsB);
}

bool StarChecker::CheckRightUpDownTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA,
                                                  const Codes& vexbitsB) {
  return EachOnceSomewhere({Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_UP, Vexbit::TRINDLE_DOWN}, vexbits, vexbitsA,
                           vexbitsB);
}

bool StarChecker::CheckRightLeftDownTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA,
                                                    const Codes& vexbitsB) {
  return EachOnceSomewhere({Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_LEFT, Vexbit::TRINDLE_DOWN}, vexbits, vexbitsA,
                           vexbitsB);
}

// The widest of these rules: all four directions are needed, but they may be spread over the three
// programs.
bool StarChecker::CheckRightLeftUpDownTrindleOneByOne(const Codes& vexbits, const Codes& vexbitsA,
                                                      const Codes& vexbitsB) {
  return EachOnceSomewhere(
      {Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_LEFT, Vexbit::TRINDLE_UP, Vexbit::TRINDLE_DOWN}, vexbits, vexbitsA,
      vexbitsB);
}

// One program with exactly one loop is enough, even if another has more: counts of 1, 3 and 0
// pass, while 2, 0 and 0 fail.
bool StarChecker::CheckUseOnlyOneLoop(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB) {
  return GetLoopCount(vexbits) == 1 || GetLoopCount(vexbitsA) == 1 || GetLoopCount(vexbitsB) == 1;
}

// Here the loops of all three programs are added up: 2, 0, 0 and 1, 1, 0 pass, but 1, 1, 1 fails.
bool StarChecker::CheckUseOnlyTwoLoops(const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB) {
  return GetLoopCount(vexbits) + GetLoopCount(vexbitsA) + GetLoopCount(vexbitsB) == 2;
}

bool StarChecker::IsGet(Stage stage, const Codes& vexbits, const Codes& vexbitsA, const Codes& vexbitsB,
                        bool isMainProgramWorking, bool isButtonAPressed, bool isButtonBPressed,
                        const Moves& starZubzubActions, int32_t loadCount) const {
  const Moves& moves = starZubzubActions;
  // A new stage needs its own case, or it falls to the default and can never earn a star.
  switch (stage) {
    case Stage::SEQUENCE_1: return CheckRightMove(moves);
    case Stage::SEQUENCE_2:
    case Stage::SEQUENCE_3: return CheckRightDownMove(moves);
    case Stage::SEQUENCE_4:
    case Stage::SEQUENCE_5: return CheckLoadTwice(loadCount);
    case Stage::SEQUENCE_6: return CheckLeftUpMove(moves);
    case Stage::SEQUENCE_7: return CheckLeftDownMove(moves);
    case Stage::SEQUENCE_8: return CheckUpDwonLeftRightMove(moves);
    // The loop stages judge vexbits alone, so a loop placed in vexbitsA or vexbitsB does not help.
    case Stage::LOOP_1:
    case Stage::LOOP_2: return CheckLoop(vexbits);
    case Stage::LOOP_3:
    case Stage::LOOP_4: return CheckLoopHasTwoCommand(vexbits);
    case Stage::LOOP_5:
    case Stage::LOOP_6: return CheckLoopHasThreeCommand(vexbits);
    case Stage::LOOP_7:
    case Stage::LOOP_8: return CheckUseTwoLoops(vexbits);
    case Stage::IF_1:
    case Stage::IF_2:
    case Stage::IF_3: return CheckLoopAndAbtn(vexbits, isButtonAPressed);
    case Stage::IF_4:
    case Stage::IF_5: return CheckLoopAndABbtn(vexbits, isButtonAPressed, isButtonBPressed);
    // From here to JUMP_2 the moves made in the run decide, not the pieces that were laid.
    case Stage::IF_6: return CheckJumpDown(moves);
    case Stage::JUMP_1: return CheckJumpForward(moves);
    case Stage::JUMP_2: return CheckJumpUp(moves);
    case Stage::MIXED_1:
    case Stage::MIXED_9: return CheckRightLeftUpTrindleOneByOne(vexbits, vexbitsA, vexbitsB);
    case Stage::MIXED_2: return CheckRightUpTrindleOneByOne(vexbits, vexbitsA, vexbitsB);
    case Stage::MIXED_3: return CheckUseOnlyOneBtn(isMainProgramWorking, isButtonAPressed, isButtonBPressed);
    case Stage::MIXED_4: return CheckUseOnlyTwoBtn(isMainProgramWorking, isButtonAPressed, isButtonBPressed);
    // No condition beyond the call itself: the star is given whatever the programs, moves and
    // buttons were.
    case Stage::MIXED_5: return true;
    case Stage::MIXED_6: return CheckRightUpDownTrindleOneByOne(vexbits, vexbitsA, vexbitsB);
    case Stage::MIXED_7: return CheckRightLeftDownTrindleOneByOne(vexbits, vexbitsA, vexbitsB);
    case Stage::MIXED_8:
    case Stage::MIXED_10:
    case Stage::MIXED_11:
    case Stage::MIXED_13: return CheckUseOnlyOneLoop(vexbits, vexbitsA, vexbitsB);
    case Stage::MIXED_12:
    case Stage::MIXED_14: return CheckRightLeftUpDownTrindleOneByOne(vexbits, vexbitsA, vexbitsB);
    case Stage::MIXED_15: return CheckUseOnlyTwoLoops(vexbits, vexbitsA, vexbitsB);
    // Any stage value without a case above gives no star.
    default: return false;
  }
}
