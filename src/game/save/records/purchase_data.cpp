#include "game/save/records/purchase_data.h"

#include "game/save/records/dictionary_codec.h"
#include "game/save/records/dotnet_names.h"

namespace voxelle {

namespace {
constexpr std::string_view kClass = "PurchaseData";
const std::string kDictionaryType =
    dotnet::DictionaryOf(dotnet::CoreArgument("System.String"), dotnet::CoreArgument("System.String"));
}  // namespace

nrbf::Result<Bytes> PurchaseData::Encode() const {
  static const auto info = GameClass(kClass, {{"prices", nrbf::SlotType::SystemClass(kDictionaryType)}});
  nrbf::Graph graph;
  nrbf::Value dictionary = nrbf::Value::Null();
  if (prices) {
    DictionaryParts parts{{}, prices->version(), prices->hash_size()};
    for (const auto& e : prices->entries()) parts.entries.emplace_back(e.key, graph.AddString(e.value));
    dictionary = AddDictionary(graph, "System.String", nrbf::SlotType::String(), parts);
  }
  return EncodeGraph(graph, graph.AddClass(info, {dictionary}));
}

nrbf::Result<PurchaseData> PurchaseData::Decode(std::span<const std::uint8_t> bytes) {
  nrbf::Graph graph;
  auto root = DecodeRoot(bytes, kClass, graph);
  if (!root) return root.error();
  auto member = root->Member("prices");
  if (!member) return member.error();
  PurchaseData out;
  if (member->IsNull()) return out;
  auto parts = ReadDictionary(graph, *member, "PurchaseData.prices");
  if (!parts) return parts.error();
  std::vector<Dictionary::Entry> entries;
  for (auto& [key, ref] : parts->entries) {
    auto price = TextOf(graph, ref, "PurchaseData.prices[\"" + key + "\"]");
    if (!price) return price.error();
    entries.push_back({std::move(key), std::move(*price)});
  }
  out.prices = Dictionary::Restore(std::move(entries), parts->version, parts->hash_size);
  if (!out.prices) return nrbf::MakeError("PurchaseData.prices has a duplicate key or a HashSize below its entry count");
  return out;
}

}  // namespace voxelle
