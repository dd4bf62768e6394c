#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/AdOverlay.h"
#include "engine/app/HeadlessApp.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/services/AdOverlayView.h"

using namespace voxelle;

TEST(AdOverlayView, CoversTheGameWhileAVideoPlaysWithCountdownSkipAndClose) {
  HeadlessApp app;
  AdOverlay primary, fallback;
  AdOverlayView* view = AdOverlayView::Install(app.scene(), {&primary, &fallback});
  app.Step();
  EXPECT_FALSE(view->screen->activeSelf());

  std::optional<AdOutcome> ended;
  fallback.autoPressDelay = 1000;  // a viewer who presses nothing by themselves
  fallback.Begin(3.f, AdOutcome::Finished, [&](AdOutcome o) { ended = o; });
  app.Step();
  EXPECT_TRUE(view->screen->activeSelf());
  EXPECT_EQ(view->countdown->text, "Reward in 3 s");
  EXPECT_TRUE(view->skip->gameObject().activeSelf());
  EXPECT_FALSE(view->close->gameObject().activeSelf());
  for (int i = 0; i < 240 && fallback.playing(); ++i) {
    fallback.Tick(1.f / 60);
    app.Step();
  }
  EXPECT_FALSE(view->skip->gameObject().activeSelf());
  EXPECT_TRUE(view->close->gameObject().activeSelf());
  view->close->onClick();
  EXPECT_EQ(ended, AdOutcome::Finished);
  app.Step();
  EXPECT_FALSE(view->screen->activeSelf());

  primary.autoPressDelay = 1000;
  primary.Begin(3.f, AdOutcome::Finished, [&](AdOutcome o) { ended = o; });
  app.Step();
  view->skip->onClick();
  EXPECT_EQ(ended, AdOutcome::Skipped);
}
