/*
 * Converts the progress dictionary to and from record bytes. Encoding turns each value into a
 * graph value, wraps them all in a dictionary object and makes that the root's single member;
 * decoding unwraps in reverse and rebuilds the container from entries, version and hash size. A
 * null dictionary is valid and leaves data empty.
 */
#include "game/save/records/game_data.h"

#include "game/save/records/dictionary_codec.h"
#include "game/save/records/dotnet_names.h"

namespace voxelle {

namespace {
constexpr std::string_view kClass = "GameData";
// Must name the same key and value types that Encode passes to AddDictionary, since it declares
// the slot that holds that object.
const std::string kDictionaryType =
    dotnet::DictionaryOf(dotnet::CoreArgument("System.String"), dotnet::CoreArgument("System.Object"));
}  // namespace

nrbf::Result<Bytes> GameData::Encode() const {
  static const auto info = GameClass(kClass, {{"data", nrbf::SlotType::SystemClass(kDictionaryType)}});
  nrbf::Graph graph;
  nrbf::Value dictionary = nrbf::Value::Null();
  if (data) {
    DictionaryParts parts{{}, data->version(), data->hash_size()};
    for (const auto& e : data->entries()) parts.entries.emplace_back(e.key, AddGameValue(graph, e.value));
    dictionary = AddDictionary(graph, "System.Object", nrbf::SlotType::Object(), parts);
  }
  return EncodeGraph(graph, graph.AddClass(info, {dictionary}));
}

nrbf::Result<GameData> GameData::Decode(std::span<const std::uint8_t> bytes) {
  nrbf::Graph graph;
  auto root = DecodeRoot(bytes, kClass, graph);
  if (!root) return root.error();
  auto member = root->Member("data");
  if (!member) return member.error();
  GameData out;
  if (member->IsNull()) return out;
  auto parts = ReadDictionary(graph, *member, "GameData.data");
  if (!parts) return parts.error();
  // Lists shared between keys are copied per key; a hostile file sharing one huge list
  // under many keys must not turn into unbounded work.
  std::size_t budget = 1024;
  // The allowance grows with the arrays really present in the file: a pair array of 3 and a list
  // array of 4 give 1024 + 2 * 7 = 1038 texts. Each key is charged the full size of its list, even
  // when several keys refer to the same one.
  for (const nrbf::Object& o : graph.objects()) {
    if (const auto* a = o.as_array()) budget += 2 * a->elements.size();
  }
  std::vector<Dictionary::Entry> entries;
  for (auto& [key, ref] : parts->entries) {
    auto value = ReadGameValue(graph, ref, "GameData.data[\"" + key + "\"]");
    if (!value) return value.error();
    if (const auto* list = std::get_if<TextList>(&*value)) {
      if (list->size() > budget) return nrbf::MakeError("GameData.data shares its lists between too many keys");
      budget -= list->size();
    }
    // The key is moved only here, after its last use in an error text.
    entries.push_back({std::move(key), std::move(*value)});
  }
  out.data = Dictionary::Restore(std::move(entries), parts->version, parts->hash_size);
  if (!out.data) return nrbf::MakeError("GameData.data has a duplicate key or a HashSize below its entry count");
  return out;
}

}  // namespace voxelle
