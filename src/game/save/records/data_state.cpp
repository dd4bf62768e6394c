/*
 * Converts a level snapshot to and from record bytes by way of an object graph. Encoding adds the
 * mover states first, then the list that refers to them, then the root, because each object is
 * built from the values of those it points to. Decoding goes the other way, from root to list to
 * states, and stops at the first error. An absent list is recorded as null and so stays distinct
 * from an empty one.
 */
#include "game/save/records/data_state.h"

#include "game/save/records/dotnet_names.h"
#include "game/save/records/list_codec.h"

namespace voxelle {

using nrbf::PrimitiveType;
using nrbf::SlotType;
using nrbf::Value;

namespace {
constexpr std::string_view kClass = "DataState";

const std::shared_ptr<const nrbf::ClassInfo>& Info() {
  static const auto info =
      GameClass(kClass, {{"unLock", SlotType::Primitive(PrimitiveType::Boolean)},
                         {"data", SlotType::SystemClass(dotnet::ListOf(dotnet::GameArgument(StructState::kClassName)))},
                         {"pointPlayerX", SlotType::Primitive(PrimitiveType::Single)},
                         {"pointPlayerY", SlotType::Primitive(PrimitiveType::Single)},
                         {"pointPlayerZ", SlotType::Primitive(PrimitiveType::Single)}});
  return info;
}

// One bad element fails the whole list, and its index is passed along so the error can name it.
// Capacity and version from the stream go to Restore with the states, since Encode writes both out
// again.
nrbf::Result<NetList<StructState>> ReadStates(const nrbf::Graph& graph, Value ref) {
  auto parts = ReadList(graph, ref, "DataState.data");
  if (!parts) return parts.error();
  std::vector<StructState> states;
  states.reserve(parts->items.size());
  for (std::size_t i = 0; i < parts->items.size(); ++i) {
    auto state = StructState::FromGraph(graph, parts->items[i], "DataState.data", static_cast<std::int64_t>(i));
    if (!state) return state.error();
    states.push_back(std::move(*state));
  }
  auto list = NetList<StructState>::Restore(std::move(states), parts->capacity, parts->version);
  if (!list) return nrbf::MakeError("DataState.data: inconsistent list bookkeeping");
  return std::move(*list);
}
}  // namespace

nrbf::Result<Bytes> DataState::Encode() const {
  nrbf::Graph graph;
  Value list = Value::Null();
  if (data) {
    std::vector<Value> items;
    for (const StructState& s : data->items()) items.push_back(s.AddTo(graph));
    list = AddClassList(graph, StructState::kClassName, items, data->capacity(), data->version());
  }
  // Values are matched to the members in Info() by position, so a change to either list has to be
  // made in both.
  const Value root = graph.AddClass(Info(), {Value::Boolean(unLock), list, Value::Single(pointPlayerX),
                                             Value::Single(pointPlayerY), Value::Single(pointPlayerZ)});
  return EncodeGraph(graph, root);
}

nrbf::Result<DataState> DataState::Decode(std::span<const std::uint8_t> bytes) {
  nrbf::Graph graph;
  auto root = DecodeRoot(bytes, kClass, graph);
  if (!root) return root.error();
  auto unlock = root->Boolean("unLock");
  auto list = root->Member("data");
  auto x = root->Single("pointPlayerX");
  auto y = root->Single("pointPlayerY");
  auto z = root->Single("pointPlayerZ");
  // The members are read before any is checked, so with several bad ones the error returned
  // belongs to the first in this order.
  if (!unlock) return unlock.error();
  if (!list) return list.error();
  if (!x) return x.error();
  if (!y) return y.error();
  if (!z) return z.error();
  DataState out{*unlock, std::nullopt, *x, *y, *z};
  if (!list->IsNull()) {
    auto states = ReadStates(graph, *list);
    if (!states) return states.error();
    out.data = std::move(*states);
  }
  return out;
}

}  // namespace voxelle
