/*
 * Turns a stage into the script object that guides a child through it or lets it practise. The
 * switch builds a single TutorialBase subclass from one of the included script headers, hands the
 * view on to its constructor and gives the object to the caller, who owns it. The script is
 * started separately, through StartTutorialSequence.
 */
#include "tutorials/TutorialScripts.h"

#include "tutorials/IfJumpMixedScripts.h"
#include "tutorials/LoopScripts.h"
#include "tutorials/SequenceScripts.h"

// The subclass pointer converts to one of the base type; as the base destructor is virtual,
// destroying the result runs the subclass's destructor too.
std::unique_ptr<TutorialBase> MakeTutorialScript(MainGameView* view, GameViewUtil::Stage stage) {
  using Stage = GameViewUtil::Stage;
  switch (stage) {
    case Stage::SEQUENCE_1: return std::make_unique<Sequence1Tutorial>(view);
    case Stage::SEQUENCE_2: return std::make_unique<Sequence2Tutorial>(view);
    case Stage::SEQUENCE_3: return std::make_unique<Sequence3Practice>(view);
    case Stage::SEQUENCE_4: return std::make_unique<Sequence4Tutorial>(view);
    case Stage::SEQUENCE_5: return std::make_unique<Sequence5Practice>(view);
    case Stage::SEQUENCE_6: return std::make_unique<Sequence6Tutorial>(view);
    case Stage::SEQUENCE_7: return std::make_unique<Sequence7Practice>(view);
    case Stage::SEQUENCE_8: return std::make_unique<Sequence8Practice>(view);
    case Stage::LOOP_1: return std::make_unique<Loop1Tutorial>(view);
    case Stage::LOOP_2: return std::make_unique<Loop2Practice>(view);
    case Stage::LOOP_3: return std::make_unique<Loop3Tutorial>(view);
    case Stage::LOOP_4: return std::make_unique<Loop4Practice>(view);
    case Stage::LOOP_5: return std::make_unique<Loop5Tutorial>(view);
    case Stage::LOOP_6: return std::make_unique<Loop6Practice>(view);
    case Stage::LOOP_7: return std::make_unique<Loop7Tutorial>(view);
    case Stage::LOOP_8: return std::make_unique<Loop8Practice>(view);
    case Stage::IF_1: return std::make_unique<If1Tutorial>(view);
    case Stage::IF_2: return std::make_unique<If2Practice>(view);
    case Stage::IF_3: return std::make_unique<If3Practice>(view);
    case Stage::IF_4: return std::make_unique<If4Tutorial>(view);
    case Stage::IF_5: return std::make_unique<If5Practice>(view);
    case Stage::IF_6: return std::make_unique<If6Practice>(view);
    case Stage::JUMP_1: return std::make_unique<Jump1Tutorial>(view);
    case Stage::JUMP_2: return std::make_unique<Jump2Tutorial>(view);
    case Stage::MIXED_1: return std::make_unique<Mixed1Practice>(view);
    // Null is a normal result, for a stage without a case above, so callers test it before use. A
    // newly added stage also lands here until it gets its own case.
    default: return nullptr;
  }
}
