#include <gtest/gtest.h>

#include "support/FakeWebClient.h"

using namespace voxelle;

TEST(FakeWebClient, AnswersFromItsTableOnlyWhenPolled) {
  FakeWebClient web;
  web.ServeBody("https://s.invalid/android/world1", "pkg");
  WebRequest hit = web.Get("https://s.invalid/android/world1");
  WebRequest miss = web.Get("https://s.invalid/android/world9");
  EXPECT_FALSE(hit.isDone());
  web.Hold(true);
  EXPECT_EQ(web.Poll(), 0u);
  EXPECT_FALSE(hit.isDone());
  web.Hold(false);
  EXPECT_EQ(web.Poll(), 2u);
  EXPECT_TRUE(hit.response().ok);
  EXPECT_EQ(hit.response().body, "pkg");
  EXPECT_EQ(miss.response().status, 404);
  EXPECT_FALSE(miss.response().ok);

  EXPECT_TRUE(web.Head("https://s.invalid/android/world1").ok);
  EXPECT_FALSE(web.Head("https://s.invalid/android/world2").ok);
  web.SetReachable(false);
  EXPECT_FALSE(web.InternetReachable());
  EXPECT_FALSE(web.Head("https://s.invalid/android/world1").ok);

  EXPECT_TRUE(web.OpenUrl("https://studio.invalid/page"));
  EXPECT_FALSE(web.OpenUrl("intent://x"));
  EXPECT_EQ(web.opened(), std::vector<std::string>{"https://studio.invalid/page"});
}
