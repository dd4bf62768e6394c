#include "engine/share/DesktopShareSheet.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace voxelle {

namespace fs = std::filesystem;

namespace {

// Runs a program with an argument vector; returns its standard output when
// `capture` is set. Standard input is /dev/null.
bool Run(std::vector<std::string> args, std::string* capture, bool wait) {
  int pipeFds[2] = {-1, -1};
  if (capture && ::pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (capture) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (capture) {
    ::close(pipeFds[1]);
    if (rc == 0) {
      char buf[512];
      ssize_t n;
      while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0 && capture->size() < 4096) capture->append(buf, size_t(n));
    }
    ::close(pipeFds[0]);
  }
  if (rc != 0) return false;
  if (wait) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // The opener may stay a while; reap it off the main thread.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

fs::path DesktopShareSheet::PicturesFolder() {
  std::string out;
  if (Run({"xdg-user-dir", "PICTURES"}, &out, true)) {
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    std::error_code ec;
    if (!out.empty() && fs::is_directory(out, ec)) return out;
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  return {};
}

std::string DesktopShareSheet::CopyName(const fs::path& source, long long seconds) {
  const std::string ext = source.has_extension() ? source.extension().string() : ".png";
  return "Voxelle-" + std::to_string(seconds) + ext;
}

bool DesktopShareSheet::Share(const ShareRequest& request, std::string* error) {
  std::error_code ec;
  if (request.filePath.empty() || !fs::is_regular_file(request.filePath, ec)) {
    if (error) *error = "no file to share";
    return false;
  }
  const fs::path folder = PicturesFolder();
  if (folder.empty()) {
    if (error) *error = "no pictures or home folder";
    return false;
  }
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const fs::path target = folder / CopyName(request.filePath, now);
  fs::copy_file(request.filePath, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    if (error) *error = "cannot copy to " + target.string() + ": " + ec.message();
    return false;
  }
  Log::Info("[Share] saved " + target.string());
  if (openFolder && !Run({"xdg-open", folder.string()}, nullptr, false))
    Log::Warning("[Share] cannot start xdg-open for " + folder.string());
  return true;
}

}  // namespace voxelle
