#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/web/CurlWebClient.h"

namespace voxelle::testing {

// The game posts only to https addresses; this client carries a test's https
// address (`from`) to a plain local server (`base`), through the real curl
// client, so the game's own requests meet the test's server.
class HttpsForwarder : public WebClient {
 public:
  HttpsForwarder(std::string from, std::string base, WebOptions options = {})
      : from_(std::move(from)), base_(std::move(base)), inner_(options) {}
  WebRequest Get(std::string url) override { return inner_.Get(Map(url)); }
  WebRequest PostForm(std::string url, std::vector<FormField> fields) override {
    return inner_.PostForm(Map(url), std::move(fields));
  }
  WebResponse Head(const std::string& url, std::chrono::milliseconds t) override { return inner_.Head(Map(url), t); }
  WebRequest HeadRequest(std::string url, std::chrono::milliseconds t) override { return inner_.HeadRequest(Map(url), t); }
  bool OpenUrl(const std::string&, std::string*) override { return false; }
  bool InternetReachable() override { return true; }
  std::size_t Poll() override { return inner_.Poll(); }
  bool WaitForCompletions(std::chrono::milliseconds t) override { return inner_.WaitForCompletions(t); }
  void SetBase(std::string base) { base_ = std::move(base); }

 private:
  std::string Map(const std::string& url) const {
    return url.rfind(from_, 0) == 0 ? base_ + url.substr(from_.size()) : url;
  }
  std::string from_, base_;
  CurlWebClient inner_;
};

}  // namespace voxelle::testing
