#pragma once
// Writes a Graph the way .NET's BinaryFormatter writes the same objects: the root first, then
// every referenced object in the order it was first met (breadth first), structs inline with
// negative ids, strings inline at first use, class metadata reused through ClassWithId, and
// object ids numbered as .NET numbers them.
#include <cstdint>
#include <vector>

#include "lib/nrbf/error.h"
#include "lib/nrbf/graph.h"

namespace voxelle::nrbf {

// Fails (never throws) when the graph cannot be written: a dangling reference, a value that
// does not fit its declared slot, invalid UTF-8, a struct that contains itself.
Result<std::vector<std::uint8_t>> WriteGraph(const Graph& graph);

}  // namespace voxelle::nrbf
