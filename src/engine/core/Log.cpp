#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace voxelle {

namespace {
std::mutex g_logMutex;
Log::Sink g_sink;
Log::Level g_minimum = Log::Level::Info;
}  // namespace

const char* Log::LevelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

void Log::Write(Level level, std::string_view message) {
  Sink sink;
  {
    std::lock_guard lock(g_logMutex);
    sink = g_sink;
    if (level >= g_minimum)
      std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
  }
  if (sink) sink(level, message);
}

void Log::SetMinimumLevel(Level level) {
  std::lock_guard lock(g_logMutex);
  g_minimum = level;
}

Log::Level Log::MinimumLevel() {
  std::lock_guard lock(g_logMutex);
  return g_minimum;
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_logMutex);
  std::swap(sink, g_sink);
  return sink;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](Log::Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace voxelle
