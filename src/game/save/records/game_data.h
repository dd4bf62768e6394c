#pragma once
// The player's whole progress: one dictionary from key text to value (see DataManager's keys).
#include <optional>
#include <span>
#include <string>

#include "game/save/records/game_value.h"
#include "game/save/records/net_dictionary.h"
#include "game/save/records/record_stream.h"

namespace voxelle {

class GameData {
 public:
  using Dictionary = NetDictionary<GameValue>;

  // Absent when a file recorded a null dictionary.
  std::optional<Dictionary> data;

  nrbf::Result<Bytes> Encode() const;
  // Fails on a damaged file or one that holds another record kind.
  static nrbf::Result<GameData> Decode(std::span<const std::uint8_t> bytes);

  friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace voxelle
