#pragma once
// Reads any well-formed single-graph MS-NRBF stream into a Graph. Every file is treated as
// hostile: sizes are checked against the bytes left before anything is allocated, nesting
// and totals are capped, and a bad file comes back as an Error naming the offset.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/nrbf/error.h"
#include "lib/nrbf/graph.h"

namespace voxelle::nrbf {

struct ReadLimits {
  std::size_t max_bytes = std::size_t{64} << 20;
  std::size_t max_objects = std::size_t{1} << 22;
  // Members and array elements together; null runs cost a value per null.
  std::size_t max_values = std::size_t{1} << 24;
  // Objects written inside other objects (structs, strings) nest at most this deep.
  std::size_t max_depth = 256;
};

Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace voxelle::nrbf
