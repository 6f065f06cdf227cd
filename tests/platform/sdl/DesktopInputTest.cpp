/*
 * Checks how the desktop window turns SDL events into engine input, table edits and application
 * events, and that it draws the scene. Tests push made-up events onto SDL's own queue. PumpEvents
 * translates them, and Input::BeginFrame then makes the queued input visible, so both steps are
 * needed before touches or keys can be read. Table edits and application events skip the second
 * step and are ready right after the pump.
 */
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "platform/sdl/DesktopPlatform.h"

namespace {

class DesktopInputTest : public SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    ASSERT_TRUE(platform_.Open()) << "the dummy video driver always opens a window";
    platform_.SetTableHandler([this](const TableEdit& e) { edits_.push_back(e); });
    // Whatever the driver reports about the new window is not part of the case.
    platform_.PumpEvents();
    // Takes and discards the events of the opening window, so that each test sees only what it
    // pushes itself.
    std::vector<Application::LifecycleEvent> drop;
    Application::TakeEvents(drop);
    Input::BeginFrame();
    LogSink::Clear();
  }
  void TearDown() override {
    platform_.Close();
    SdlFixture::TearDown();
  }

  static void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    // SDL_Event is a union, so motion and button events must fill their own member. Zeroing it
    // first keeps the fields that are not set here from holding rubbish.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  static void PushKey(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    // SDL marks the key presses made by holding a key with a non-zero repeat, and the tests use
    // this to imitate a held key.
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  static void PushWindow(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
  }
  // Pumps the pushed events into the engine and takes the next input frame.
  void Frame() {
    // The order matters: pumping after BeginFrame would leave the new input waiting for the next
    // frame.
    platform_.PumpEvents();
    Input::BeginFrame();
  }
  static std::vector<Application::LifecycleEvent> Lifecycle() {
    std::vector<Application::LifecycleEvent> out;
    // Takes the events out as well as returning them, so that a later case does not see those of
    // an earlier one.
    Application::TakeEvents(out);
    return out;
  }

  DesktopPlatform platform_;
  std::vector<TableEdit> edits_;
};

TEST_F(DesktopInputTest, MouseButtonZeroIsTouchZero) {
  // The window has 720 rows counted from 0 at the top, so row 620 becomes 720 - 1 - 620 = 99 from
  // the bottom.
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 620);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Window rows run down from the top, the screen's up from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 99));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  PushMouse(SDL_MOUSEMOTION, 300, 400);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 319));
  EXPECT_TRUE(Input::GetMouseButton(0));

  PushMouse(SDL_MOUSEBUTTONUP, 310, 400);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // Moving with no button held moves only the mouse, quietly.
  PushMouse(SDL_MOUSEMOTION, 50, 719);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(50, 0));
  // The other buttons are not the touch.
  PushMouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONUP, 50, 50, SDL_BUTTON_RIGHT);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(LogSink::Lines().empty()) << LogSink::Lines().front().text;
}

TEST_F(DesktopInputTest, APressAfterALostReleaseIsStillAPress) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Frame();
  // The release happened outside the window and never arrived.
  PushMouse(SDL_MOUSEBUTTONDOWN, 200, 200);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The second press first ends the old touch and begins the new one a frame later, so that game
  // code sees a complete release before the next press.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 519));
  EXPECT_FALSE(LogSink::Contains("already")) << "no press is refused";
}

TEST_F(DesktopInputTest, EscapeIsTheBackKeyAndRepeatsAreDropped) {
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // A repeat must not count as a new press, yet the key still reads as held until its release
  // arrives.
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  PushKey(SDL_KEYUP, SDLK_ESCAPE);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(LogSink::Lines().empty());
}

TEST_F(DesktopInputTest, KeysLayAndTakeSticksOnTheTable) {
  struct Case {
    SDL_Keycode sym;
    TableEdit edit;
  };
  const Case cases[] = {
      {SDLK_UP, {TableEdit::Kind::Add, 'U'}},          {SDLK_DOWN, {TableEdit::Kind::Add, 'D'}},
      {SDLK_LEFT, {TableEdit::Kind::Add, 'L'}},        {SDLK_RIGHT, {TableEdit::Kind::Add, 'R'}},
      {SDLK_LEFTBRACKET, {TableEdit::Kind::Add, '['}}, {SDLK_RIGHTBRACKET, {TableEdit::Kind::Add, ']'}},
      {SDLK_BACKSPACE, {TableEdit::Kind::RemoveLast}}, {SDLK_DELETE, {TableEdit::Kind::Clear}},
  };
  std::vector<TableEdit> expected;
  for (const Case& c : cases) {
    PushKey(SDL_KEYDOWN, c.sym);
    // Holding the key repeats it; the table takes one stick a press.
    PushKey(SDL_KEYDOWN, c.sym, 1);
    PushKey(SDL_KEYUP, c.sym);
    expected.push_back(c.edit);
  }
  // A letter key has no edit of its own, so it adds nothing to the expected list.
  PushKey(SDL_KEYDOWN, SDLK_a);
  PushKey(SDL_KEYUP, SDLK_a);
  // Only pumped, without taking an input frame: the edits arrive at once through the handler,
  // while the key events stay queued in the engine.
  platform_.PumpEvents();
  EXPECT_EQ(edits_, expected);

  // The arrows also reach the engine as keys.
  while (Input::pendingEventCount() > 0) Input::BeginFrame();
  // The queue was emptied just before, so the key press seen below can only come from this event.
  PushKey(SDL_KEYDOWN, SDLK_LEFT);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
}

TEST_F(DesktopInputTest, WindowEventsBecomeApplicationEvents) {
  using E = Application::LifecycleEvent;
  auto same = [](const std::vector<E>& a, const std::vector<E>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].isPause != b[i].isPause || a[i].value != b[i].value) return false;
    return true;
  };
  struct Case {
    const char* what;
    std::vector<Uint8> events;
    // The first value tells a pause event from a focus event and the second is its new state:
    // {true, true} is paused, {true, false} is resumed, {false, false} has lost focus.
    std::vector<E> expected;
  };
  // The platform remembers whether it is minimised. A second minimise adds no second pause, and
  // restoring or maximising resumes only after a minimise, so a window that is simply maximised
  // sends nothing.
  const std::vector<Case> cases = {
      {"minimise and restore", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {{true, true}, {true, false}}},
      {"restored into a maximised window", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
       {{true, true}, {true, false}}},
      {"restore without a minimise", {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED}, {}},
      {"minimised twice", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       {{true, true}, {true, false}}},
      {"focus", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {{false, false}, {false, true}}},
  };
  for (const Case& c : cases) {
    for (Uint8 ev : c.events) PushWindow(ev);
    platform_.PumpEvents();
    std::vector<E> got = Lifecycle();
    EXPECT_TRUE(same(got, c.expected)) << c.what << ": " << got.size() << " events";
  }
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(DesktopInputTest, ClosingTheWindowQuits) {
  for (bool viaQuitEvent : {false, true}) {
    // Clears the quit request of the round before, so that the second way of closing has to set it
    // by itself.
    Application::Reset();
    if (viaQuitEvent) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    } else {
      PushWindow(SDL_WINDOWEVENT_CLOSE);
    }
    // PumpEvents returning false tells the caller's loop to stop, alongside the request recorded
    // in Application.
    EXPECT_FALSE(platform_.PumpEvents());
    EXPECT_TRUE(Application::quitRequested());
  }
}

TEST_F(DesktopInputTest, ScreenFollowsTheWindowSize) {
  PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080);
  platform_.PumpEvents();
  Input::BeginFrame();
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  // The top row now maps to 1080 - 1 - 0 = 1079, which shows that the flip uses the new height and
  // not the one the window opened with.
  PushMouse(SDL_MOUSEBUTTONDOWN, 1919, 0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1919, 1079));

  // A size of nothing is not a screen.
  PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
  Frame();
  EXPECT_EQ(Screen::width(), 1920);
}

TEST_F(DesktopInputTest, DrawShowsTheSceneInTheWindow) {
  RectTransform* ui = RootCanvas("UI");
  // The panel is larger than the window, so the pixel read from the middle is covered whatever the
  // exact scaling.
  Panel("Red", ui, {0, 0}, {2560, 1440}, Color(1, 0, 0));
  platform_.Draw();
  SDL_Surface* s = SDL_GetWindowSurface(platform_.window());
  ASSERT_NE(s, nullptr);
  // SDL requires some surfaces to be locked before their pixels are read directly.
  SDL_LockSurface(s);
  // Starts at zero because a pixel may take fewer than four bytes, and the copy fills only as many
  // as the format has. The address steps 360 rows by pitch, which may include padding, and then
  // 640 pixels across.
  Uint32 px = 0;
  std::memcpy(&px, static_cast<Uint8*>(s->pixels) + 360 * s->pitch + 640 * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  Uint8 r, g, b;
  // The channel order depends on the window's format, so SDL splits the pixel into its colours.
  SDL_GetRGB(px, s->format, &r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);

  // A window resized ahead of the screen still gets the whole picture.
  SDL_SetWindowSize(platform_.window(), 640, 360);
  // No events are pumped after the resize, so this draws while the engine still has the old screen
  // size.
  platform_.Draw();
}

}  // namespace
