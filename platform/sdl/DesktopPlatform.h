#pragma once
#include <functional>
#include <string>

#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlInputMapper.h"
#include "platform/sdl/SoftwareRenderer.h"

struct SDL_Window;

// The game's body on the desktop: an SDL2 window (resizable; the engine's screen follows its size), the scene drawn
// into it by the software renderer, sound through SDL2_mixer and the mouse and keyboard as the engine's input.
// Works with any SDL video driver, the dummy one included; the frame loop that calls it belongs to the program.
class DesktopPlatform {
 public:
  // The window's size unless told otherwise.
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  DesktopPlatform() = default;
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // Opens the window and the sound device, sets the screen to the window's size and plugs the sound output into the
  // engine's audio system. False, with an error line, when no window opens; no sound device only costs the sound.
  bool Open(int width = kDefaultWidth, int height = kDefaultHeight, const std::string& title = "vexbit");
  // Unplugs the sound output and closes the device and the window.
  void Close();
  // True while the window is open.
  bool isOpen() const { return window_ != nullptr; }
  // True when SDL fell back to a video driver that shows nothing although none was asked for, as it does on a
  // machine without a display; a driver named in SDL_VIDEODRIVER (the tests' dummy one) is taken as wanted.
  static bool FellBackToNoDisplay();
  // The name of the video driver SDL chose, or "none".
  static std::string VideoDriverName();

  // Takes every waiting window, mouse and keyboard event into the engine's input and application events; false once
  // the application has been asked to quit.
  bool PumpEvents();
  // Draws the scene and shows it in the window.
  void Draw();
  // Draws the scene and writes it as a PNG file.
  bool RenderToPng(const std::string& path) { return renderer_.RenderToPng(path); }

  // Receives the keyboard's edits of the simulated table.
  void SetTableHandler(std::function<void(const TableEdit&)> handler) { input_.SetTableHandler(std::move(handler)); }

  // The parts, for screenshots, tests and the program's wiring.
  SoftwareRenderer& renderer() { return renderer_; }
  SdlAudioOutput& audio() { return audio_; }
  SdlInputMapper& input() { return input_; }
  // The window, null while closed.
  SDL_Window* window() const { return window_; }

 private:
  void Present();

  SDL_Window* window_ = nullptr;
  bool ownsVideo_ = false;
  SoftwareRenderer renderer_;
  SdlAudioOutput audio_;
  SdlInputMapper input_;
};
