#include "game/level/LevelFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/files/FileSystem.h"
#include "game/level/LevelAssembler.h"
#include "game/level/LevelLook.h"
#include "game/level/LevelDesign.h"

namespace voxelle {

namespace {

using Json = nlohmann::json;

struct Fail {
  std::string place, what;
};

constexpr float kMaxCoordinate = 512.f;

// Reads one JSON object, remembering where it is for error messages and
// which of its settings were used, so a misspelt one is reported.
class Reader {
 public:
  Reader(const Json& j, std::string place) : j_(j), place_(std::move(place)) {}

  const std::string& place() const { return place_; }
  [[noreturn]] void Error(const std::string& key, const std::string& what) const {
    throw Fail{key.empty() ? place_ : place_ + "." + key, what};
  }
  bool Has(const char* key) {
    used_.insert(key);
    return j_.contains(key);
  }
  const Json& At(const char* key) {
    if (!Has(key)) Error(key, "missing");
    return j_[key];
  }
  std::string Text(const char* key, std::string fallback, bool required = false) {
    if (!Has(key)) {
      if (required) Error(key, "missing");
      return fallback;
    }
    const Json& v = j_[key];
    if (!v.is_string()) Error(key, "must be text");
    const auto s = v.get<std::string>();
    if (s.size() > 64) Error(key, "is longer than 64 characters");
    return s;
  }
  double Number(const char* key, double fallback, double lo, double hi, bool whole = false) {
    if (!Has(key)) return fallback;
    const Json& v = j_[key];
    if (!v.is_number()) Error(key, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
      Error(key, "is out of range (" + FormatRange(lo, hi) + ")");
    if (whole && d != std::floor(d)) Error(key, "must be a whole number");
    return d;
  }
  bool Flag(const char* key, bool fallback) {
    if (!Has(key)) return fallback;
    if (!j_[key].is_boolean()) Error(key, "must be true or false");
    return j_[key].get<bool>();
  }
  Vec3 Point(const Json& v, const std::string& key) const {
    if (!v.is_array() || v.size() != 3) Error(key, "must be [x, y, z]");
    float c[3];
    for (int i = 0; i < 3; ++i) {
      if (!v[std::size_t(i)].is_number()) Error(key, "must be [x, y, z] numbers");
      const double d = v[std::size_t(i)].get<double>();
      if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate)
        Error(key, "lies outside the level's space (±" + std::to_string(int(kMaxCoordinate)) + ")");
      c[i] = float(d);
    }
    return {c[0], c[1], c[2]};
  }
  Vec3 Point(const char* key) { return Point(At(key), key); }
  void RejectUnknown() const {
    for (const auto& [k, v] : j_.items())
      if (!used_.count(k)) Error(k, "is not a setting of this piece");
  }

 private:
  static std::string FormatRange(double lo, double hi) {
    auto f = [](double d) {
      std::string s = std::to_string(d);
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    return f(lo) + " to " + f(hi);
  }
  const Json& j_;
  std::string place_;
  std::set<std::string> used_;
};

const std::set<std::string> kMoverAxes = {"+x", "-x", "+y", "-y", "+z", "-z", "none"};
const std::set<std::string> kFloatAxes = {"up", "down", "left", "right", "none"};

void ReadTravel(Reader& r, PieceDesign& p, const std::set<std::string>& axes) {
  p.axis = r.Text("axis", "none", true);
  if (!axes.count(p.axis)) r.Error("axis", "unknown axis '" + p.axis + "'");
  p.steps = int(r.Number("steps", 1, 0, 64, true));
  p.stepLength = float(r.Number("stepLength", 1, 0, 16));
  p.speed = int(r.Number("speed", 100, 1, 5000, true));
}

void ReadLook(Reader& r, PieceDesign& p, const std::string& fallback, const LevelLook& look,
              const std::map<std::string, Rgba, std::less<>>& palette) {
  p.look = r.Text("look", fallback);
  if (!palette.count(p.look) && !look.HasLook(p.look)) r.Error("look", "unknown look '" + p.look + "'");
}

PieceDesign ReadPiece(Reader& r, const LevelLook& look, const std::map<std::string, Rgba, std::less<>>& palette) {
  PieceDesign p;
  p.kind = r.Text("kind", "", true);
  p.at = r.Point("at");
  const std::string& k = p.kind;
  if (k == "block" || k == "water") {
    p.to = r.Has("to") ? r.Point("to") : p.at;
    if (k == "block") ReadLook(r, p, "grass", look, palette);
    const Vec3 d = p.to - p.at;
    if (d.x < 0 || d.y < 0 || d.z < 0) r.Error("to", "must not lie below 'at' on any axis");
  } else if (k == "coin" || k == "enemy" || k == "checkpoint") {
  } else if (k == "exit") {
    p.next = r.Text("next", "");
    ReadLook(r, p, "exit", look, palette);
  } else if (k == "mover" || k == "elevator" || k == "gate") {
    ReadTravel(r, p, kMoverAxes);
    ReadLook(r, p, k == "gate" ? "gate" : "wood", look, palette);
    if (k == "elevator") p.turnBased = r.Flag("turnBased", false);
    if (k == "gate") p.target = r.Text("switch", "", true);
  } else if (k == "conveyor") {
    const Json& pts = r.At("points");
    if (!pts.is_array() || pts.empty()) r.Error("points", "a conveyor needs at least one way point");
    if (pts.size() > 64) r.Error("points", "has more than 64 way points");
    for (std::size_t i = 0; i < pts.size(); ++i) p.points.push_back(r.Point(pts[i], "points[" + std::to_string(i) + "]"));
    p.stepLength = float(r.Number("stepLength", 1, 0, 16));
    p.hazard = r.Flag("hazard", false);
    ReadLook(r, p, p.hazard ? "hazard" : "metal", look, palette);
  } else if (k == "switch") {
    p.name = r.Text("name", "", true);
    p.key = r.Text("key", "");
    ReadLook(r, p, "switch", look, palette);
  } else if (k == "key") {
    p.key = r.Text("item", "", true);
    if (p.key.empty()) r.Error("item", "must not be empty");
    ReadLook(r, p, "key", look, palette);
  } else if (k == "character") {
    p.character = r.Text("character", "", true);
  } else if (k == "floater") {
    p.axis = r.Text("axis", "up");
    if (!kFloatAxes.count(p.axis)) r.Error("axis", "unknown axis '" + p.axis + "'");
    p.distance = float(r.Number("distance", 0.25, 0, 16));
    p.rate = float(r.Number("speed", 0.25, 0, 16));
    ReadLook(r, p, "stone", look, palette);
  } else if (k == "spinner") {
    p.rate = float(r.Number("speed", 45, -720, 720));
    p.swing = r.Flag("swing", false);
    ReadLook(r, p, "stone", look, palette);
  } else {
    r.Error("kind", "unknown kind '" + k + "'");
  }
  r.RejectUnknown();
  return p;
}

Rgba ParseColour(const Reader& r, const std::string& key, const Json& v) {
  if (!v.is_string()) r.Error(key, "must be a colour like \"#8ccb5e\"");
  const auto s = v.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') r.Error(key, "must be a colour like \"#8ccb5e\"");
  unsigned long value = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) r.Error(key, "must be a colour like \"#8ccb5e\"");
    value = value * 16 + unsigned(d);
  }
  if (s.size() == 7) return Rgba::FromHex(unsigned(value));
  return Rgba::FromHex(unsigned(value >> 8), float(value & 0xFF) / 255.f);
}

// Cells of one piece: the box of a fill, one for anything else.
long long CellsOf(const PieceDesign& p) {
  if (p.kind != "block" && p.kind != "water") return 1;
  const Vec3 d = p.to - p.at;
  return (std::lround(d.x) + 1LL) * (std::lround(d.y) + 1LL) * (std::lround(d.z) + 1LL);
}

// Counted from the checked description, before anything is built.
void CheckCells(const LevelDesign& design) {
  long long total = 0;
  for (std::size_t i = 0; i < design.pieces.size(); ++i) {
    const long long cells = CellsOf(design.pieces[i]);
    total += cells;
    if (total > LevelFile::kMaxCells)
      throw Fail{"pieces[" + std::to_string(i) + "]", (cells > 1 ? "fills " + std::to_string(cells) + " cells; " : "") +
                                                          "the level would build more than " +
                                                          std::to_string(LevelFile::kMaxCells) + " cells"};
  }
}

void CheckWhole(const LevelDesign& design) {
  CheckCells(design);
  bool exit = false;
  std::set<std::string> switches;
  for (std::size_t i = 0; i < design.pieces.size(); ++i) {
    const PieceDesign& p = design.pieces[i];
    exit |= p.kind == "exit";
    if (p.kind == "switch" && !switches.insert(p.name).second)
      throw Fail{"pieces[" + std::to_string(i) + "].name", "a second switch named '" + p.name + "'"};
  }
  if (!exit) throw Fail{"pieces", "the level has no exit"};
  for (std::size_t i = 0; i < design.pieces.size(); ++i) {
    const PieceDesign& p = design.pieces[i];
    if (p.kind == "gate" && !switches.count(p.target))
      throw Fail{"pieces[" + std::to_string(i) + "].switch", "no switch is named '" + p.target + "'"};
  }
}

LevelDesign ReadLevel(const Json& doc, const LevelLook& look) {
  if (!doc.is_object()) throw Fail{"(top)", "a level is a JSON object"};
  Reader top(doc, "level");
  const int format = int(top.Number("format", 1, 1, 1, true));
  (void)format;
  LevelDesign design;
  design.name = top.Text("name", "", true);
  design.start = top.Point("start");
  if (top.Has("palette")) {
    const Json& pal = doc["palette"];
    if (!pal.is_object() || pal.size() > 64) top.Error("palette", "must be an object of at most 64 colours");
    for (const auto& [name, v] : pal.items()) design.palette[name] = ParseColour(top, "palette." + name, v);
  }
  if (top.Has("guides")) {
    const Json& g = doc["guides"];
    if (!g.is_array() || g.size() > 16) top.Error("guides", "must be a list of at most 16 guide names");
    for (const auto& name : g) {
      if (!name.is_string()) top.Error("guides", "must be a list of names");
      design.guides.push_back(name.get<std::string>());
    }
  }
  design.par = int(top.Number("par", 0, 1, 9999, true));
  const Json& pieces = top.At("pieces");
  if (!pieces.is_array()) top.Error("pieces", "must be a list");
  if (pieces.size() > std::size_t(LevelFile::kMaxPieces)) top.Error("pieces", "has too many pieces");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].is_object()) throw Fail{"pieces[" + std::to_string(i) + "]", "must be an object"};
    Reader r(pieces[i], "pieces[" + std::to_string(i) + "]");
    design.pieces.push_back(ReadPiece(r, look, design.palette));
  }
  top.RejectUnknown();
  CheckWhole(design);
  return design;
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  int line = 1, col = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The one place a checked level is built: running out of memory there gives
// no level and a log line naming the file, never an ended game.
std::shared_ptr<Template> Assemble(const LevelDesign& design, const std::string& src, LevelLook& look) {
  try {
    return LevelAssembler(look).Build(design, src);
  } catch (const std::bad_alloc&) {
    Log::Error("[Levels] " + src + ": not enough memory to build the level");
  } catch (const std::exception& e) {
    Log::Error("[Levels] " + src + ": " + e.what());
  }
  return nullptr;
}

}  // namespace

LevelFile::Checked LevelFile::CheckText(std::string_view text, std::string_view sourceName, const LevelLook& look) {
  Checked out;
  const std::string src(sourceName);
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    out.error = src + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON";
    return out;
  } catch (const Json::exception& e) {
    // A number too large for a double is an out_of_range, not a parse_error.
    out.error = src + ": not valid JSON (" + e.what() + ")";
    return out;
  }
  try {
    // The checked description is small next to its template and its JSON.
    auto design = std::make_shared<const LevelDesign>(ReadLevel(doc, look));
    out.assemble = [design, src](LevelLook& with) { return Assemble(*design, src, with); };
  } catch (const Fail& f) {
    out.error = src + ": " + f.place + ": " + f.what;
  } catch (const std::exception& e) {
    out.error = src + ": " + e.what();
  }
  return out;
}

LevelFile::Checked LevelFile::Check(const std::filesystem::path& path, const LevelLook& look) {
  std::string error;
  auto text = ReadFileBounded(path, kMaxBytes, &error);
  if (!text) return Checked{nullptr, path.string() + ": " + error};
  return CheckText(*text, path.string(), look);
}

LevelFile::Result LevelFile::Parse(std::string_view text, std::string_view sourceName, LevelLook& look) {
  Checked checked = CheckText(text, sourceName, look);
  if (!checked) return Result{nullptr, std::move(checked.error)};
  Result out;
  out.level = checked.assemble(look);
  if (!out.level) out.error = std::string(sourceName) + ": the level could not be built";
  return out;
}

LevelFile::Result LevelFile::Load(const std::filesystem::path& path, LevelLook& look) {
  std::string error;
  auto text = ReadFileBounded(path, kMaxBytes, &error);
  if (!text) return Result{nullptr, path.string() + ": " + error};
  return Parse(*text, path.string(), look);
}

}  // namespace voxelle
