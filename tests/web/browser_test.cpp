#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/web/BrowserLauncher.h"

using namespace voxelle;
namespace fs = std::filesystem;

TEST(BrowserLauncher, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
  const std::pair<std::string, bool> cases[] = {
      {"https://example.org/studio", true},
      {"HTTP://example.org", true},
      {"http://example.org/a?b=c&d=$(id)#x", true},  // passed as one argument, never interpreted
      {"https://", false},
      {"https:///path", false},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://example.org/" + std::string(3000, 'a'), false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(BrowserLauncher::IsOpenableUrl(url), ok) << url;
}

namespace {
// A stand-in browser that writes its one argument to a file, so the test
// sees exactly what the launcher passed.
struct Recorder {
  fs::path out = fs::temp_directory_path() / ("voxelle-browser-" + std::to_string(::getpid()) + ".txt");
  Recorder() { fs::remove(out); }
  ~Recorder() { fs::remove(out); }
  std::vector<std::string> Command() const {
    return {"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", out.string()};
  }
  std::string WaitForContent() const {
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};
}  // namespace

TEST(BrowserLauncher, PassesTheAddressAsOneArgumentUntouched) {
  Recorder rec;
  BrowserLauncher launcher(rec.Command());
  const std::string url = "https://example.org/p?q=$(touch${IFS}x);`id`&r='\"|";
  std::string error;
  ASSERT_TRUE(launcher.Open(url, &error)) << error;
  EXPECT_EQ(rec.WaitForContent(), url);
  for (int i = 0; i < 200 && launcher.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    launcher.Reap();
  }
  EXPECT_EQ(launcher.running(), 0u);
}

TEST(BrowserLauncher, RefusedAddressesAndMissingProgramsAreErrors) {
  Recorder rec;
  BrowserLauncher launcher(rec.Command());
  std::string error;
  EXPECT_FALSE(launcher.Open("file:///etc/passwd", &error));
  EXPECT_NE(error.find("refused"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(rec.out));

  BrowserLauncher missing({"/nonexistent/xdg-open"});
  error.clear();
  const bool started = missing.Open("https://example.org", &error);
  // posix_spawnp may report a missing program at once or through the child's exit.
  if (!started) {
    EXPECT_NE(error.find("cannot start"), std::string::npos);
  }
}
