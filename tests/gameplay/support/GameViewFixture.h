#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gameview/GameView3D.h"
#include "core/audio/AudioManager.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/GameReset.h"
#include "engine/loop/GameClock.h"
#include "engine/scene/GameObject.h"
#include "gameplay/StageEditor.h"
#include "gameplay/ZubController.h"
#include "support/HeadlessEngine.h"

// The part every game view fixture shares: the headless engine, a clean sound manager around each test, the scene
// load, programs written as letters and maps given as text.
class GameViewFixture : public ::testing::Test {
 protected:
  using Stage = GameViewUtil::Stage;
  using State = GameViewUtil::GameState;
  using Star = GameViewUtil::ZubzubStarAction;
  using Vexbits = std::vector<GameViewUtil::Vexbit>;

  void SetUp() override { GameReset::ResetAll(); }
  void TearDown() override { GameReset::ResetAll(); }

  // Builds the whole 3D game view as the current scene.
  void LoadGameView() {
    engine_.LoadScene([this] { view = BuildGameView3D(nullptr); });
  }

  // Sets a stage up the way the fixture's tests expect it.
  virtual void SetStage(Stage stage) = 0;

  // Builds a map given as text in place of SEQUENCE_1's.
  void SetMap(const std::string& text) {
    // The editor keeps a view of the text, so the fixture owns it for the whole test.
    mapText_ = text;
    editor->stageToJsonDic[Stage::SEQUENCE_1] = mapText_;
    SetStage(Stage::SEQUENCE_1);
  }

  // A program from its letters; a bad letter fails the test.
  static Vexbits P(const char* letters) {
    auto program = VexbitLetters::Read(letters);
    EXPECT_TRUE(program.has_value()) << letters;
    return program.value_or(Vexbits{});
  }

  // Game time in seconds since the engine started.
  float Now() const { return static_cast<float>(TicksToSeconds(GameClock::Instance().scaledTicks)); }

  HeadlessEngine engine_;
  GameObject* view = nullptr;
  Game::StageEditor* editor = nullptr;
  Game::ZubController* zub = nullptr;

 private:
  std::string mapText_;
};

// A map text from rows written as in the level sheets: one token per cell, the kind's letter (N ground, R river,
// G goal, P pipe, S stone, T tree, J jump, - empty, E the entry with the given code) and the altitude.
inline std::string MapText(const std::vector<std::string>& rows, const std::string& entry = "entry1") {
  std::string out = "[";
  for (size_t r = 0; r < rows.size(); ++r) {
    out += r ? ",[" : "[";
    size_t at = 0;
    bool first = true;
    const std::string& row = rows[r];
    while (at < row.size()) {
      size_t end = row.find(' ', at);
      if (end == std::string::npos) end = row.size();
      const std::string token = row.substr(at, end - at);
      at = end + 1;
      if (token.empty()) continue;
      std::string code;
      switch (token[0]) {
        case 'N': code = "normal"; break;
        case 'R': code = "river_"; break;
        case 'G': code = "goal__"; break;
        case 'P': code = "pipe1_"; break;
        case 'S': code = "stone_"; break;
        case 'T': code = "tree__"; break;
        case 'J': code = "jump__"; break;
        case 'E': code = entry; break;
        default: code = "empty_"; break;
      }
      out += std::string(first ? "" : ",") + "{\"t\":\"" + code + "\",\"a\":" + token.substr(1) + "}";
      first = false;
    }
    out += "]";
  }
  return out + "]";
}
