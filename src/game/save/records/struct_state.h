#pragma once
// One saved mover of a level snapshot: its stable name, step state and revive point.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/save/records/record_stream.h"

namespace voxelle {

struct StructState {
  std::string id;  // e.g. "3_Mover" or "0_LoopMover"
  std::int32_t countMove = 0;
  bool isMoved = false;
  float pointSaveMeX = 0;
  float pointSaveMeY = 0;
  float pointSaveMeZ = 0;

  static constexpr std::string_view kClassName = "StructState";

  nrbf::Value AddTo(nrbf::Graph& graph) const;
  // `what` and `index` name the object in errors ("DataState.data", 3).
  static nrbf::Result<StructState> FromGraph(const nrbf::Graph& graph, nrbf::Value ref, std::string_view what,
                                             std::int64_t index = -1);

  nrbf::Result<Bytes> Encode() const;
  static nrbf::Result<StructState> Decode(std::span<const std::uint8_t> bytes);

  friend bool operator==(const StructState&, const StructState&) = default;
};

}  // namespace voxelle
