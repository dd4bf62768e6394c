// libcurl's functions as the web client calls them, passing on to the
// library opened by the first request (on its worker thread): curl and what
// it pulls in (TLS, name lookup, directory and authentication libraries)
// load only in a run that talks to the network. Without the library every
// request fails as a request without a network does.
#define CURL_DISABLE_TYPECHECK  // the setters are defined here, not called through the checking macros
#include <curl/curl.h>

#include <cstdarg>

#include "engine/core/OnDemandLibrary.h"

namespace {
voxelle::OnDemandLibrary curl({"libcurl.so.4"});
}  // namespace

VOXELLE_ON_DEMAND(curl, CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
VOXELLE_ON_DEMAND(curl, CURL*, curl_easy_init, (void), (), nullptr)
VOXELLE_ON_DEMAND(curl, CURLcode, curl_easy_perform, (CURL * easy), (easy), CURLE_FAILED_INIT)
VOXELLE_ON_DEMAND(curl, void, curl_easy_cleanup, (CURL * easy), (easy), )
VOXELLE_ON_DEMAND(curl, const char*, curl_easy_strerror, (CURLcode code), (code), "no web library")

// An option's number says the type of its value (curl.h's CURLOPTTYPE_*),
// so the value is read as what it is before it is passed on.
extern "C" CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
  using Real = CURLcode (*)(CURL*, CURLoption, ...);
  static const Real real = reinterpret_cast<Real>(curl.Find("curl_easy_setopt"));
  if (real == nullptr) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, option);
  CURLcode rc;
  switch (option / 10000 * 10000) {
    case CURLOPTTYPE_LONG: rc = real(easy, option, va_arg(values, long)); break;
    case CURLOPTTYPE_FUNCTIONPOINT: rc = real(easy, option, va_arg(values, void (*)())); break;
    case CURLOPTTYPE_OFF_T: rc = real(easy, option, va_arg(values, curl_off_t)); break;
    default: rc = real(easy, option, va_arg(values, void*)); break;  // objects, strings, lists, blobs
  }
  va_end(values);
  return rc;
}

// Every answer is written through a pointer.
extern "C" CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
  using Real = CURLcode (*)(CURL*, CURLINFO, ...);
  static const Real real = reinterpret_cast<Real>(curl.Find("curl_easy_getinfo"));
  if (real == nullptr) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, info);
  void* answer = va_arg(values, void*);
  va_end(values);
  return real(easy, info, answer);
}
