#pragma once
#include <string>

namespace voxelle {

// The outcome of one web request. Failures are values: `ok` is false and
// `error` says why (transport failure, time-out, size limit, or an HTTP
// status of 400 and above, whose body is still kept).
struct WebResponse {
  bool ok = false;
  long status = 0;  // HTTP status, 0 when no response arrived
  std::string body;
  std::string error;

  static WebResponse Failure(std::string text, long status = 0) {
    WebResponse r;
    r.status = status;
    r.error = std::move(text);
    return r;
  }
};

// One field of a URL-encoded form, posted in the order given.
struct FormField {
  std::string key;
  std::string value;
};

}  // namespace voxelle
