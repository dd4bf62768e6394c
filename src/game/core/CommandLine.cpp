#include "game/core/CommandLine.h"

#include <charconv>
#include <cstdlib>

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
         "  --window WxH        window size in pixels (default 540x960)\n"
         "  --screenshot FILE   run --frames frames (default 30), save a PNG, exit\n"
         "  --level NAME        start in this level, e.g. w1.0\n"
         "  --file LEVEL.json   play a level file that is in no world\n"
         "  --moves UDLR...     headless: play these rolls, print the outcome as JSON\n"
         "  --packages          play only the worlds of the packages in the data directory\n"
         "  --shadows MODE      off, hard or soft, over the game's own option\n"
         "  --glitch-drift X    show the glitch effect with colour drift X (0..1)\n"
         "  --rain              rain over the level\n"
         "  --demo              play the demo level (demo/demo.json of the game's data)\n"
         "  --e2e-trace         print the game's state, the cube's and the buttons'\n"
         "                      window positions on stdout when they change (tests)\n"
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
    } else if (a == "--window") {
      const std::string* v = value("--window");
      if (!v) return std::nullopt;
      const auto x = v->find('x');
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), cl.windowWidth) ||
          !ParseNumber(v->substr(x + 1), cl.windowHeight) || cl.windowWidth < 16 || cl.windowHeight < 16 ||
          cl.windowWidth > 8192 || cl.windowHeight > 8192) {
        error = "--window takes WIDTHxHEIGHT in pixels (16 to 8192), not '" + *v + "'";
        return std::nullopt;
      }
      cl.windowGiven = true;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      cl.screenshot = *v;
    } else if (a == "--level") {
      const std::string* v = value("--level");
      if (!v) return std::nullopt;
      cl.level = *v;
    } else if (a == "--file") {
      const std::string* v = value("--file");
      if (!v) return std::nullopt;
      cl.levelFile = *v;
    } else if (a == "--packages") {
      cl.packages = true;
    } else if (a == "--moves") {
      const std::string* v = value("--moves");
      if (!v) return std::nullopt;
      cl.moves = *v;
    } else if (a == "--shadows") {
      const std::string* v = value("--shadows");
      if (!v) return std::nullopt;
      if (*v != "off" && *v != "hard" && *v != "soft") {
        error = "--shadows takes off, hard or soft, not '" + *v + "'";
        return std::nullopt;
      }
      cl.shadows = *v;
    } else if (a == "--glitch-drift") {
      const std::string* v = value("--glitch-drift");
      if (!v) return std::nullopt;
      char* end = nullptr;
      cl.glitchDrift = std::strtof(v->c_str(), &end);
      if (end == v->c_str() || *end != '\0' || !(cl.glitchDrift >= 0.f && cl.glitchDrift <= 1.f)) {
        error = "--glitch-drift takes a number from 0 to 1, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--rain") {
      cl.rain = true;
    } else if (a == "--demo") {
      cl.demo = true;
    } else if (a == "--e2e-trace") {
      cl.e2eTrace = true;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (cl.demo && (cl.level || cl.levelFile)) {
    error = "--demo plays its own level; leave out --level and --file";
    return std::nullopt;
  }
  return cl;
}

}  // namespace voxelle
