#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace voxelle {

// The platform log: levelled lines to standard error. Tests and tools can
// install a sink to read what was logged.
class Log {
 public:
  enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Write(Level level, std::string_view message);
  static void Debug(std::string_view m) { Write(Level::Debug, m); }
  static void Info(std::string_view m) { Write(Level::Info, m); }
  static void Warning(std::string_view m) { Write(Level::Warning, m); }
  static void Error(std::string_view m) { Write(Level::Error, m); }

  // Lines below this level are dropped (standard error only; sinks see all).
  static void SetMinimumLevel(Level level);
  static Level MinimumLevel();
  // Replaces the extra sink; returns the previous one.
  static Sink SetSink(Sink sink);
  static const char* LevelName(Level level);
};

// Captures log lines for as long as it lives (for tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    Log::Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace voxelle
