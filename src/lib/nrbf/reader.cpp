/*
 * Checks the stream's size, runs GraphReader over it and turns standard exceptions into error
 * results.
 */
#include "lib/nrbf/reader.h"

#include <exception>
#include <new>

#include "lib/nrbf/graph_reader.h"

namespace voxelle::nrbf {

Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  // Done before the reader is built; a stream of exactly max_bytes still passes.
  if (bytes.size() > limits.max_bytes) {
    return MakeError("stream of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                     std::to_string(limits.max_bytes));
  }
  // The handler for bad_alloc comes first because that type derives from std::exception.
  try {
    GraphReader reader(bytes, limits);
    return reader.Run();
  } catch (const std::bad_alloc&) {
    return MakeError("out of memory while reading the stream");
  } catch (const std::exception& e) {
    return MakeError(std::string("internal error while reading the stream: ") + e.what());
  }
}

}  // namespace voxelle::nrbf
