/*
 * Translates SDL events into calls on Input, Application and Screen, plus table edits passed to a
 * callback. Handle sorts events by type and gives keys and window events to their own helpers; its
 * result says whether the event was used. The held_ flag pairs presses with releases and picks
 * which pointer a move belongs to, while minimised_ pairs pauses with resumes. Mouse points go
 * through ToScreen, which needs a current window size.
 */
#include "platform/sdl/SdlInputMapper.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/loop/Application.h"

namespace {
KeyCode EngineKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

// Fills edit and returns true only for a table key; otherwise edit is left as it was. The arrows
// and Backspace are also in EngineKey, so one press of them reaches both the engine and the table.
bool TableEditOf(SDL_Keycode sym, TableEdit& edit) {
  switch (sym) {
    case SDLK_UP: edit = {TableEdit::Kind::Add, 'U'}; return true;
    case SDLK_DOWN: edit = {TableEdit::Kind::Add, 'D'}; return true;
    case SDLK_LEFT: edit = {TableEdit::Kind::Add, 'L'}; return true;
    case SDLK_RIGHT: edit = {TableEdit::Kind::Add, 'R'}; return true;
    case SDLK_LEFTBRACKET: edit = {TableEdit::Kind::Add, '['}; return true;
    case SDLK_RIGHTBRACKET: edit = {TableEdit::Kind::Add, ']'}; return true;
    case SDLK_BACKSPACE: edit = {TableEdit::Kind::RemoveLast, 0}; return true;
    case SDLK_DELETE: edit = {TableEdit::Kind::Clear, 0}; return true;
    default: return false;
  }
}
}  // namespace

void SdlInputMapper::SetWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
}

void SdlInputMapper::ToScreen(int x, int y, float& sx, float& sy) const {
  float sw = static_cast<float>(Screen::width());
  float sh = static_cast<float>(Screen::height());
  // Until SetWindowSize has been given a positive size, the screen's own size stands in, so the
  // scale is 1 and the initial zero is not divided by.
  float ww = windowWidth_ > 0 ? static_cast<float>(windowWidth_) : sw;
  float wh = windowHeight_ > 0 ? static_cast<float>(windowHeight_) : sh;
  // Window rows run down from the top; the screen's run up from the bottom.
  sx = static_cast<float>(x) * sw / ww;
  // The -1 maps the last row to 0: with a 600-row window and a 1200-high screen, y = 599 gives 0
  // and y = 0 gives 599 * 1200 / 600 = 1198.
  sy = (wh - 1 - static_cast<float>(y)) * sh / wh;
}

bool SdlInputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      float x, y;
      ToScreen(e.button.x, e.button.y, x, y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A release lost outside the window must not swallow the next press.
        if (held_) Input::QueuePointerUp(0, Vector2(x, y));
        held_ = true;
        Input::QueuePointerDown(0, Vector2(x, y));
      } else {
        // A release without a recorded press, such as one that began outside the window, is not
        // passed on, so pointer-up calls never outnumber pointer-down calls.
        if (!held_) return false;
        held_ = false;
        Input::QueuePointerUp(0, Vector2(x, y));
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      float x, y;
      ToScreen(e.motion.x, e.motion.y, x, y);
      // Touch 0 exists only while the button is held; otherwise only the mouse moves.
      Input::QueuePointerMove(held_ ? 0 : Input::kMouse, Vector2(x, y));
      return true;
    }
    case SDL_KEYDOWN:
      return HandleKey(e.key, true);
    case SDL_KEYUP:
      return HandleKey(e.key, false);
    case SDL_WINDOWEVENT:
      return HandleWindow(e.window);
    case SDL_QUIT:
      Application::Quit();
      return true;
    default:
      return false;
  }
}

bool SdlInputMapper::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  // Held keys repeat; the engine and the table want one press.
  if (key.repeat) return true;
  bool used = false;
  KeyCode code = EngineKey(key.keysym.sym);
  if (code != KeyCode::None) {
    if (down) Input::QueueKeyDown(code);
    else Input::QueueKeyUp(code);
    used = true;
  }
  TableEdit edit;
  if (down && TableEditOf(key.keysym.sym, edit)) {
    // The key counts as used even when no handler is set.
    if (table_) table_(edit);
    used = true;
  }
  return used;
}

bool SdlInputMapper::HandleWindow(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag lets one pause through per minimise, and a restore or maximise of a window that
      // was not minimised resumes nothing.
      if (!minimised_) {
        minimised_ = true;
        Application::SimulatePause(true);
      }
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Restoring a maximised window reports maximised, not restored.
      if (minimised_) {
        minimised_ = false;
        Application::SimulatePause(false);
      }
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::SimulateFocus(true);
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Application::SimulateFocus(false);
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A size with a zero or negative side is ignored, which keeps the last usable size for
      // ToScreen.
      if (w.data1 > 0 && w.data2 > 0) {
        SetWindowSize(w.data1, w.data2);
        Screen::SetResolution(w.data1, w.data2);
      }
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      return true;
    default:
      return false;
  }
}
