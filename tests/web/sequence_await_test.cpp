#include <gtest/gtest.h>

#include <thread>

#include "TestHttpServer.h"
#include "WebTestSupport.h"
#include "engine/web/CurlWebClient.h"
#include "support/FakeWebClient.h"

using namespace voxelle;
using namespace voxelle::testing;

namespace {

// A behaviour whose timed sequence fetches, then posts, then waits on a
// handle through WaitUntil, noting the frame and thread of every resumption.
struct Fetcher : Behaviour {
  VOXELLE_COMPONENT(Fetcher)
  WebClient* web = nullptr;
  std::string base;
  std::vector<std::string> notes;
  std::vector<std::thread::id> threads;
  bool finished = false;

  long long Frame() const { return Runtime::Current().time().frameCount; }
  void Note(const std::string& s) {
    notes.push_back(s);
    threads.push_back(std::this_thread::get_id());
  }
  Sequence Run() {
    // Addresses built before each co_await: g++ 12 mishandles temporaries
    // made from string literals inside a co_await expression.
    const long long started = Frame();
    const std::string okUrl = base + "/ok", formUrl = base + "/form", missingUrl = base + "/status/404";
    const std::string getNote = "get:", postNote = "post:", untilNote = "until:";
    const std::string later = ":later", same = ":same-frame", ok = "ok";
    WebResponse got = co_await web->Get(okUrl);
    Note(getNote + got.body + (Frame() > started ? later : same));
    std::vector<FormField> fields{FormField{"k", "v w"}};
    WebResponse posted = co_await web->PostForm(formUrl, std::move(fields));
    Note(postNote + (posted.ok ? ok : posted.error));
    WebRequest failing = web->Get(missingUrl);
    co_await failing.Until();
    Note(untilNote + failing.response().error);
    finished = true;
  }
};

struct SequenceAwait : ::testing::Test {
  TestHttpServer server;
  CurlWebClient web;
  HeadlessApp app;
  Fetcher* fetcher = app.scene().CreateObject("fetcher")->AddComponent<Fetcher>();
  SequenceAwait() { app.runtime().AddStage(&web); }
  ~SequenceAwait() override { app.runtime().RemoveStage(&web); }
};

TEST_F(SequenceAwait, ResumesOnTheMainLoopInALaterFrameWithEachOutcome) {
  fetcher->web = &web;
  fetcher->base = server.Url("");
  app.Step();
  fetcher->StartCoroutine(fetcher->Run());
  ASSERT_TRUE(StepUntil(app, [&] { return fetcher->finished; }));
  EXPECT_EQ(fetcher->notes, (std::vector<std::string>{"get:hello:later", "post:ok", "until:HTTP error 404"}));
  for (auto id : fetcher->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SequenceAwait, StoppingTheOwnerLeavesTheRequestHarmless) {
  fetcher->web = &web;
  fetcher->base = server.Url("");
  app.Step();
  fetcher->StartCoroutine(fetcher->Run());
  fetcher->StopAllCoroutines();
  ASSERT_TRUE(web.WaitForCompletions(std::chrono::seconds(10)));
  app.RunFrames(3);
  EXPECT_TRUE(fetcher->notes.empty());
}

TEST(FakeAwait, TheFakeClientDeliversInTheNextFrameToo) {
  FakeWebClient web;
  web.ServeBody("https://example.invalid/ok", "hello");
  HeadlessApp app;
  app.runtime().AddStage(&web);
  auto* f = app.scene().CreateObject("fetcher")->AddComponent<Fetcher>();
  f->web = &web;
  f->base = "https://example.invalid";
  web.Serve("https://example.invalid/form", WebResponse{true, 200, "", ""});
  app.Step();
  f->StartCoroutine(f->Run());
  EXPECT_TRUE(f->notes.empty());
  app.RunFrames(4);
  EXPECT_TRUE(f->finished);
  EXPECT_EQ(f->notes, (std::vector<std::string>{"get:hello:later", "post:ok", "until:HTTP error 404"}));
  ASSERT_EQ(web.calls().size(), 3u);
  EXPECT_EQ(web.calls()[1].method, "POST");
  EXPECT_EQ(web.calls()[1].body, "k=v+w");
  app.runtime().RemoveStage(&web);
}

}  // namespace
