#pragma once
// What the save dictionary holds under a key: a boxed 32-bit integer, a list of text or a level.
#include <cstdint>
#include <string_view>
#include <variant>

#include "game/save/records/level_data.h"
#include "game/save/records/list_codec.h"

namespace voxelle {

using GameValue = std::variant<std::int32_t, TextList, LevelData>;

// Integers go in as boxed System.Int32 objects, as .NET boxes them for an object slot.
nrbf::Value AddGameValue(nrbf::Graph& graph, const GameValue& value);
// Also accepts an integer written as a plain typed primitive.
nrbf::Result<GameValue> ReadGameValue(const nrbf::Graph& graph, nrbf::Value value, std::string_view what);

}  // namespace voxelle
