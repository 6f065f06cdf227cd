#pragma once
#include <functional>
#include <string>
#include <vector>

// The application as the game sees it: frame rate, play state, quitting, pause and focus events, the
// persistent-data folder and web pages.
class Application {
 public:
  // Frames per second the loop aims at; 30 unless set.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Always true while the game runs.
  static bool isPlaying() { return true; }
  // False unless a test says otherwise.
  static bool isEditor();
  static void SetIsEditor(bool editor);

  // Asks the loop to quit: the current frame completes, OnApplicationQuit reaches the active components, then the
  // scene is torn down.
  static void Quit();
  // True once Quit was called.
  static bool quitRequested();

  // Queues a pause (true) or resume (false) event, delivered at the start of the next frame.
  static void SimulatePause(bool paused);
  // Queues a focus gained (true) or lost (false) event, delivered at the start of the next frame.
  static void SimulateFocus(bool focused);

  // Folder for the game's saved files; by default $XDG_DATA_HOME/vexbit, else ~/.local/share/vexbit. Never created
  // here.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // The default folder from the environment.
  static std::string DefaultPersistentDataPath();

  // Hands a web address to the installed opener; with none installed it is logged and dropped.
  static void OpenURL(const std::string& url);
  // Installs what OpenURL calls (the device module's recorder or launcher).
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // One queued pause or focus event.
  struct LifecycleEvent {
    bool isPause = true;
    bool value = false;
  };
  // Takes the queued pause and focus events, oldest first; called by the frame loop.
  static void TakeEvents(std::vector<LifecycleEvent>& out);

  // Back to the defaults (quit flag, frame rate, editor flag, events, folder, opener).
  static void Reset();
};
