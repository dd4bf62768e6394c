#pragma once
// A level address: world "w1" and level "0"; shown as "w1.0".
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/save/records/record_stream.h"

namespace voxelle {

struct LevelData {
  std::string worldName;
  std::string levelName;

  LevelData() = default;
  LevelData(std::string world, std::string level) : worldName(std::move(world)), levelName(std::move(level)) {}

  // world + "." + level
  std::string DisplayName() const;
  // The address a display name such as "w1.0" names: both parts non-empty,
  // split at the first dot; nothing otherwise.
  static std::optional<LevelData> Parse(std::string_view displayName);

  nrbf::Value AddTo(nrbf::Graph& graph) const;
  static nrbf::Result<LevelData> FromGraph(const nrbf::Graph& graph, nrbf::Value ref, std::string_view what);

  nrbf::Result<Bytes> Encode() const;
  static nrbf::Result<LevelData> Decode(std::span<const std::uint8_t> bytes);

  friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace voxelle
