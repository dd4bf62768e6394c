/*
 * Builds a .NET dictionary object from plain parts and takes one apart again. Writing works from
 * the inside out: key strings, pair structs, the pair array and the comparer come first, and the
 * dictionary object that refers to them is added last. Reading returns the values as they stand in
 * the graph, so the caller still has to resolve them against that same graph. Duplicate keys are
 * not looked for here; the caller has to do that.
 */
#include "game/save/records/dictionary_codec.h"

#include <memory>

#include "game/save/records/class_view.h"
#include "game/save/records/dotnet_names.h"

namespace voxelle {

using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::PrimitiveType;
using nrbf::Result;
using nrbf::SlotType;
using nrbf::Value;

Value AddDictionary(nrbf::Graph& graph, std::string_view value_type, const SlotType& value_slot,
                    const DictionaryParts& parts) {
  const std::string key = dotnet::CoreArgument("System.String");
  const std::string value = dotnet::CoreArgument(value_type);
  const std::string pair_name = dotnet::KeyValuePairOf(key, value);
  const std::string comparer_name = dotnet::EqualityComparerOf(key);

  // One description serves every pair in the array; only the slot type of the value differs
  // between kinds of dictionary.
  auto pair_info = std::make_shared<const ClassInfo>(
      ClassInfo{pair_name, "", {{"key", SlotType::String()}, {"value", value_slot}}, true});
  ArrayObject pairs;
  pairs.element = SlotType::SystemClass(pair_name);
  pairs.lengths = {static_cast<std::int32_t>(parts.entries.size())};
  for (const auto& [k, v] : parts.entries) {
    pairs.elements.push_back(graph.AddClass(pair_info, {graph.AddString(k), v}, /*value_type=*/true));
  }

  // Member descriptions and values grow as two parallel lists, so whatever is appended to one
  // needs its partner at the same position in the other. With hash_size 3 and two entries there
  // are four members and a pair array of length 2; with hash_size 0 there are three members and no
  // array, so entries must be empty then.
  std::vector<nrbf::MemberInfo> members = {{"Version", SlotType::Primitive(PrimitiveType::Int32)},
                                           {"Comparer", SlotType::SystemClass(comparer_name)},
                                           {"HashSize", SlotType::Primitive(PrimitiveType::Int32)}};
  const Value comparer = graph.AddClass(std::make_shared<const ClassInfo>(ClassInfo{comparer_name, "", {}, true}), {});
  std::vector<Value> values = {Value::Int32(parts.version), comparer, Value::Int32(parts.hash_size)};
  // .NET leaves the pairs out of a dictionary that never allocated its buckets.
  if (parts.hash_size != 0) {
    members.push_back({"KeyValuePairs", SlotType::SystemClass(pair_name + "[]")});
    values.push_back(graph.AddArray(std::move(pairs)));
  }
  auto info = std::make_shared<const ClassInfo>(ClassInfo{dotnet::DictionaryOf(key, value), "", std::move(members), true});
  return graph.AddClass(std::move(info), std::move(values));
}

namespace {
// The value is handed back unresolved because its type depends on the dictionary. The index only
// serves error texts, as in "GameData.data.KeyValuePairs[2]".
Result<std::pair<std::string, Value>> ReadPair(const nrbf::Graph& graph, Value ref, std::string_view what,
                                               std::size_t index) {
  auto pair = ClassView::Of(graph, ref, what, static_cast<std::int64_t>(index));
  if (!pair) return pair.error();
  auto key = pair->String("key");
  auto value = pair->Member("value");
  if (!key) return key.error();
  if (!value) return value.error();
  return std::make_pair(std::move(*key), *value);
}
}  // namespace

Result<DictionaryParts> ReadDictionary(const nrbf::Graph& graph, Value ref, std::string_view what) {
  auto view = ClassView::Of(graph, ref, what);
  if (!view) return view.error();
  if (!view->NameStartsWith(dotnet::kDictionaryPrefix)) return view->Fail("expected a System.Collections.Generic.Dictionary`2");
  DictionaryParts parts;
  auto version = view->Int32("Version");
  auto hash_size = view->Int32("HashSize");
  if (!version) return version.error();
  if (!hash_size) return hash_size.error();
  parts.version = *version;
  parts.hash_size = *hash_size;
  // A missing member means an empty dictionary, not an error; version and hash size are still
  // returned, so it can be written back with the same numbers.
  if (view->object().info->FindMember("KeyValuePairs") < 0) return parts;
  auto pairs_ref = view->Member("KeyValuePairs");
  auto pairs = ArrayOf(graph, *pairs_ref, std::string(what) + ".KeyValuePairs");
  if (!pairs) return pairs.error();
  // Kept in a named string because the view made in ReadPair holds only a string_view of it, which
  // must stay valid while errors are built.
  const std::string pairs_name = std::string(what) + ".KeyValuePairs";
  for (std::size_t i = 0; i < (*pairs)->elements.size(); ++i) {
    auto pair = ReadPair(graph, (*pairs)->elements[i], pairs_name, i);
    if (!pair) return pair.error();
    parts.entries.push_back(std::move(*pair));
  }
  return parts;
}

}  // namespace voxelle
