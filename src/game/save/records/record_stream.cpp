#include "game/save/records/record_stream.h"

#include "lib/nrbf/reader.h"
#include "lib/nrbf/writer.h"
#include "game/save/records/dotnet_names.h"

namespace voxelle {

nrbf::Result<Bytes> EncodeGraph(nrbf::Graph& graph, nrbf::Value root) {
  graph.SetRoot(root);
  return nrbf::WriteGraph(graph);
}

std::shared_ptr<const nrbf::ClassInfo> GameClass(std::string_view name, std::vector<nrbf::MemberInfo> members) {
  return std::make_shared<const nrbf::ClassInfo>(
      nrbf::ClassInfo{std::string(name), std::string(kGameLibrary), std::move(members), true});
}

nrbf::Result<ClassView> DecodeRoot(std::span<const std::uint8_t> bytes, std::string_view record, nrbf::Graph& out) {
  auto graph = nrbf::ReadGraph(bytes);
  if (!graph) return graph.error();
  out = std::move(*graph);
  const nrbf::Object* root = out.root();
  const nrbf::ClassObject* root_class = root->as_class();
  if (root_class == nullptr) {
    return nrbf::MakeError(root->offset, "the file's root is not a class object, so it is not a " + std::string(record));
  }
  if (root_class->info->name != record) {
    return nrbf::MakeError(root->offset, "the file holds a " + root_class->info->name + ", not a " + std::string(record));
  }
  return ClassView::Of(out, nrbf::Value::Ref(root->id, static_cast<std::uint32_t>(root - out.objects().data())),
                       record);
}

}  // namespace voxelle
