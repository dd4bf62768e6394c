#pragma once
// Renders a Graph as indented JSON for people to read: classes with their library and
// members, arrays with their shape, strings inline. An object met a second time (shared or
// cyclic) is shown as {"$ref": id}, so the output always ends, whatever the graph.
#include <string>

#include "lib/nrbf/graph.h"

namespace voxelle::nrbf {

std::string ToJson(const Graph& graph);

}  // namespace voxelle::nrbf
