#pragma once

class MainGameView;

// The base of the stage scripts that guide a child through a stage or let it practise one: made by the game screen
// for the current stage, started when play begins, restarted at its ending after a retry and reset whenever the
// stage is set up or left.
class TutorialBase {
 public:
  // A script for the game screen's current stage.
  explicit TutorialBase(MainGameView* mainGameView);
  virtual ~TutorialBase() = default;
  TutorialBase(const TutorialBase&) = delete;
  TutorialBase& operator=(const TutorialBase&) = delete;

  // Starts the script from its first step; the base marks a tutorial as running.
  virtual void StartTutorialSequence();
  // Runs only the script's ending steps again; the base forgets the character's counted steps.
  virtual void RestartEndOfTutorial();
  // Stops the script and puts back what it changed on the screen.
  void Reset();

  // The game screen that made the script.
  MainGameView* mainGameView = nullptr;
  // Decisions taken since the script started.
  int decisionCount = 0;
  // The character's main-program steps beyond the first, counted by the button steps.
  int currentZubSequence = 0;
  // Seconds before a finished script's stage-complete window; kept for the scripts.
  float completeDelay = 3;
};
