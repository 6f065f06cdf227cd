/*
 * Ties an SDL window, the software renderer, the sound output and the input mapper into one object
 * with an open and close life cycle. Opening brings up video, the window, the screen size and then
 * sound; closing unplugs the sound first and lets go of video last. Between the two, the frame
 * loop pumps events into the input mapper and draws, which renders the scene into memory and
 * copies that picture to the window.
 */
#include "platform/sdl/DesktopPlatform.h"

#include <SDL.h>

#include <string_view>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/media/AudioSystem.h"

DesktopPlatform::~DesktopPlatform() { Close(); }

bool DesktopPlatform::Open(int width, int height, const std::string& title) {
  if (window_) return true;
  if (width < 1 || height < 1) {
    LogError("Window: a size of " + std::to_string(width) + " x " + std::to_string(height) + " cannot be opened");
    return false;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError(std::string("Window: SDL video did not start (") + SDL_GetError() + ")");
      return false;
    }
    // Remembers that video was started here, so closing does not shut it down under other code
    // that had started it earlier.
    ownsVideo_ = true;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window_) {
    LogError(std::string("Window: cannot open a window (") + SDL_GetError() + ")");
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
    return false;
  }
  int w = width, h = height;
  // The window system may grant another size than the one asked for, so input and screen take the
  // real one.
  SDL_GetWindowSize(window_, &w, &h);
  input_.SetWindowSize(w, h);
  Screen::SetResolution(w, h);
  Screen::ApplyPending();
  if (audio_.Open()) AudioSystem::SetOutput(&audio_);
  return true;
}

void DesktopPlatform::Close() {
  // Unplugged before the device closes, and only if this output is still the current one, so
  // another output set since then stays in place. Close can be called again, as the destructor
  // does after an explicit call.
  if (&AudioSystem::output() == &audio_) AudioSystem::SetOutput(nullptr);
  audio_.Close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

bool DesktopPlatform::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) input_.Handle(e);
  return !Application::quitRequested();
}

void DesktopPlatform::Draw() {
  renderer_.Render();
  Present();
}

void DesktopPlatform::Present() {
  if (!window_) return;
  // Fetched anew for each frame, because SDL invalidates the window surface when the window is
  // resized.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  const RgbaSurface& s = renderer_.surface();
  // Wraps the renderer's pixels without copying them; freeing this surface leaves them untouched.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(s.pixels().data()), s.width(),
                                                            s.height(), 32, s.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!picture) return;
  // The picture is opaque; copying skips the blending.
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  // The window may already have its new size while the screen follows from the next frame.
  if (picture->w == target->w && picture->h == target->h) {
    SDL_BlitSurface(picture, nullptr, target, nullptr);
  } else {
    SDL_BlitScaled(picture, nullptr, target, nullptr);
  }
  SDL_FreeSurface(picture);
  SDL_UpdateWindowSurface(window_);
}

bool DesktopPlatform::FellBackToNoDisplay() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (!current) return true;
  const std::string_view driver(current);
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // A substring search, so a list such as "x11,dummy" counts as having asked for dummy.
  return !asked || std::string_view(asked).find(driver) == std::string_view::npos;
}

std::string DesktopPlatform::VideoDriverName() {
  const char* current = SDL_GetCurrentVideoDriver();
  return current ? current : "none";
}
