/*
 * Runs GraphWriter over a graph and turns standard exceptions into error results, with running out
 * of memory reported apart from other failures.
 */
#include "lib/nrbf/writer.h"

#include <exception>
#include <new>

#include "lib/nrbf/graph_writer.h"

namespace voxelle::nrbf {

Result<std::vector<std::uint8_t>> WriteGraph(const Graph& graph) {
  try {
    GraphWriter writer(graph);
    return writer.Run();
  } catch (const std::bad_alloc&) {
    return MakeError("out of memory while writing the stream");
  } catch (const std::exception& e) {
    return MakeError(std::string("internal error while writing the stream: ") + e.what());
  }
}

}  // namespace voxelle::nrbf
