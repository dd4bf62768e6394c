// voxelle-tool save-dump FILE: prints any MS-NRBF file (a save, a price list, a level
// snapshot, or a stream from elsewhere) as JSON, or says why the file cannot be read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands.h"
#include "lib/nrbf/json_dump.h"
#include "lib/nrbf/reader.h"

namespace voxelle::tools {

int RunSaveDump(CommandArgs args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: voxelle-tool save-dump FILE\n");
    return 2;
  }
  const std::string path(args[0]);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "save-dump: cannot open '%s'\n", path.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto graph = nrbf::ReadGraph(bytes);
  if (!graph.ok()) {
    std::fprintf(stderr, "save-dump: '%s' is not a readable MS-NRBF file: %s\n", path.c_str(),
                 graph.error().ToString().c_str());
    return 1;
  }
  const std::string json = nrbf::ToJson(*graph);
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}

}  // namespace voxelle::tools
