/*
 * Converts a level address between its two names, its display text and its record form. The record
 * can be the root of its own stream or an object inside a larger graph; both ways share AddTo for
 * writing and FromView for reading, so the member layout is kept in one place.
 */
#include "game/save/records/level_data.h"

namespace voxelle {

namespace {
constexpr std::string_view kClass = "LevelData";

const std::shared_ptr<const nrbf::ClassInfo>& Info() {
  static const auto info =
      GameClass(kClass, {{"worldName", nrbf::SlotType::String()}, {"levelName", nrbf::SlotType::String()}});
  return info;
}

// Expects a view whose class is already settled: FromGraph checks the name itself, while Decode
// hands it to DecodeRoot. A null name is an error.
nrbf::Result<LevelData> FromView(const ClassView& view) {
  auto world = view.String("worldName");
  auto level = view.String("levelName");
  if (!world) return world.error();
  if (!level) return level.error();
  return LevelData(std::move(*world), std::move(*level));
}
}  // namespace

std::string LevelData::DisplayName() const { return worldName + "." + levelName; }

std::optional<LevelData> LevelData::Parse(std::string_view displayName) {
  const auto dot = displayName.find('.');
  // Rejects "w1", ".0" and "w1.". Later dots stay in the level name, so "a.b.c" gives world "a"
  // and level "b.c"; a world name must therefore hold no dot if DisplayName is to be parsed back.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == displayName.size()) return std::nullopt;
  return LevelData(std::string(displayName.substr(0, dot)), std::string(displayName.substr(dot + 1)));
}

nrbf::Value LevelData::AddTo(nrbf::Graph& graph) const {
  return graph.AddClass(Info(), {graph.AddString(worldName), graph.AddString(levelName)});
}

nrbf::Result<LevelData> LevelData::FromGraph(const nrbf::Graph& graph, nrbf::Value ref, std::string_view what) {
  auto view = ClassView::Of(graph, ref, what);
  if (!view) return view.error();
  if (auto named = view->ExpectName(kClass); !named) return named.error();
  return FromView(*view);
}

nrbf::Result<Bytes> LevelData::Encode() const {
  nrbf::Graph graph;
  const nrbf::Value root = AddTo(graph);
  return EncodeGraph(graph, root);
}

nrbf::Result<LevelData> LevelData::Decode(std::span<const std::uint8_t> bytes) {
  nrbf::Graph graph;
  auto root = DecodeRoot(bytes, kClass, graph);
  if (!root) return root.error();
  return FromView(*root);
}

}  // namespace voxelle
