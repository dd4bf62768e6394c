#pragma once
#include <atomic>
#include <chrono>
#include <string>

#include "engine/web/WebOptions.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"

namespace voxelle {

// One blocking libcurl transfer with the client's limits: http and https
// only (redirects too), TLS peer and host verified, bounded body and time.
struct CurlTransfer {
  enum class Method { Get, Head, PostForm };
  Method method = Method::Get;
  std::string url;
  std::string body;                     // PostForm: the encoded form
  std::chrono::milliseconds timeout{0};  // 0: the options' total time-out

  // `cancel`, when set, aborts the transfer once it turns true; `progress`,
  // when set, follows the body as it arrives.
  WebResponse Run(const WebOptions& options, const std::atomic<bool>* cancel = nullptr,
                  WebProgress* progress = nullptr) const;
};

}  // namespace voxelle
