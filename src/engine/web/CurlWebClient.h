#pragma once
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/web/BrowserLauncher.h"
#include "engine/web/CurlTransfer.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebCompletions.h"

namespace voxelle {

// The real web client: each GET or POST runs on its own short-lived thread
// and is handed back through Poll() on the main thread. Destroying the
// client cancels what is still running and waits for its threads.
class CurlWebClient final : public WebClient {
 public:
  explicit CurlWebClient(WebOptions options = {}, std::vector<std::string> browserCommand = {"xdg-open"});
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  WebRequest Get(std::string url) override;
  WebRequest PostForm(std::string url, std::vector<FormField> fields) override;
  WebResponse Head(const std::string& url, std::chrono::milliseconds timeout = kHeadProbeTimeout) override;
  WebRequest HeadRequest(std::string url, std::chrono::milliseconds timeout = kHeadProbeTimeout) override;
  bool OpenUrl(const std::string& url, std::string* error = nullptr) override;
  bool InternetReachable() override;
  std::size_t Poll() override;
  bool WaitForCompletions(std::chrono::milliseconds timeout) override;

  const WebOptions& options() const { return options_; }
  std::size_t inFlight() const { return workers_.size(); }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  WebRequest Start(CurlTransfer transfer);
  void JoinFinished();

  WebOptions options_;
  std::atomic<bool> cancel_{false};
  WebCompletions completions_;
  std::vector<Worker> workers_;  // main thread only
  BrowserLauncher browser_;
};

}  // namespace voxelle
