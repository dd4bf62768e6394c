#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>

#include "TestHttpServer.h"
#include "WebTestSupport.h"
#include "engine/web/CurlWebClient.h"

using namespace voxelle;
using namespace voxelle::testing;
using Clock = std::chrono::steady_clock;

namespace {

WebOptions SmallLimits() {
  WebOptions o;
  o.maxBytes = 1u << 20;
  o.totalTimeout = std::chrono::seconds(5);
  o.connectTimeout = std::chrono::seconds(2);
  return o;
}

struct GetCase {
  const char* path;
  bool ok;
  long status;
  const char* body;           // expected body, or nullptr to skip
  const char* errorContains;  // for failures
};

// Printed as its route: the default dump of the bytes holds pointers, which differ every build.
void PrintTo(const GetCase& c, std::ostream* os) { *os << c.path; }

class CurlGet : public ::testing::TestWithParam<GetCase> {
 protected:
  static TestHttpServer* server;
  static void SetUpTestSuite() { server = new TestHttpServer(); }
  static void TearDownTestSuite() { delete server; }
};
TestHttpServer* CurlGet::server = nullptr;

TEST_P(CurlGet, ReportsTheOutcomeAsAValue) {
  const GetCase& c = GetParam();
  CurlWebClient web(SmallLimits());
  WebRequest request = web.Get(server->Url(c.path));
  ASSERT_TRUE(PollUntilDone(web, request));
  const WebResponse& r = request.response();
  EXPECT_EQ(r.ok, c.ok) << r.error;
  if (c.status != 0) {
    EXPECT_EQ(r.status, c.status);
  }
  if (c.body) {
    EXPECT_EQ(r.body, c.body);
  }
  if (c.ok) {
    EXPECT_TRUE(r.error.empty());
  } else {
    EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << r.error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, CurlGet,
    ::testing::Values(GetCase{"/ok", true, 200, "hello", nullptr},
                      GetCase{"/redirect", true, 200, "hello", nullptr},
                      GetCase{"/status/404", false, 404, "status 404", "404"},
                      GetCase{"/status/500", false, 500, nullptr, "500"},
                      GetCase{"/truncated", false, 0, "", "transfer closed"},
                      GetCase{"/loop", false, 0, "", "edirect"},
                      GetCase{"/bytes/1048576", true, 200, nullptr, nullptr},  // exactly the limit
                      GetCase{"/bytes/1048577", false, 0, "", "larger than 1048576"},
                      GetCase{"/chunked/3000000", false, 0, "", "larger than 1048576"},
                      GetCase{"/nothing-here", false, 404, nullptr, "404"}),
    // Named after the route, so a failure says which one and the names stay the same every build.
    [](const ::testing::TestParamInfo<GetCase>& route) {
      std::string name;
      for (const char* c = route.param.path + 1; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

TEST(CurlClient, RefusesSchemesOtherThanHttpAndHttps) {
  CurlWebClient web(SmallLimits());
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    WebRequest request = web.Get(url);
    ASSERT_TRUE(PollUntilDone(web, request)) << url;
    EXPECT_FALSE(request.response().ok) << url;
    EXPECT_TRUE(request.response().body.empty()) << url;
    EXPECT_FALSE(request.response().error.empty()) << url;
  }
}

TEST(CurlClient, ASlowTrickleEndsAtTheTotalTimeOut) {
  TestHttpServer server;
  WebOptions o = SmallLimits();
  o.totalTimeout = std::chrono::milliseconds(300);
  CurlWebClient web(o);
  const auto start = Clock::now();
  WebRequest request = web.Get(server.Url("/slow"));
  ASSERT_TRUE(PollUntilDone(web, request));
  EXPECT_FALSE(request.response().ok);
  EXPECT_NE(request.response().error.find("imed out"), std::string::npos) << request.response().error;
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

TEST(CurlClient, CompletionsWaitForPollOnTheMainThread) {
  TestHttpServer server;
  CurlWebClient web(SmallLimits());
  WebRequest request = web.Get(server.Url("/ok"));
  int calls = 0;
  std::thread::id calledOn;
  request.OnDone([&](const WebResponse& r) {
    ++calls;
    calledOn = std::this_thread::get_id();
    EXPECT_EQ(r.body, "hello");
  });
  ASSERT_TRUE(web.WaitForCompletions(std::chrono::seconds(10)));
  EXPECT_FALSE(request.isDone());  // finished on the worker, not yet handed over
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(web.Poll(), 1u);
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(web.Poll(), 0u);
  EXPECT_EQ(calls, 1);
}

TEST(CurlClient, DestroyingTheClientCancelsWhatIsRunning) {
  TestHttpServer server;
  WebRequest request;
  const auto start = Clock::now();
  {
    CurlWebClient web(SmallLimits());
    request = web.Get(server.Url("/slow"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  ASSERT_TRUE(request.isDone());
  EXPECT_FALSE(request.response().ok);
  EXPECT_EQ(request.response().error, "request cancelled");
}

TEST(CurlHead, ProbeIsTrueOnlyWhenAResponseBelow400Arrives) {
  TestHttpServer server;
  SilentServer silent;
  CurlWebClient web(SmallLimits());
  const std::pair<std::string, bool> cases[] = {
      {server.Url("/ok"), true},
      {server.Url("/redirect"), true},
      {server.Url("/bytes/3000000"), true},  // larger than a GET may read: a probe reads no body
      {server.Url("/status/404"), false},
      {server.Url("/status/500"), false},
      {ClosedPortUrl("/ok"), false},
      {silent.Url("/world1"), false},
  };
  for (const auto& [url, exists] : cases) {
    const auto start = Clock::now();
    const WebResponse r = web.Head(url);
    EXPECT_EQ(r.ok, exists) << url << ": " << r.error;
    EXPECT_TRUE(r.body.empty());
    // Correctness only (the probe gives up at 1.2 s); the timing lives in bench/web.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << url;
  }
}

}  // namespace
