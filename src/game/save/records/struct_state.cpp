#include "game/save/records/struct_state.h"

namespace voxelle {

using nrbf::PrimitiveType;
using nrbf::SlotType;
using nrbf::Value;

namespace {
const std::shared_ptr<const nrbf::ClassInfo>& Info() {
  static const auto info = GameClass(StructState::kClassName, {{"id", SlotType::String()},
                                                              {"countMove", SlotType::Primitive(PrimitiveType::Int32)},
                                                              {"isMoved", SlotType::Primitive(PrimitiveType::Boolean)},
                                                              {"pointSaveMeX", SlotType::Primitive(PrimitiveType::Single)},
                                                              {"pointSaveMeY", SlotType::Primitive(PrimitiveType::Single)},
                                                              {"pointSaveMeZ", SlotType::Primitive(PrimitiveType::Single)}});
  return info;
}

nrbf::Result<StructState> FromView(const ClassView& view) {
  auto id = view.String("id");
  auto count = view.Int32("countMove");
  auto moved = view.Boolean("isMoved");
  auto x = view.Single("pointSaveMeX");
  auto y = view.Single("pointSaveMeY");
  auto z = view.Single("pointSaveMeZ");
  if (!id) return id.error();
  if (!count) return count.error();
  if (!moved) return moved.error();
  if (!x) return x.error();
  if (!y) return y.error();
  if (!z) return z.error();
  return StructState{std::move(*id), *count, *moved, *x, *y, *z};
}
}  // namespace

Value StructState::AddTo(nrbf::Graph& graph) const {
  return graph.AddClass(Info(), {graph.AddString(id), Value::Int32(countMove), Value::Boolean(isMoved),
                                 Value::Single(pointSaveMeX), Value::Single(pointSaveMeY), Value::Single(pointSaveMeZ)});
}

nrbf::Result<StructState> StructState::FromGraph(const nrbf::Graph& graph, Value ref, std::string_view what,
                                                std::int64_t index) {
  auto view = ClassView::Of(graph, ref, what, index);
  if (!view) return view.error();
  if (auto named = view->ExpectName(kClassName); !named) return named.error();
  return FromView(*view);
}

nrbf::Result<Bytes> StructState::Encode() const {
  nrbf::Graph graph;
  const Value root = AddTo(graph);
  return EncodeGraph(graph, root);
}

nrbf::Result<StructState> StructState::Decode(std::span<const std::uint8_t> bytes) {
  nrbf::Graph graph;
  auto root = DecodeRoot(bytes, kClassName, graph);
  if (!root) return root.error();
  return FromView(*root);
}

}  // namespace voxelle
