#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/app/HeadlessApp.h"
#include "engine/web/WebClient.h"

namespace voxelle::testing {

// Polls until the request is delivered or `limit` of wall time passes.
inline bool PollUntilDone(WebClient& web, const WebRequest& request,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!request.isDone() && std::chrono::steady_clock::now() < end) {
    web.WaitForCompletions(std::chrono::milliseconds(20));
    web.Poll();
  }
  return request.isDone();
}

// Steps frames (the client delivers in its frame stage) until `done` holds
// or `limit` of wall time passes.
inline bool StepUntil(HeadlessApp& app, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    app.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace voxelle::testing
