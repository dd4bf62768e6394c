#include "engine/web/BrowserLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace voxelle {

namespace {
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

BrowserLauncher::BrowserLauncher(std::vector<std::string> command) : command_(std::move(command)) {}

BrowserLauncher::~BrowserLauncher() { Reap(); }

bool BrowserLauncher::IsOpenableUrl(std::string_view url) {
  if (url.size() > 2048) return false;
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
  return std::all_of(url.begin(), url.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b > 0x20 && b < 0x7f;
  });
}

bool BrowserLauncher::Open(const std::string& url, std::string* error) {
  Reap();
  if (!IsOpenableUrl(url)) {
    SetError(error, "refused address '" + url.substr(0, 80) + "'");
    return false;
  }
  if (command_.empty()) {
    SetError(error, "no browser command");
    return false;
  }
  std::vector<char*> argv;
  for (auto& a : command_) argv.push_back(a.data());
  std::string arg = url;
  argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetError(error, "cannot start " + command_.front() + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void BrowserLauncher::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace voxelle
