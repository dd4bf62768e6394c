#pragma once
// The object graph of one MS-NRBF stream: every class instance, string and array, by object id.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "lib/nrbf/class_info.h"
#include "lib/nrbf/error.h"
#include "lib/nrbf/id_index.h"
#include "lib/nrbf/value.h"

namespace voxelle::nrbf {

struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> members;  // in the order of info->members
  // A value type (struct): written inline where a slot declares its class, as .NET does.
  bool value_type = false;
};

struct StringObject {
  std::string text;  // UTF-8
};

// Which array record carried (or will carry) the array.
enum class ArrayRecordKind : std::uint8_t { SinglePrimitive, SingleObject, SingleString, Binary };

struct ArrayObject {
  BinaryArrayType shape = BinaryArrayType::Single;
  std::vector<std::int32_t> lengths;       // one per dimension
  std::vector<std::int32_t> lower_bounds;  // empty unless an *Offset shape
  SlotType element;
  std::vector<Value> elements;  // row-major

  // The record .NET would use: the compact single-dimension forms when they fit.
  ArrayRecordKind record_kind() const;
};

struct Object {
  // Arrays sit behind a pointer so the far more common strings and classes stay small.
  using Body = std::variant<ClassObject, StringObject, std::unique_ptr<ArrayObject>>;

  ObjectId id = 0;
  std::size_t offset = 0;  // where its record starts in the stream it was read from
  Body body;

  const ClassObject* as_class() const { return std::get_if<ClassObject>(&body); }
  ClassObject* as_class() { return std::get_if<ClassObject>(&body); }
  const StringObject* as_string() const { return std::get_if<StringObject>(&body); }
  const ArrayObject* as_array() const;
  ArrayObject* as_array();
};

struct StreamHeader {
  ObjectId root_id = 1;
  std::int32_t header_id = -1;
  std::int32_t major_version = 1;
  std::int32_t minor_version = 0;
};

class Graph {
 public:
  // --- building (ids are handed out from 1 upwards) ---
  Value AddString(std::string text);
  Value AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> members, bool value_type = false);
  Value AddArray(ArrayObject array);
  Value AddDecimal(std::string text);
  void SetRoot(Value ref);

  // --- used by the reader: objects with the ids found in the stream ---
  // Returns the index of the new object; the caller has checked the id is free.
  std::uint32_t AddObject(Object object);
  void Reserve(std::size_t objects) { objects_.reserve(objects); }
  const Object* Find(ObjectId id) const;
  Object& at(std::uint32_t index) { return objects_[index]; }
  std::uint32_t AddDecimalText(std::string text);
  // Points every reference at its object; fails on an id that no object has.
  Status ResolveReferences();

  // --- reading ---
  const Object& Get(Value ref) const { return objects_[ref.ref_index()]; }
  const Object* root() const { return Find(header.root_id); }
  std::span<const Object> objects() const { return objects_; }
  std::string_view DecimalText(Value v) const { return decimals_[static_cast<std::size_t>(v.bits())]; }

  StreamHeader header;
  std::size_t trailing_bytes = 0;  // bytes after MessageEnd, ignored

 private:
  ObjectId NextFreeId();
  Value Add(Object object);

  std::vector<Object> objects_;
  IdIndex index_of_;
  std::vector<std::string> decimals_;
  ObjectId next_id_ = 1;
};

}  // namespace voxelle::nrbf
