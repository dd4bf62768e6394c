#include "game/save/records/game_value.h"

#include <memory>

#include "game/save/records/class_view.h"
#include "game/save/records/dotnet_names.h"

namespace voxelle {

using nrbf::PrimitiveType;
using nrbf::Value;

namespace {

struct Adder {
  nrbf::Graph& graph;
  // A boxed integer in an object-typed member goes inline as a MemberPrimitiveTyped
  // record, as .NET writes it; a System.Int32 class record is only for a graph's root.
  Value operator()(std::int32_t v) const { return Value::Int32(v); }
  Value operator()(const TextList& list) const { return AddTextList(graph, list); }
  Value operator()(const LevelData& level) const { return level.AddTo(graph); }
};

}  // namespace

Value AddGameValue(nrbf::Graph& graph, const GameValue& value) { return std::visit(Adder{graph}, value); }

nrbf::Result<GameValue> ReadGameValue(const nrbf::Graph& graph, Value value, std::string_view what) {
  if (value.Is(PrimitiveType::Int32)) return GameValue(value.AsInt32());
  auto view = ClassView::Of(graph, value, what);
  if (!view) return view.error();
  if (view->class_name() == dotnet::kBoxedInt32) {
    auto boxed = view->Int32("m_value");
    if (!boxed) return boxed.error();
    return GameValue(*boxed);
  }
  if (view->NameStartsWith(dotnet::kListPrefix)) {
    auto list = ReadTextList(graph, value, what);
    if (!list) return list.error();
    return GameValue(std::move(*list));
  }
  if (view->class_name() == "LevelData") {
    auto level = LevelData::FromGraph(graph, value, what);
    if (!level) return level.error();
    return GameValue(std::move(*level));
  }
  return view->Fail("a save value must be an Int32, a List of text or a LevelData");
}

}  // namespace voxelle
