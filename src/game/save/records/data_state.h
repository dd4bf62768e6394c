#pragma once
// The root record of a level snapshot: every mover's saved state and the player's revive point.
#include <optional>
#include <span>

#include "game/save/records/net_list.h"
#include "game/save/records/record_stream.h"
#include "game/save/records/struct_state.h"

namespace voxelle {

struct DataState {
  bool unLock = false;
  std::optional<NetList<StructState>> data;  // null after a reset
  float pointPlayerX = 0;
  float pointPlayerY = 0;
  float pointPlayerZ = 0;

  nrbf::Result<Bytes> Encode() const;
  static nrbf::Result<DataState> Decode(std::span<const std::uint8_t> bytes);

  friend bool operator==(const DataState&, const DataState&) = default;
};

}  // namespace voxelle
