#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/web/WebClient.h"
#include "engine/web/WebCompletions.h"

namespace voxelle {

// The web client of the browser build: GET and POST on emscripten_fetch
// (the browser's own requests, its TLS and its proxy settings), answered
// between frames and handed to the game by Poll() like the desktop client's.
// The HEAD probe is a synchronous request: the page has no threads to wait
// on, and the probe is short by design.
class FetchWebClient final : public WebClient {
 public:
  explicit FetchWebClient(WebOptions options = {});
  ~FetchWebClient() override;
  FetchWebClient(const FetchWebClient&) = delete;
  FetchWebClient& operator=(const FetchWebClient&) = delete;

  WebRequest Get(std::string url) override;
  WebRequest PostForm(std::string url, std::vector<FormField> fields) override;
  WebResponse Head(const std::string& url, std::chrono::milliseconds timeout = kHeadProbeTimeout) override;
  WebRequest HeadRequest(std::string url, std::chrono::milliseconds timeout = kHeadProbeTimeout) override;
  bool OpenUrl(const std::string& url, std::string* error = nullptr) override;
  bool InternetReachable() override;
  std::size_t Poll() override;
  bool WaitForCompletions(std::chrono::milliseconds timeout) override;

  // What one request in flight keeps until the browser answers.
  struct Pending;

 private:
  WebRequest Start(const char* method, std::string url, std::string body, std::chrono::milliseconds timeout);

  WebOptions options_;
  // Shared with the requests in flight, so an answer after the client is
  // gone finds it closed instead of a dangling pointer.
  std::shared_ptr<WebCompletions> completions_;
  std::shared_ptr<bool> alive_;
};

}  // namespace voxelle
