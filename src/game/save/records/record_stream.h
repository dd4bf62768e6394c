#pragma once
// The file-level steps every record shares: writing a graph whose root is the record, and
// reading a stream back to its root class, refusing a file that holds another record kind.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "lib/nrbf/graph.h"
#include "game/save/records/class_view.h"

namespace voxelle {

using Bytes = std::vector<std::uint8_t>;

nrbf::Result<Bytes> EncodeGraph(nrbf::Graph& graph, nrbf::Value root);

// A class of the game's library with these members, shared by every record of that class.
std::shared_ptr<const nrbf::ClassInfo> GameClass(std::string_view name, std::vector<nrbf::MemberInfo> members);

// Reads `bytes`, then checks the root is a class named `record`. The graph is kept in `out`
// because the view points into it.
nrbf::Result<ClassView> DecodeRoot(std::span<const std::uint8_t> bytes, std::string_view record, nrbf::Graph& out);

}  // namespace voxelle
