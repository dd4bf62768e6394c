#pragma once
// System.Collections.Generic.List`1 in the object graph: members _items, _size, _version,
// with _items as long as the list's capacity and nulls past its size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/nrbf/graph.h"
#include "game/save/records/net_list.h"

namespace voxelle {

using TextList = NetList<std::string>;

nrbf::Value AddTextList(nrbf::Graph& graph, const TextList& list);
nrbf::Result<TextList> ReadTextList(const nrbf::Graph& graph, nrbf::Value ref, std::string_view what);

// A List of a class of the game's library; `items` are references to its objects.
nrbf::Value AddClassList(nrbf::Graph& graph, std::string_view element_class, const std::vector<nrbf::Value>& items,
                         std::int32_t capacity, std::int32_t version);

struct ListParts {
  std::vector<nrbf::Value> items;  // the first _size entries of _items
  std::int32_t capacity = 0;
  std::int32_t version = 0;
};
// Any List`1 object: checks the shape and returns its live entries.
nrbf::Result<ListParts> ReadList(const nrbf::Graph& graph, nrbf::Value ref, std::string_view what);

}  // namespace voxelle
