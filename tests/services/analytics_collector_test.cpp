#include <gtest/gtest.h>

#include <mutex>

#include "TestHttpServer.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Log.h"
#include "engine/web/CurlWebClient.h"
#include "game/services/AnalyticsCollector.h"

using namespace voxelle;
using voxelle::testing::TestHttpServer;

namespace {

// Carries the https collector address of the test to the plain local server.
class Forwarder : public WebClient {
 public:
  Forwarder(std::string from, std::string to) : from_(std::move(from)), to_(std::move(to)) {}
  WebRequest Get(std::string url) override { return inner_.Get(Map(url)); }
  WebRequest PostForm(std::string url, std::vector<FormField> f) override { return inner_.PostForm(Map(url), std::move(f)); }
  WebResponse Head(const std::string& url, std::chrono::milliseconds t) override { return inner_.Head(Map(url), t); }
  WebRequest HeadRequest(std::string url, std::chrono::milliseconds t) override { return inner_.HeadRequest(Map(url), t); }
  bool OpenUrl(const std::string&, std::string*) override { return false; }
  bool InternetReachable() override { return true; }
  std::size_t Poll() override { return inner_.Poll(); }
  bool WaitForCompletions(std::chrono::milliseconds t) override { return inner_.WaitForCompletions(t); }

 private:
  std::string Map(const std::string& url) const { return url.rfind(from_, 0) == 0 ? to_ + url.substr(from_.size()) : url; }
  std::string from_, to_;
  CurlWebClient inner_;
};

struct CollectorScene {
  TestHttpServer server;
  std::mutex mutex;
  std::vector<std::string> batches;
  int failuresLeft = 0;
  Forwarder web{"https://collector.test", server.Url("")};
  HeadlessApp app;
  MemoryAnalytics local;
  CollectorScene() {
    server.server().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      if (failuresLeft > 0) {
        --failuresLeft;
        res.status = 503;
        return;
      }
      batches.push_back(req.get_param_value("events"));
    });
    app.runtime().platform().web = &web;
  }
  void Deliver() {
    web.WaitForCompletions(std::chrono::milliseconds(2000));
    web.Poll();
  }
  static size_t Lines(const std::string& s) { return size_t(std::count(s.begin(), s.end(), '\n')); }
};

}  // namespace

TEST(AnalyticsCollector, SendsFullBatchesAndKeepsAFailedOneForTheNext) {
  CollectorScene s;
  AnalyticsCollector collector(&s.local, "https://collector.test/events", 2);
  ASSERT_TRUE(collector.enabled());
  const AnalyticsParams p{{"REPLAYS", 1}};
  collector.CustomEvent("W1L1", &p);
  collector.CustomEvent("W1L2", &p);  // a full batch goes
  s.Deliver();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ASSERT_EQ(s.batches.size(), 1u);
    EXPECT_EQ(CollectorScene::Lines(s.batches[0]), 2u);
    EXPECT_NE(s.batches[0].find("\"event\":\"W1L2\""), std::string::npos);
    s.failuresLeft = 1;
  }
  collector.CustomEvent("W1L3", nullptr);
  collector.Flush();  // refused by the collector
  s.Deliver();
  EXPECT_EQ(collector.waiting(), 1u);
  collector.CustomEvent("W1L4", nullptr);  // the kept line rides with the next batch
  s.Deliver();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ASSERT_EQ(s.batches.size(), 2u);
    EXPECT_EQ(CollectorScene::Lines(s.batches[1]), 2u);
    EXPECT_LT(s.batches[1].find("W1L3"), s.batches[1].find("W1L4"));
  }
  EXPECT_EQ(s.local.events.size(), 4u);  // the local sink heard everything
}

TEST(AnalyticsCollector, OffWhenEmptyAndRefusedWhenNotHttps) {
  CollectorScene s;
  EXPECT_FALSE(AnalyticsCollector(&s.local, "").enabled());
  LogCapture log;
  AnalyticsCollector plain(&s.local, s.server.Url("/events?token=s3cret"), 1);
  EXPECT_FALSE(plain.enabled());
  plain.CustomEvent("W1L1", nullptr);
  EXPECT_EQ(s.local.events.size(), 1u);
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos);  // never logged
  std::lock_guard<std::mutex> lock(s.mutex);
  EXPECT_TRUE(s.batches.empty());
}
