#include "engine/core/OnDemandLibrary.h"

#include <dlfcn.h>

namespace voxelle {

void OnDemandLibrary::Open() {
  std::string why;
  for (const std::string& name : names_) {
    // Lazy binding: the library's own functions are bound as they are called.
    handle_ = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle_ != nullptr) return;
    const char* e = dlerror();
    why += (why.empty() ? "" : "; ") + std::string(e ? e : name + ": cannot be opened");
  }
  std::lock_guard lock(errorMutex_);
  error_ = why.empty() ? "no library named" : why;
}

void* OnDemandLibrary::Find(const char* symbol) {
  std::call_once(once_, [this] { Open(); });
  if (handle_ == nullptr) return nullptr;
  void* address = dlsym(handle_, symbol);
  if (address == nullptr) {
    std::lock_guard lock(errorMutex_);
    error_ = std::string(symbol) + ": not in the library";
  }
  return address;
}

std::string OnDemandLibrary::error() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

}  // namespace voxelle
