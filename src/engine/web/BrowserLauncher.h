#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace voxelle {

// Opens addresses in the system browser by starting a program (xdg-open by
// default) with the address as its last argument. No shell is involved, so
// nothing in the address is interpreted.
class BrowserLauncher {
 public:
  explicit BrowserLauncher(std::vector<std::string> command = {"xdg-open"});
  ~BrowserLauncher();
  BrowserLauncher(const BrowserLauncher&) = delete;
  BrowserLauncher& operator=(const BrowserLauncher&) = delete;

  // http or https, a host, printable ASCII only, at most 2048 bytes.
  static bool IsOpenableUrl(std::string_view url);

  bool Open(const std::string& url, std::string* error = nullptr);
  // Collects children that have exited, without blocking.
  void Reap();
  std::size_t running() const { return children_.size(); }

 private:
  std::vector<std::string> command_;
  std::vector<pid_t> children_;
};

}  // namespace voxelle
