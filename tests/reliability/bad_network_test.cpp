// The package server and the feedback form on a bad network: error
// statuses, a slow trickle, a cut-off body, a bad checksum, names that
// climb out with "..", and a server that accepts and never answers. No file
// is written, the game's frames keep coming, and the player sees why.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "../game/TinyWorld.h"
#include "support/TempDir.h"
#include "HttpsForwarder.h"
#include "TestHttpServer.h"
#include "engine/app/HeadlessApp.h"
#include "engine/device/DeviceInfo.h"
#include "engine/web/CurlWebClient.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "game/catalogue/packages/PackageDownload.h"
#include "game/catalogue/packages/PackageListing.h"
#include "game/catalogue/packages/PackageManifest.h"
#include "lib/archive/Sha256.h"
#include "lib/archive/ZipWriter.h"
#include "game/services/MailFeedback.h"

using namespace voxelle;
using namespace voxelle::testing;
using Clock = std::chrono::steady_clock;

namespace {

// Short limits so a stalled transfer ends inside the test; the game's own
// are longer but the same code enforces them.
WebOptions ShortLimits() {
  // Connecting gets 1000 ms and the whole transfer 1500 ms. A server that accepts and then stays
  // silent has passed the first limit, so the second one has to end it.
  WebOptions o;
  o.connectTimeout = std::chrono::milliseconds(1000);
  o.totalTimeout = std::chrono::milliseconds(1500);
  return o;
}

// Level(0) and Level(1) are both 11 bytes long and differ in one digit, so swapping them changes a
// digest but not a size.
std::string Level(int i) { return "{\"level\":" + std::to_string(i) + "}"; }

// A package whose manifest lists a digest that is not its level's.
std::string BadChecksumPackage() {
  PackageManifest m;
  m.name = "w2";
  // Name and size fit the entry added below; the digest is taken from Level(1). Nothing but the
  // hash comparison can tell that this package is bad.
  m.levels.push_back({PackageManifest::LevelEntryName(0), Level(0).size(), Sha256Hex(Level(1))});
  ZipWriter zip;
  zip.Add(std::string(PackageManifest::kEntryName), m.ToJson());
  zip.Add(PackageManifest::LevelEntryName(0), Level(0));
  return zip.Finish().value();
}

// A well-made package whose world calls itself "../w2".
std::string ClimbingWorldNamePackage() {
  PackageManifest m;
  // The digest and size below are correct, so a refusal can only come from this name.
  m.name = "../w2";
  m.levels.push_back({PackageManifest::LevelEntryName(0), Level(0).size(), Sha256Hex(Level(0))});
  ZipWriter zip;
  zip.Add(std::string(PackageManifest::kEntryName), m.ToJson());
  zip.Add(PackageManifest::LevelEntryName(0), Level(0));
  return zip.Finish().value();
}

// Hosts the download coroutine on a scene object, so it advances with the app's frames. The
// outcome is a member because it must stay in place while the coroutine fills it and the test
// polls it between frames.
struct Downloader : Behaviour {
  VOXELLE_COMPONENT(Downloader)
  DownloadOutcome outcome;
  // The strings and the path are taken by value: the coroutine can be suspended long after the
  // call returns, and a reference to a caller's temporary would dangle by then. The client is a
  // plain pointer and must outlive the run.
  Sequence Run(WebClient* web, std::string url, std::filesystem::path dir, std::string name) {
    co_await DownloadToFile(*web, std::move(url), std::move(dir), std::move(name), outcome);
  }
};

// Steps frames until `done`, remembering the longest frame: a request that
// blocked the loop would show here.
struct FrameWatch {
  // Starts at zero with each FrameWatch, so the tests make a new one per case to keep one case's
  // slow frame out of the next.
  Clock::duration longest{};
  bool Run(HeadlessApp& app, const std::function<bool()>& done, std::chrono::seconds limit) {
    // The limit is wall time on a steady clock, so a request that never finishes fails the test
    // instead of hanging it.
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) {
      const auto start = Clock::now();
      app.Step();
      // Taken before the sleep below, so the 2 ms pause never counts as frame time.
      longest = std::max(longest, Clock::now() - start);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked again after the loop: a condition that came true in the very last step still counts,
    // even when the time ran out during it.
    return done();
  }
};

}  // namespace

TEST(BadNetwork, EveryFailedDownloadWritesNothingSaysWhyAndNeverStopsTheFrames) {
  TestHttpServer server;
  SilentServer silent;
  server.Serve("/android/badsum", BadChecksumPackage());
  server.Serve("/android/climbing", ClimbingWorldNamePackage());
  // A good package. Three cases ask for it under a bad local name, so the name is the only thing
  // left to refuse.
  server.Serve("/android/world2", WorldPackage::Build("w2", {Level(0)}).value());
  // Declared before the app and so destroyed after it. That order also holds when a failed
  // ASSERT_TRUE leaves the test before RemoveStage.
  CurlWebClient web(ShortLimits());
  HeadlessApp app;
  app.runtime().AddStage(&web);
  TempDir data;
  // Sits under the name most cases ask for. After each case the directory must list exactly this
  // entry, so a partial file or a leftover temporary fails the test too.
  data.Write("world2.vx", "older bytes");
  struct Case {
    std::string url, name, errorContains;
  };
  // Each case gives the address, the local name and a fragment the error must contain. "onnect"
  // leaves out the first letter so that both "Connect" and "connect" match.
  const std::vector<Case> cases = {
      {server.Url("/files/android/world9"), "world9", "404"},
      {server.Url("/status/500"), "world2", "500"},
      {server.Url("/slow"), "world2", "timed out"},
      {server.Url("/truncated"), "world2", "transfer closed"},
      {server.Url("/files/android/badsum"), "world2", "checksum mismatch"},
      {server.Url("/files/android/climbing"), "world2", "not a valid package"},
      {server.Url("/files/android/world2"), "../world2", "refused package name"},
      {server.Url("/files/android/world2"), "..", "refused package name"},
      {server.Url("/files/android/world2"), "a/../../world2", "refused package name"},
      {silent.Url("/android/world2"), "world2", "timed out"},
      {ClosedPortUrl("/android/world2"), "world2", "onnect"},
  };
  auto* d = app.scene().CreateObject("downloader")->AddComponent<Downloader>();
  app.Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + " as " + c.name);
    // Without this reset, done would still be true from the previous case and the watch would
    // return before stepping a single frame.
    d->outcome = {};
    d->StartCoroutine(d->Run(&web, c.url, data.path, c.name));
    FrameWatch watch;
    // Stops the whole test on failure, since a coroutine still running would share its outcome
    // with the next case. Ten seconds is far above the client's 1.5 s limit.
    ASSERT_TRUE(watch.Run(app, [&] { return d->outcome.done; }, std::chrono::seconds(10)));
    EXPECT_FALSE(d->outcome.ok);
    EXPECT_NE(d->outcome.error.find(c.errorContains), std::string::npos) << d->outcome.error;
    // A correctness bound, not a speed target: the loop was never held up.
    EXPECT_LT(watch.longest, std::chrono::milliseconds(500));
    EXPECT_EQ(data.Names(), std::vector<std::string>{"world2.vx"});
  }
  app.runtime().RemoveStage(&web);
}

TEST(BadNetwork, TheServerProbeGivesUpOnEveryBadAnswerWithinItsBound) {
  TestHttpServer server;
  SilentServer silent;
  server.Serve("/android/world1", "x");
  // The address exists but answers 500, which must count as no package, just like a missing one.
  server.server().Get("/flaky/world1", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  CurlWebClient web(ShortLimits());
  struct Case {
    std::string base;
    std::vector<std::string> found;
  };
  // Names are appended straight to the base, so each base ends in a slash: "/flaky/" plus "world1"
  // reaches the handler above.
  const std::vector<Case> cases = {
      {server.Url("/files/android/"), {"world1"}},
      {server.Url("/files/missing/"), {}},
      {server.Url("/flaky/"), {}},
      {silent.Url("/android/"), {}},
      {ClosedPortUrl("/android/"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    const auto start = Clock::now();
    // This probe returns its list directly and blocks the caller, so no app or frames are needed
    // and timing the call measures the whole probe.
    EXPECT_EQ(ProbeServerPackages(web, c.base), c.found);
    // The probe's 1.2 s per address, plus slack for a loaded machine.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));
  }
}

namespace {
struct Lister : Behaviour {
  VOXELLE_COMPONENT(Lister)
  ListingOutcome outcome;
  Sequence Run(WebClient* web, std::string base, ListingLimits limits) {
    co_await ProbeServerPackagesAwaited(*web, std::move(base), "world", outcome, limits);
  }
};
}  // namespace

// A server that answers 200 to every address, or answers every one slowly:
// the game's listing ends within its count and its time, one awaited probe
// at a time, and no frame waits for it.
TEST(BadNetwork, TheAwaitedListingIsBoundedInCountAndTimeAndNeverHoldsAFrame) {
  TestHttpServer server;
  // No name is ever missing here, so the listing can't end by running out of packages; only the
  // count limit can stop it.
  server.server().Get(R"(/always/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("x", "text/plain");
  });
  // One second is below the client's 1.5 s limit, so a single answer is slow but not a timeout. It
  // is the sum of several that must hit the listing's limit.
  server.server().Get(R"(/second/.*)", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    res.status = 200;
  });
  CurlWebClient web(ShortLimits());
  HeadlessApp app;
  app.runtime().AddStage(&web);
  auto* lister = app.scene().CreateObject("lister")->AddComponent<Lister>();
  app.Step();
  struct Case {
    const char* what;
    std::string base;
    ListingLimits limits;
    ListingEnd end;
  };
  ListingLimits shortTime;
  // With one probe at a time and a second per answer, at most two answers fit into 2.5 s, and a
  // third is cut after about half a second.
  shortTime.totalTime = std::chrono::milliseconds(2500);
  const Case cases[] = {
      {"always 200, the game's limits", server.Url("/always/"), ListingLimits{}, ListingEnd::Count},
      {"one second an answer", server.Url("/second/"), shortTime, ListingEnd::Time},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lister->StartCoroutine(lister->Run(&web, c.base, c.limits));
    FrameWatch watch;
    ASSERT_TRUE(watch.Run(app, [&] { return lister->outcome.done; }, std::chrono::seconds(30)));
    const ListingOutcome& o = lister->outcome;
    EXPECT_EQ(o.end, c.end);
    EXPECT_LE(o.names.size(), std::size_t(c.limits.maxNames));
    // Ending by count means the list is exactly full; ending by time only promises that it isn't
    // over the maximum.
    if (c.end == ListingEnd::Count) {
      EXPECT_EQ(o.names.size(), std::size_t(c.limits.maxNames));
    }
    // Time: the total plus one frame's slack; the last probe is cut to what is left.
    EXPECT_LT(o.took, c.limits.totalTime + std::chrono::milliseconds(500));
    // An answer from the slow server takes 1000 ms, so a frame that waited for even one would
    // break this bound.
    EXPECT_LT(watch.longest, std::chrono::milliseconds(500));
    std::printf("[reliability] listing, %s: %zu names in %lld ms, longest frame %.1f ms\n", c.what, o.names.size(),
                static_cast<long long>(o.took.count()),
                std::chrono::duration<double, std::milli>(watch.longest).count());
  }
  app.runtime().RemoveStage(&web);
}

using voxelle::testing::HttpsForwarder;

namespace {

// The .test domain is reserved and never resolves publicly, so a request that slipped past the
// forwarder could not reach a real host.
constexpr const char* kEndpoint = "https://feedback.test";

std::shared_ptr<Template> OneBlock() { return voxelle::testing::FixtureLevel("game/levels/one-block.json"); }

}  // namespace

TEST(BadNetwork, AFailedFeedbackPostKeepsTheMessageUnpaidAndSaysWhy) {
  TestHttpServer server;
  SilentServer silent;
  server.server().Post("/post/404", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  server.server().Post("/post/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  server.server().Post("/post/slow", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
      // Sixty bytes at 50 ms each take 3 s, twice the total limit. Data keeps flowing, so the
      // client must enforce the total time and not just notice silence. The loop ends early once
      // the client has gone.
      for (int i = 0; i < 60 && sink.is_writable(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!sink.write("x", 1)) return false;
      }
      sink.done();
      return true;
    });
  });
  server.server().Post("/post/truncated", [](const httplib::Request&, httplib::Response& res) {
    // Promises 1000 bytes and sends 2. The next call comes with offset 2 and returns false, which
    // drops the connection with 998 bytes outstanding.
    res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;
      sink.write("ok", 2);
      return true;
    });
  });
  HttpsForwarder web(kEndpoint, server.Url(""), ShortLimits());
  TinyWorld w{{OneBlock()}};
  // Set before the form is created and activated, so its requests go through the forwarder.
  w.app.runtime().platform().web = &web;
  w.app.runtime().AddStage(&web);
  DeviceInfo::SetAppVersion("1.2.3");
  Scene& s = w.app.scene();
  auto* field = s.CreateObject("Message")->AddComponent<InputField>();
  auto* send = s.CreateObject("Send")->AddComponent<Button>();
  SceneObject* bonus = s.CreateObject("Bonus");
  SceneObject* panel = s.CreateObject("Feedback");
  // Kept inactive until the field, button and bonus are assigned, so the form is not activated
  // with those references unset.
  panel->SetActive(false);
  auto* mail = panel->AddComponent<MailFeedback>();
  mail->message = field;
  mail->sendButton = send;
  mail->bonus = bonus;
  panel->SetActive(true);
  w.app.Step();
  const int coins = DataManager::instance->GetCoin();

  struct Case {
    std::string base, path, shown;
  };
  const std::vector<Case> cases = {
      {server.Url(""), "/post/404", "404"},
      {server.Url(""), "/post/500", "500"},
      {server.Url(""), "/post/slow", "timed out"},
      {server.Url(""), "/post/truncated", "transfer closed"},
      {silent.Url(""), "/post/any", "timed out"},
      {ClosedPortUrl(""), "/post/any", "onnect"},
  };
  const std::string text = "A message long enough to be sent";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " on " + c.base);
    // The form's address keeps the same https host in every case; changing the base decides which
    // server really gets the post.
    web.SetBase(c.base);
    mail->BASE_URL = std::string(kEndpoint) + c.path;
    // Restored for each case, because the previous failure changed the field and the wait below
    // compares against this text.
    field->SetText(text);
    mail->Send();
    FrameWatch watch;
    // There is no outcome object here: the form reports by changing the input field, so a text
    // that differs from the one sent marks the end of the attempt.
    ASSERT_TRUE(watch.Run(w.app, [&] { return field->text() != text; }, std::chrono::seconds(10)));
    EXPECT_NE(field->text().find(c.shown), std::string::npos) << field->text();
    EXPECT_LT(watch.longest, std::chrono::milliseconds(500));
    EXPECT_EQ(DataManager::instance->GetCoin(), coins);
    // Unchanged coins, an unset key and a bonus still showing together prove the reward was
    // neither paid nor marked as paid, so the player can try again.
    EXPECT_EQ(w.app.runtime().prefs().GetInt(MailFeedback::SEND_MAIL_KEY), 0);
    EXPECT_TRUE(bonus->activeSelf());
  }
  w.app.runtime().RemoveStage(&web);
}
