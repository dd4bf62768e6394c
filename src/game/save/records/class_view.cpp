/*
 * Reads typed members out of a decoded object graph and reports each mismatch with the place it
 * was found. ClassView::Of checks that a value refers to a class object; the typed getters then go
 * through Member and, for numbers and booleans, Primitive. Problems come back as errors that name
 * the element, and those raised on an object also carry its id and its offset in the data.
 */
#include "game/save/records/class_view.h"

namespace voxelle {

using nrbf::Error;
using nrbf::MakeError;
using nrbf::Result;
using nrbf::Value;

namespace {
std::string ObjectName(const nrbf::Object& o) { return "object " + std::to_string(o.id); }
}  // namespace

// A negative index means the element isn't part of a list: "items" with 3 reads "items[3]", with
// -1 just "items".
std::string ElementName(std::string_view what, std::int64_t index) {
  std::string name(what);
  if (index >= 0) name += "[" + std::to_string(index) + "]";
  return name;
}

// Null stands for anything but a string, without building an error, for callers that only want to
// try. The pointer leads into the graph, so it must not outlive it.
const std::string* TextIn(const nrbf::Graph& graph, Value v) {
  if (!v.IsRef()) return nullptr;
  const auto* s = graph.Get(v).as_string();
  return s == nullptr ? nullptr : &s->text;
}

Result<ClassView> ClassView::Of(const nrbf::Graph& graph, Value ref, std::string_view what, std::int64_t index) {
  if (!ref.IsRef()) {
    return MakeError(ElementName(what, index) + " is " + (ref.IsNull() ? "null" : "a primitive") + ", not an object");
  }
  const nrbf::Object& o = graph.Get(ref);
  if (o.as_class() == nullptr) {
    return MakeError(o.offset, ElementName(what, index) + " (" + ObjectName(o) + ") is not a class object");
  }
  return ClassView(graph, o, what, index);
}

std::string ClassView::Describe() const { return ElementName(what_, index_); }

// Shared by the checks below, so their messages all give the same details: element, object id,
// class and offset.
Error ClassView::Fail(std::string message) const {
  return MakeError(object_->offset, Describe() + " (" + ObjectName(*object_) + ", class " + class_name() +
                                        "): " + message);
}

nrbf::Status ClassView::ExpectName(std::string_view name) const {
  if (class_name() == name) return {};
  return Fail("expected class " + std::string(name));
}

Result<Value> ClassView::Member(std::string_view name) const {
  // The class info holds the names and the object holds the values in the same order, so one index
  // serves both; a negative one means no such member.
  const int i = object().info->FindMember(name);
  if (i < 0) return Fail("member '" + std::string(name) + "' is missing");
  return object().members[static_cast<std::size_t>(i)];
}

Result<Value> ClassView::Primitive(std::string_view name, nrbf::PrimitiveType type) const {
  auto v = Member(name);
  if (!v) return v;
  // The type must match exactly; nothing is converted, so an Int32 asked for as Single fails.
  if (!v->Is(type)) return Fail("member '" + std::string(name) + "' is not a " + std::string(nrbf::Name(type)));
  return v;
}

Result<std::string> ClassView::String(std::string_view name) const {
  auto v = Member(name);
  if (!v) return v.error();
  if (const std::string* text = TextIn(*graph_, *v)) return *text;
  // Reached only when the member isn't a string. TextOf is called for its error, and the full path
  // for the message is built only on this path.
  return TextOf(*graph_, *v, Describe() + "." + std::string(name));
}

Result<std::int32_t> ClassView::Int32(std::string_view name) const {
  auto v = Primitive(name, nrbf::PrimitiveType::Int32);
  if (!v) return v.error();
  return v->AsInt32();
}

Result<bool> ClassView::Boolean(std::string_view name) const {
  auto v = Primitive(name, nrbf::PrimitiveType::Boolean);
  if (!v) return v.error();
  return v->AsBool();
}

Result<float> ClassView::Single(std::string_view name) const {
  auto v = Primitive(name, nrbf::PrimitiveType::Single);
  if (!v) return v.error();
  return v->AsSingle();
}

Result<std::string> TextOf(const nrbf::Graph& graph, Value v, std::string_view what) {
  // A null reference is an error here, not an empty string.
  if (!v.IsRef()) return MakeError(std::string(what) + " is " + (v.IsNull() ? "null" : "a primitive") + ", not a string");
  const nrbf::Object& o = graph.Get(v);
  if (const auto* s = o.as_string()) return s->text;
  return MakeError(o.offset, std::string(what) + " (" + ObjectName(o) + ") is not a string");
}

// The array stays owned by the graph; the pointer is good only while the graph lives.
Result<const nrbf::ArrayObject*> ArrayOf(const nrbf::Graph& graph, Value v, std::string_view what) {
  if (!v.IsRef()) return MakeError(std::string(what) + " is " + (v.IsNull() ? "null" : "a primitive") + ", not an array");
  const nrbf::Object& o = graph.Get(v);
  if (const auto* a = o.as_array()) return a;
  return MakeError(o.offset, std::string(what) + " (" + ObjectName(o) + ") is not an array");
}

}  // namespace voxelle
