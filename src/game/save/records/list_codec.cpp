/*
 * Writes and reads .NET lists, whose backing array is as long as the capacity rather than the
 * number of live entries. Text lists and lists of game classes differ in how their elements and
 * type names are declared, and both end in AddList. Reading goes through ReadList, which checks
 * the shape and cuts off the unused tail; ReadTextList then resolves each remaining entry to text.
 */
#include "game/save/records/list_codec.h"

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

namespace {

std::shared_ptr<const ClassInfo> ListInfo(std::string name, SlotType items) {
  return std::make_shared<const ClassInfo>(ClassInfo{
      std::move(name),
      "",
      {{"_items", std::move(items)},
       {"_size", SlotType::Primitive(PrimitiveType::Int32)},
       {"_version", SlotType::Primitive(PrimitiveType::Int32)}},
      true});
}

const std::shared_ptr<const ClassInfo>& TextListInfo() {
  static const auto info = ListInfo(dotnet::ListOf(dotnet::CoreArgument("System.String")), SlotType::StringArray());
  return info;
}

// The array is added first because the list object stores a reference to it. `size` counts live
// entries, not the array's length.
Value AddList(nrbf::Graph& graph, std::shared_ptr<const ClassInfo> info, ArrayObject items, std::size_t size,
              std::int32_t version) {
  const Value array = graph.AddArray(std::move(items));
  return graph.AddClass(std::move(info), {array, Value::Int32(static_cast<std::int32_t>(size)), Value::Int32(version)});
}

}  // namespace

Value AddTextList(nrbf::Graph& graph, const TextList& list) {
  ArrayObject items;
  items.element = SlotType::String();
  items.lengths = {list.capacity()};
  items.elements.reserve(static_cast<std::size_t>(list.capacity()));
  for (const std::string& s : list.items()) items.elements.push_back(graph.AddString(s));
  // Fills the unused tail, so that the element count equals the declared length: three texts with
  // capacity 4 give four elements and _size 3.
  items.elements.resize(static_cast<std::size_t>(list.capacity()));
  return AddList(graph, TextListInfo(), std::move(items), list.size(), list.version());
}

// `capacity` must be at least the number of items, since the resize below would otherwise drop the
// last ones while _size still counted them.
Value AddClassList(nrbf::Graph& graph, std::string_view element_class, const std::vector<Value>& items,
                   std::int32_t capacity, std::int32_t version) {
  const std::string element(element_class);
  ArrayObject array;
  array.element = SlotType::Class(element, std::string(kGameLibrary));
  array.lengths = {capacity};
  array.elements = items;
  array.elements.resize(static_cast<std::size_t>(capacity));
  // The element's library appears in two forms: inside the generic type name as part of the text,
  // and beside the array's class name as a separate field.
  auto info = ListInfo(dotnet::ListOf(dotnet::GameArgument(element)), SlotType::Class(element + "[]", std::string(kGameLibrary)));
  return AddList(graph, std::move(info), std::move(array), items.size(), version);
}

Result<ListParts> ReadList(const nrbf::Graph& graph, Value ref, std::string_view what) {
  auto view = ClassView::Of(graph, ref, what);
  if (!view) return view.error();
  if (!view->NameStartsWith(dotnet::kListPrefix)) return view->Fail("expected a System.Collections.Generic.List`1");
  auto items_ref = view->Member("_items");
  auto size = view->Int32("_size");
  auto version = view->Int32("_version");
  if (!items_ref) return items_ref.error();
  if (!size) return size.error();
  if (!version) return version.error();
  auto items = ArrayOf(graph, *items_ref, std::string(what) + "._items");
  if (!items) return items.error();
  const auto& elements = (*items)->elements;
  // _size comes from the stream and bounds the copy below, so it is checked against the elements
  // really there: 3 of 4 passes, while 5 of 4 or -1 fails. Arrays with more than one dimension are
  // refused too.
  if (*size < 0 || static_cast<std::size_t>(*size) > elements.size() || (*items)->lengths.size() != 1) {
    return view->Fail("_size " + std::to_string(*size) + " does not fit _items of " + std::to_string(elements.size()));
  }
  ListParts parts;
  parts.items.assign(elements.begin(), elements.begin() + *size);
  // Taken from the backing array's length, as the list has no capacity member of its own.
  parts.capacity = static_cast<std::int32_t>(elements.size());
  parts.version = *version;
  return parts;
}

Result<TextList> ReadTextList(const nrbf::Graph& graph, Value ref, std::string_view what) {
  auto parts = ReadList(graph, ref, what);
  if (!parts) return parts.error();
  std::vector<std::string> texts;
  texts.reserve(parts->items.size());
  for (std::size_t i = 0; i < parts->items.size(); ++i) {
    const std::string* text = TextIn(graph, parts->items[i]);
    // The element's name is built only once a lookup has failed, which spares a string per entry
    // on the normal path; TextOf is called just for its error. A null among the live entries fails
    // the list.
    if (text == nullptr) return TextOf(graph, parts->items[i], ElementName(what, static_cast<std::int64_t>(i))).error();
    // Copied rather than moved, because the graph is read-only here and several lists may refer to
    // the same string.
    texts.push_back(*text);
  }
  auto list = TextList::Restore(std::move(texts), parts->capacity, parts->version);
  if (!list) return nrbf::MakeError(std::string(what) + ": inconsistent list bookkeeping");
  return std::move(*list);
}

}  // namespace voxelle
