#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/web/WebOptions.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"

namespace voxelle {

// The platform's web service. GET and POST run off the main thread and are
// delivered by Poll(), which the client runs itself at the start of every
// frame once it is added as a frame stage; sequences waiting on a request
// resume in that frame. The HEAD probe blocks. No call throws.
class WebClient : public FrameStage {
 public:
  ~WebClient() override = default;

  virtual WebRequest Get(std::string url) = 0;
  // Posts the fields as application/x-www-form-urlencoded, in order.
  virtual WebRequest PostForm(std::string url, std::vector<FormField> fields) = 0;
  // Blocks for at most `timeout`; ok when a response with a status below 400 arrived.
  virtual WebResponse Head(const std::string& url, std::chrono::milliseconds timeout = kHeadProbeTimeout) = 0;
  // The same probe, awaited across frames like a GET: no frame waits for it.
  virtual WebRequest HeadRequest(std::string url, std::chrono::milliseconds timeout = kHeadProbeTimeout) = 0;
  // Opens an http or https address in the system browser.
  virtual bool OpenUrl(const std::string& url, std::string* error = nullptr) = 0;
  virtual bool InternetReachable() = 0;

  // Main thread: delivers finished requests; returns how many.
  virtual std::size_t Poll() = 0;
  // Blocks until a finished request waits for Poll(), or the time-out (tools, tests).
  virtual bool WaitForCompletions(std::chrono::milliseconds timeout) = 0;

  void BeginFrame() override { Poll(); }
};

}  // namespace voxelle
