#pragma once
// System.Collections.Generic.Dictionary`2 with text keys in the object graph, as .NET's own
// serialization hook writes it: Version, Comparer, HashSize and (once anything was added)
// KeyValuePairs, an array of KeyValuePair`2 structs with members key and value.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/nrbf/graph.h"

namespace voxelle {

struct DictionaryParts {
  std::vector<std::pair<std::string, nrbf::Value>> entries;  // in the stream's order
  std::int32_t version = 0;
  std::int32_t hash_size = 0;
};

// `value_type` is the .NET value type ("System.Object" or "System.String"); `value_slot`
// is how a KeyValuePair declares its value member.
nrbf::Value AddDictionary(nrbf::Graph& graph, std::string_view value_type, const nrbf::SlotType& value_slot,
                          const DictionaryParts& parts);
nrbf::Result<DictionaryParts> ReadDictionary(const nrbf::Graph& graph, nrbf::Value ref, std::string_view what);

}  // namespace voxelle
