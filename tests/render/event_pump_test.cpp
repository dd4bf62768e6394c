#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/platform/sdl/DisplayDensity.h"
#include "engine/platform/sdl/WindowApp.h"

using namespace voxelle;

namespace {

struct PauseLog : Behaviour {
  VOXELLE_COMPONENT(PauseLog)
 public:
  std::vector<bool>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused); }
};

std::unique_ptr<WindowApp> SmallApp() {
  WindowOptions o;
  o.size = {100, 200};
  o.hidden = true;
  o.runtime = HeadlessApp::DefaultOptions();
  return std::make_unique<WindowApp>(o);
}

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

}  // namespace

TEST(EventPump, TheMouseIsFingerZeroWithYFromTheBottom) {
  auto app = SmallApp();
  ASSERT_TRUE(app->ok()) << app->error();
  std::vector<PointerEvent> seen;
  app->onPointer = [&](const PointerEvent& p) { seen.push_back(p); };
  Push(Mouse(SDL_MOUSEMOTION, 5, 5));  // not pressed: no pointer
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Push(Mouse(SDL_MOUSEMOTION, 30, 50));
  Push(Mouse(SDL_MOUSEBUTTONUP, 30, 60));
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 3;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.25f;
  Push(touch);
  ASSERT_TRUE(app->Step());
  ASSERT_EQ(seen.size(), 4u);
  const PointerEvent expected[] = {{PointerEvent::Phase::Began, 0, 10, 180},
                                   {PointerEvent::Phase::Moved, 0, 30, 150},
                                   {PointerEvent::Phase::Ended, 0, 30, 140},
                                   {PointerEvent::Phase::Began, 3, 50, 150}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
    EXPECT_EQ(seen[i].finger, expected[i].finger) << i;
    EXPECT_FLOAT_EQ(seen[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(seen[i].y, expected[i].y) << i;
  }
}

TEST(EventPump, FocusLossPausesAndClosingPausesThenQuits) {
  auto app = SmallApp();
  ASSERT_TRUE(app->ok()) << app->error();
  std::vector<bool> log;
  app->scene().CreateObject("log")->AddComponent<PauseLog>()->log = &log;
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused: told once
  ASSERT_TRUE(app->Step());
  Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(app->Step());
  EXPECT_EQ(log, (std::vector<bool>{true, false}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(app->Step()) << "the window closed";
  EXPECT_EQ(log, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(app->Step());
}

TEST(EventPump, ScreenFollowsTheDrawableSizeWithASaneDensity) {
  auto app = SmallApp();
  ASSERT_TRUE(app->ok()) << app->error();
  app->Step();
  EXPECT_EQ(app->runtime().screen().width, 100);
  EXPECT_EQ(app->runtime().screen().height, 200);
  EXPECT_GT(app->runtime().screen().dpi, 0.f);
}

TEST(DisplayDensity, FallsBackWhenTheDisplayReportsNothingUsable) {
  const struct {
    bool reported;
    float dpi;
    float expected;
  } cases[] = {{false, 300.f, 160.f}, {true, 0.f, 160.f}, {true, -5.f, 160.f}, {true, NAN, 160.f},
               {true, 96.f, 96.f},    {true, 401.f, 401.f}};
  for (auto c : cases) EXPECT_FLOAT_EQ(DisplayDensity::Choose(c.reported, c.dpi), c.expected) << c.dpi;
}
