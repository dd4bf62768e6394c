#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/DisplayDensity.h"
#include "engine/platform/sdl/SdlKeyMap.h"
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

TEST(EventPump, MouseTouchesAndKeysReachTheInputLayerWithYFromTheBottom) {
  auto app = SmallApp();
  ASSERT_TRUE(app->ok()) << app->error();
  const Input& in = app->runtime().input();
  std::vector<InputEvent> seen;
  app->onInput = [&](const InputEvent& e) { seen.push_back(e); };

  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  ASSERT_TRUE(app->Step());
  EXPECT_TRUE(in.pointerPressed()) << "the mouse stands in for a finger";
  EXPECT_EQ(in.pointerPosition(), Vec2(10, 180));
  Push(Mouse(SDL_MOUSEMOTION, 30, 50));
  ASSERT_TRUE(app->Step());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(20, -30));
  Push(Mouse(SDL_MOUSEBUTTONUP, 30, 60));
  ASSERT_TRUE(app->Step());
  EXPECT_TRUE(in.pointerReleased());

  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 3;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.25f;
  Push(touch);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  Push(key);
  ASSERT_TRUE(app->Step());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).position, Vec2(50, 150));
  EXPECT_TRUE(in.GetKeyDown(Key::Space));

  // Mouse events SDL makes up from touches are not counted twice.
  SDL_Event fake = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  fake.button.which = SDL_TOUCH_MOUSEID;
  seen.clear();
  Push(fake);
  ASSERT_TRUE(app->Step());
  EXPECT_TRUE(seen.empty());
}

TEST(SdlKeyMap, MapsRangesAndNamedKeys) {
  const std::pair<int, Key> cases[] = {{SDLK_a, Key::A},         {SDLK_z, Key::Z},          {SDLK_0, Key::Alpha0},
                                       {SDLK_9, Key::Alpha9},    {SDLK_F12, Key::F12},      {SDLK_ESCAPE, Key::Escape},
                                       {SDLK_LEFT, Key::LeftArrow}, {SDLK_CAPSLOCK, Key::Unknown}};
  for (auto [sdl, key] : cases) EXPECT_EQ(SdlKeyMap::FromSdl(sdl), key) << sdl;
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
