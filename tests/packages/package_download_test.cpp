#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/TempDir.h"
#include "TestHttpServer.h"
#include "engine/app/HeadlessApp.h"
#include "engine/web/CurlWebClient.h"
#include "support/FakeWebClient.h"
#include "game/catalogue/packages/PackageDownload.h"
#include "game/catalogue/packages/PackageListing.h"

using namespace voxelle;
using namespace voxelle::testing;
using Clock = std::chrono::steady_clock;

namespace {

std::string Package(const std::string& world, int levels) {
  std::vector<std::string> l;
  for (int i = 0; i < levels; ++i) l.push_back("{\"level\":" + std::to_string(i) + "}");
  return WorldPackage::Build(world, l).value();
}

// The download runs as a timed sequence of a behaviour, as the game runs it.
struct Downloader : Behaviour {
  VOXELLE_COMPONENT(Downloader)
  DownloadOutcome outcome;
  Sequence Run(WebClient* web, std::string url, std::filesystem::path dir, std::string name) {
    co_await DownloadToFile(*web, std::move(url), std::move(dir), std::move(name), outcome);
  }
};

struct Download : ::testing::Test {
  TestHttpServer server;
  CurlWebClient web;
  HeadlessApp app;
  TempDir data;
  Downloader* d = app.scene().CreateObject("downloader")->AddComponent<Downloader>();
  Download() {
    app.runtime().AddStage(&web);
    server.Serve("/android/world2", Package("w2", 3));
    server.Serve("/android/garbage", "<html>Not a package</html>");
  }
  ~Download() override { app.runtime().RemoveStage(&web); }

  DownloadOutcome Fetch(const std::string& url, const std::string& name) {
    app.Step();
    d->StartCoroutine(d->Run(&web, url, data.path, name));
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!d->outcome.done && Clock::now() < end) {
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(d->outcome.done);
    return d->outcome;
  }
};

}  // namespace

TEST_F(Download, World2LandsAsWorld2VxAndReadsBack) {
  const auto out = Fetch(server.Url("/files/android/world2"), "world2");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.path, data.path / "world2.vx");
  EXPECT_EQ(data.Names(), std::vector<std::string>{"world2.vx"});
  auto read = WorldPackage::Read(data.path / "world2.vx");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->name, "w2");
  EXPECT_EQ(read->levels.size(), 3u);
}

TEST_F(Download, AFailedDownloadLeavesNoFileAndKeepsAnOlderOne) {
  struct Case {
    std::string path;
    std::string name;
    std::string errorContains;
  };
  const std::vector<Case> cases = {
      {"/files/android/world7", "world7", "404"},
      {"/status/500", "world2", "500"},
      {"/truncated", "world2", "transfer closed"},
      {"/files/android/garbage", "world2", "not a valid package"},
      {"/files/android/world2", "../world2", "refused package name"},
      {"/files/android/world2", "world2.vx", "refused package name"},
  };
  data.Write("world2.vx", "older bytes");
  for (const auto& c : cases) {
    const auto out = Fetch(server.Url(c.path), c.name);
    EXPECT_FALSE(out.ok) << c.path;
    EXPECT_NE(out.error.find(c.errorContains), std::string::npos) << c.path << ": " << out.error;
    EXPECT_EQ(data.Names(), std::vector<std::string>{"world2.vx"}) << c.path;
  }
  std::ifstream in(data.path / "world2.vx");
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "older bytes");
}

TEST(ServerListing, FindsWorld1AndWorld2AndOffersOnlyTheOneNotPresent) {
  TestHttpServer server;
  server.Serve("/android/world1", Package("w1", 2));
  server.Serve("/android/world2", Package("w2", 2));
  TempDir data;
  data.Write("world1.vx", Package("w1", 2));
  CurlWebClient web;
  const std::string base = server.Url("/files/android/");
  EXPECT_EQ(ProbeServerPackages(web, base), (std::vector<std::string>{"world1", "world2"}));
  const std::vector<std::string> local = {"world1.vx"};
  EXPECT_EQ(ListServerPackages(web, base, local), std::vector<std::string>{"world2"});
}

TEST(ServerListing, ProbesStopAtTheFirstMissingNumber) {
  FakeWebClient web;
  for (int i : {1, 2, 4}) web.ServeBody("https://s.invalid/android/world" + std::to_string(i), "x");
  EXPECT_EQ(ProbeServerPackages(web, "https://s.invalid/android/"), (std::vector<std::string>{"world1", "world2"}));
  ASSERT_EQ(web.calls().size(), 3u);
  EXPECT_EQ(web.calls()[2].method, "HEAD");
  EXPECT_EQ(web.calls()[2].url, "https://s.invalid/android/world3");
}

TEST(ServerListing, ANeverAnsweringServerEndsTheListingPromptly) {
  SilentServer silent;
  CurlWebClient web;
  const auto start = Clock::now();
  EXPECT_TRUE(ListServerPackages(web, silent.Url("/android/"), {}).empty());
  // Correctness bound only; bench/web measures the 1.2 s probe.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

TEST(RemoveFileDuplicate, WalksByIndexAndSkipsTheEntryThatSlidesIn) {
  using List = std::vector<std::string>;
  struct Case {
    List local;
    List server;
    List expected;
  };
  const std::vector<Case> cases = {
      {{"world1.vx"}, {"world1", "world2"}, {"world2"}},
      {{"world1.vx", "world2.vx"}, {"world1", "world2", "world3"}, {"world3"}},
      {{}, {"world1"}, {"world1"}},
      {{"world1"}, {"world1"}, {"world1"}},              // local names carry the extension
      {{"world9.vx"}, {"world1", "world2"}, {"world1", "world2"}},
      // The quirk: the second world1 slides into the removed place and is not compared.
      {{"world1.vx"}, {"world1", "world1", "world2"}, {"world1", "world2"}},
      // ...but a second local name gets its own pass.
      {{"world1.vx", "world1.vx"}, {"world1", "world1", "world2"}, {"world2"}},
      {{"world1.vx"}, {"world1", "world1", "world1"}, {"world1"}},
  };
  for (const auto& c : cases) {
    List list = c.server;
    RemoveFileDuplicate(c.local, list);
    EXPECT_EQ(list, c.expected) << ::testing::PrintToString(c.local) << " " << ::testing::PrintToString(c.server);
  }
}
