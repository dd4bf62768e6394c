#pragma once
// Typed access to one class object of a decoded graph, with errors that say which object,
// which member and what was wrong, for mapping graphs back onto records.
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/nrbf/graph.h"

namespace voxelle {

class ClassView {
 public:
  // `ref` must reference a class object; `what` (with `index` when it is an element) names it
  // in errors, "GameData.data" or "DataState.data[3]". `what` must outlive the view: error
  // text is only built when something fails, which keeps decoding fast.
  static nrbf::Result<ClassView> Of(const nrbf::Graph& graph, nrbf::Value ref, std::string_view what,
                                    std::int64_t index = -1);

  const nrbf::ClassObject& object() const { return *object_->as_class(); }
  const std::string& class_name() const { return object().info->name; }
  bool NameStartsWith(std::string_view prefix) const { return class_name().rfind(prefix, 0) == 0; }
  // Fails unless the class has exactly this name.
  nrbf::Status ExpectName(std::string_view name) const;

  nrbf::Result<nrbf::Value> Member(std::string_view name) const;
  nrbf::Result<std::string> String(std::string_view name) const;  // a non-null string
  nrbf::Result<std::int32_t> Int32(std::string_view name) const;
  nrbf::Result<bool> Boolean(std::string_view name) const;
  nrbf::Result<float> Single(std::string_view name) const;

  nrbf::Error Fail(std::string message) const;
  const nrbf::Graph& graph() const { return *graph_; }

 private:
  ClassView(const nrbf::Graph& graph, const nrbf::Object& object, std::string_view what, std::int64_t index)
      : graph_(&graph), object_(&object), what_(what), index_(index) {}
  std::string Describe() const;
  nrbf::Result<nrbf::Value> Primitive(std::string_view name, nrbf::PrimitiveType type) const;

  const nrbf::Graph* graph_;
  const nrbf::Object* object_;
  std::string_view what_;
  std::int64_t index_;
};

// Names an element in errors: "what[index]", or just "what" for index -1.
std::string ElementName(std::string_view what, std::int64_t index);
// The text behind a string reference, or null when `v` is anything else.
const std::string* TextIn(const nrbf::Graph& graph, nrbf::Value v);

// The text of a string reference (null is an error), naming `what` in errors.
nrbf::Result<std::string> TextOf(const nrbf::Graph& graph, nrbf::Value v, std::string_view what);
// An array object behind a reference.
nrbf::Result<const nrbf::ArrayObject*> ArrayOf(const nrbf::Graph& graph, nrbf::Value v, std::string_view what);

}  // namespace voxelle
