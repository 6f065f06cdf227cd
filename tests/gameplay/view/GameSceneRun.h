#pragma once
#include "GameViewRun.h"
#include "content/GameScene.h"

// The whole scene, so that the overlays, the root canvas and the tutorial layer are there, with the game view shown
// and its stage set up as the game screen does.
class GameSceneRun : public GameViewRun {
 protected:
  void SetUp() override {
    GameViewFixture::SetUp();
    engine_.LoadScene([] { BuildScene(); });
    view = GameObject::Find("Views/3D/_GameView");
    TakeGameView();
    // Start-up hides the game view until the game screen shows it.
    view->SetActive(true);
  }
};
