// The one reset of the game: every registered reset runs once per call, whatever order the registrations came in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capture/bridge/VexbitPluginBase.h"
#include "capture/program/CommandParser.h"
#include "capture/program/VexbitModel.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/DelayAction.h"
#include "core/flow/GAManager.h"
#include "core/flow/GameReset.h"
#include "core/flow/StateManager.h"
#include "core/overlays/Effect.h"
#include "core/overlays/TempRootGuard.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/InputManager.h"
#include "core/userdata/PersistentData.h"
#include "core/userdata/TutorialModel.h"
#include "core/userdata/UserModel.h"

namespace {

// A function-local static is built on first use, so the list exists whenever a registered reset
// first runs, whatever the order of static initialisation.
std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}

// Registered as the game's singletons register theirs, from namespace-scope constants.
const bool kSecond = GameReset::Register("test.second", [] { Ran().push_back("second"); });
// Registered after "test.second" although its name sorts before it, so running in registration
// order would give a different result from running in name order.
const bool kFirst = GameReset::Register("test.first", [] { Ran().push_back("first"); });
// Constants in one source file are initialised from top to bottom, so "test.first" is already
// taken when this line runs.
const bool kImpostor = GameReset::Register("test.first", [] { Ran().push_back("impostor"); });

// Calls the reset twice to show that registrations stay in place after a run. The impostor must be
// missing from the record as well as refused, since its entry would reveal a replaced function.
TEST(GameReset, EveryRegisteredResetRunsOncePerCallInNameOrderAndANameIsTakenOnce) {
  EXPECT_TRUE(kFirst);
  EXPECT_TRUE(kSecond);
  EXPECT_FALSE(kImpostor) << "a second reset under a taken name is refused";

  // Another test in the same program may have run the resets already and left entries here.
  Ran().clear();
  GameReset::ResetAll();
  GameReset::ResetAll();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"first", "second", "first", "second"}));

  const std::vector<std::string> names = GameReset::Names();
  // The list also holds the resets of the game's own classes, so the test checks its order and one
  // name rather than the whole content.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "test.first"), 1);
}

TEST(GameReset, UsingASingletonOrFacadeLinksItsReset) {
  // Each reset is registered from the object file that defines the state, so whatever reaches the state, as these
  // addresses do, brings its reset into the program.
  struct Use {
    // The name the reset is registered under. It can differ from the class whose address is taken:
    // "DetectorControl" is reached through VexbitPluginBase.
    const char* name;
    const void* state;
  };
  // Variables convert to const void* on their own, whereas function addresses need the cast. A new
  // reset needs a row here to be covered by this test.
  const std::vector<Use> uses = {
      {"ApplicationGlobal", &ApplicationGlobal::IsDebug},
      {"CommandParser", &CommandParser::tabState},
      {"DelayAction", &DelayAction::container},
      {"DetectorControl", reinterpret_cast<const void*>(&VexbitPluginBase::SortByCentreX)},
      {"Effect", reinterpret_cast<const void*>(&Effect::instance)},
      {"GAManager", &GAManager::ga},
      {"Game.AudioManager", reinterpret_cast<const void*>(&Game::AudioManager::Instance)},
      {"InputManager", &InputManager::staticTouchId},
      {"PersistentData", reinterpret_cast<const void*>(&PersistentData::instance)},
      {"SoundManager", reinterpret_cast<const void*>(&SoundManager::Instance)},
      {"StateManager", reinterpret_cast<const void*>(&StateManager::Instance)},
      {"TempRootGuard", reinterpret_cast<const void*>(&TempRootGuard::Instance)},
      {"TutorialModel", reinterpret_cast<const void*>(&TutorialModel::Instance)},
      {"UserModel", reinterpret_cast<const void*>(&UserModel::sound)},
      {"VexbitModel", reinterpret_cast<const void*>(&VexbitModel::Instance)},
      {"ViewUtils", &ViewUtils::changedObjects},
  };
  const std::vector<std::string> names = GameReset::Names();
  for (const Use& use : uses) {
    // Reads the address as well as listing it, so the reference that brings in the object file is
    // really used.
    ASSERT_NE(use.state, nullptr);
    EXPECT_THAT(names, ::testing::Contains(use.name));
  }
}

}  // namespace
