/*
 * Takes the text of a level through three stages: JSON is parsed, the description is read and
 * checked into a LevelDesign, and LevelAssembler builds a template from it. Failures in the first
 * two travel as exceptions up to CheckText, which turns them into an error string led by the
 * source name. Check and CheckText stop before assembly and hand back a function that does it
 * later, while Parse and Load go on to build at once. Limits on bytes, pieces and cells are
 * applied before anything is built.
 */
#include "game/level/LevelFile.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"
#include "game/level/LevelAssembler.h"
#include "game/level/LevelDesign.h"
#include "game/level/LevelLook.h"
#include "game/level/PieceKind.h"

namespace voxelle {

namespace {

using Json = JsonReader::Json;
using Fail = JsonReader::Failure;

// The settings every piece has, then those of its kind.
PieceDesign ReadPiece(LevelReader& r) {
  // A piece starts as a single cell, with `to` equal to `at` and `cells` at 1; the reader of its
  // kind changes these when it fills a box. The unknown-kind check has to leave by exception,
  // because the following line already calls through p.kind.
  PieceDesign p;
  const std::string kind = r.Text("kind", "", true);
  p.kind = PieceKind::Find(kind);
  p.at = r.Point("at");
  p.to = p.at;
  if (!p.kind) r.Error("kind", "unknown kind '" + kind + "'");
  p.kind->read(r, p);
  // Has to follow the kind's own reader, which asks for settings this function knows nothing
  // about.
  r.RejectUnknown("is not a setting of this piece");
  return p;
}

// Counted from the checked description, before anything is built.
void CheckCells(const LevelDesign& design) {
  // The sum is tested after each piece, so the error names the piece that crosses the bound.
  // Pieces of 15000, 4000 and 2000 cells give 15000, 19000 and 21000, and pieces[2] is reported. A
  // total of exactly 20000 passes.
  long long total = 0;
  for (std::size_t i = 0; i < design.pieces.size(); ++i) {
    const long long cells = design.pieces[i].cells;
    total += cells;
    if (total > LevelFile::kMaxCells)
      throw Fail{"pieces[" + std::to_string(i) + "]", (cells > 1 ? "fills " + std::to_string(cells) + " cells; " : "") +
                                                          "the level would build more than " +
                                                          std::to_string(LevelFile::kMaxCells) + " cells"};
  }
}

// One exit at least, names given once, every named piece that is needed there.
void CheckWhole(const LevelDesign& design) {
  // The cell bound comes first, then two passes over the pieces. All names must be collected
  // before any need is looked up, since a gate may stand ahead of its switch in the file.
  CheckCells(design);
  bool exit = false;
  std::map<std::string, std::string_view> named;  // name → kind
  for (std::size_t i = 0; i < design.pieces.size(); ++i) {
    const PieceDesign& p = design.pieces[i];
    exit |= p.kind->name == "exit";
    // One set of names serves all kinds: emplace refuses a name already taken, even by a piece of
    // another kind. Unnamed pieces are left out and may repeat freely.
    if (!p.name.empty() && !named.emplace(p.name, p.kind->name).second)
      throw Fail{"pieces[" + std::to_string(i) + "].name",
                 "a second " + std::string(p.kind->name) + " named '" + p.name + "'"};
  }
  if (!exit) throw Fail{"pieces", "the level has no exit"};
  for (std::size_t i = 0; i < design.pieces.size(); ++i) {
    const auto& needs = design.pieces[i].needs;
    if (needs.name.empty()) continue;
    const auto it = named.find(needs.name);
    // `needs.key` is both the setting's name and the kind the named piece must have, so a gate
    // whose "switch" setting names a coin fails just like one naming nothing.
    if (it == named.end() || it->second != needs.key)
      throw Fail{"pieces[" + std::to_string(i) + "]." + needs.key, "no " + needs.key + " is named '" + needs.name + "'"};
  }
}

LevelDesign ReadLevel(const Json& doc, const LevelLook& look) {
  if (!doc.is_object()) throw Fail{"(top)", "a level is a JSON object"};
  LevelDesign design;
  LevelReader top(doc, "level", look, design.palette);
  top.Number("format", 1, 1, 1, true);
  design.name = top.Text("name", "", true);
  design.start = top.Point("start");
  // The palette has to be read before the pieces: each piece's reader is given design.palette, and
  // a look defined only in this file is found there.
  if (const Json* pal = top.Find("palette")) {
    if (!pal->is_object() || pal->size() > 64) top.Error("palette", "must be an object of at most 64 colours");
    JsonReader colours = top.Object("palette");
    for (const auto& [name, v] : pal->items()) design.palette[name] = colours.Colour(name.c_str(), Rgba::White());
  }
  if (const Json* g = top.Find("guides")) {
    if (!g->is_array() || g->size() > 16) top.Error("guides", "must be a list of at most 16 guide names");
    for (const auto& name : *g) {
      if (!name.is_string()) top.Error("guides", "must be a list of names");
      design.guides.push_back(name.get<std::string>());
    }
  }
  // The fallback 0 lies outside the accepted 1 to 9999, so a par of 0 can only mean the file gave
  // none.
  design.par = int(top.Number("par", 0, 1, 9999, true));
  const Json& pieces = top.At("pieces");
  if (!pieces.is_array()) top.Error("pieces", "must be a list");
  // Tested before the loop, so an overlong list is refused without reading a single piece.
  if (pieces.size() > std::size_t(LevelFile::kMaxPieces)) top.Error("pieces", "has too many pieces");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string place = "pieces[" + std::to_string(i) + "]";
    if (!pieces[i].is_object()) throw Fail{place, "must be an object"};
    LevelReader r(pieces[i], place, look, design.palette);
    design.pieces.push_back(ReadPiece(r));
  }
  top.RejectUnknown("is not a setting of this piece");
  CheckWhole(design);
  return design;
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
  // Reached only after a caught exception; Parse turns this null into an error for its caller.
  return nullptr;
}

}  // namespace

LevelFile::Checked LevelFile::CheckText(std::string_view text, std::string_view sourceName, const LevelLook& look) {
  Checked out;
  const std::string src(sourceName);
  try {
    // The checked description is small next to its template and its JSON.
    auto design = std::make_shared<const LevelDesign>(ReadLevel(JsonReader::Parse(text), look));
    out.design = design;
    // The function shares ownership of the design and has its own copy of the source name, so it
    // still works after the Checked and the caller's text are gone. The `look` used for checking
    // is not kept; the caller passes one when building.
    out.assemble = [design, src](LevelLook& with) { return Assemble(*design, src, with); };
  } catch (const Fail& f) {
    out.error = src + ": " + f.Text();
  } catch (const std::exception& e) {
    out.error = src + ": " + e.what();
  }
  return out;
}

LevelFile::Checked LevelFile::Check(const std::filesystem::path& path, const LevelLook& look) {
  std::string error;
  auto text = ReadFileBounded(path, kMaxBytes, &error);
  // The initialisers follow the member order of Checked: assemble, design, error. An empty
  // `assemble` is what makes the result test false.
  if (!text) return Checked{nullptr, nullptr, path.string() + ": " + error};
  return CheckText(*text, path.string(), look);
}

LevelFile::Result LevelFile::Parse(std::string_view text, std::string_view sourceName, LevelLook& look) {
  Checked checked = CheckText(text, sourceName, look);
  if (!checked) return Result{nullptr, std::move(checked.error)};
  Result out;
  out.level = checked.assemble(look);
  // The cause was already logged by Assemble, so the error here only says that building failed.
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
