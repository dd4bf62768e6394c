#include "game/core/CommandLine.h"

#include <charconv>

namespace voxelle {

namespace {
template <typename N>
bool ParseNumber(const std::string& text, N& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

std::string CommandLine::Usage() {
  return "usage: voxelle [options]\n"
         "  --headless          run without a window\n"
         "  --data-dir DIR      keep saves and settings in DIR (also VOXELLE_DATA_DIR)\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            seed of the game's random source\n"
         "  --help              this text\n"
         "  --version           the game's version\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--help" || a == "-h") {
      cl.showHelp = true;
    } else if (a == "--version") {
      cl.showVersion = true;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return std::nullopt;
      cl.dataDir = *v;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
        error = "--frames takes a whole number of frames, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      unsigned long long s = 0;
      if (!ParseNumber(*v, s)) {
        error = "--seed takes a whole number, not '" + *v + "'";
        return std::nullopt;
      }
      cl.seed = s;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace voxelle
