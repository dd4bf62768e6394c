#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace voxelle {

// Limits of every request a client makes.
struct WebOptions {
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{60000};  // a whole GET or POST, body included
  std::size_t maxBytes = 64u << 20;               // a larger body is an error
  long maxRedirects = 5;
  std::string userAgent = "voxelle/0.1";
  // The certificates to trust instead of the system's (PEM); empty: the
  // system's. Verification stays on either way.
  std::string caFile;

  // The defaults, with `caFile` from VOXELLE_CA_FILE when it is set: a test
  // server's own authority, for the game run against it.
  static WebOptions FromEnvironment();
};

// The package server's probe waits at most this long.
inline constexpr std::chrono::milliseconds kHeadProbeTimeout{1200};

}  // namespace voxelle
