#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace voxelle {

// A shared library opened when one of its functions is first called
// instead of when the program starts: a run that never plays a sound or
// makes a request never loads the mixer or the web library, nor the dozens
// of libraries they pull in, and the one that does loads them on the
// thread that first needs them (the audio or request worker), off the way
// to the first frame. The program defines the library's functions itself
// (VOXELLE_ON_DEMAND), each passing on to the real one found here.
class OnDemandLibrary {
 public:
  // The names to try, in order (the library's sonames).
  explicit OnDemandLibrary(std::vector<std::string> names) : names_(std::move(names)) {}
  OnDemandLibrary(const OnDemandLibrary&) = delete;
  OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

  // The address of `symbol`, null when the library or the symbol cannot be
  // had (error() says why). Opens the library on the first call; safe from
  // any thread.
  void* Find(const char* symbol);
  // Why the library or the last symbol missing could not be had.
  std::string error() const;

 private:
  void Open();
  std::vector<std::string> names_;
  std::once_flag once_;
  void* handle_ = nullptr;
  mutable std::mutex errorMutex_;
  std::string error_;
};

}  // namespace voxelle

// Defines the function `name` of a library's header: the first call finds
// the real one in `library` (an OnDemandLibrary), every call passes on to
// it; without it, the call returns `failed` (a value of the return type).
// Hidden: a library the program does link (a test's TLS server linking
// libcrypto) keeps calling its own functions, never these.
#define VOXELLE_ON_DEMAND(library, ret, name, params, args, failed)     \
  extern "C" __attribute__((visibility("hidden"))) ret name params {   \
    using Real = ret(*) params;                                        \
    static const Real real = reinterpret_cast<Real>((library).Find(#name)); \
    if (real == nullptr) return failed;                                \
    return real args;                                                  \
  }
