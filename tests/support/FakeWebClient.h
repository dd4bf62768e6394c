#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/web/WebClient.h"
#include "engine/web/WebCompletions.h"

namespace voxelle {

// A web client with no network, for tests and headless runs: answers come
// from a table of addresses, and a GET or POST is delivered by the next
// Poll() (never inside the call that started it), unless held.
class FakeWebClient final : public WebClient {
 public:
  struct Call {
    std::string method;  // "GET", "HEAD", "POST"
    std::string url;
    std::string body;    // POST: the encoded form
  };

  // The answer for every method at this address; unknown addresses get 404.
  void Serve(const std::string& url, WebResponse response);
  void ServeBody(const std::string& url, std::string body);
  void SetReachable(bool reachable) { reachable_ = reachable; }
  // While held, finished requests wait; Poll() delivers them once released.
  void Hold(bool hold) { hold_ = hold; }

  WebRequest Get(std::string url) override;
  WebRequest PostForm(std::string url, std::vector<FormField> fields) override;
  WebResponse Head(const std::string& url, std::chrono::milliseconds timeout = kHeadProbeTimeout) override;
  WebRequest HeadRequest(std::string url, std::chrono::milliseconds timeout = kHeadProbeTimeout) override;
  bool OpenUrl(const std::string& url, std::string* error = nullptr) override;
  bool InternetReachable() override { return reachable_; }
  std::size_t Poll() override;
  bool WaitForCompletions(std::chrono::milliseconds timeout) override;

  const std::vector<Call>& calls() const { return calls_; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  WebResponse Answer(const std::string& url) const;
  WebRequest Start(Call call);

  std::map<std::string, WebResponse> routes_;
  std::vector<Call> calls_;
  std::vector<std::string> opened_;
  WebCompletions completions_;
  bool reachable_ = true;
  bool hold_ = false;
};

}  // namespace voxelle
