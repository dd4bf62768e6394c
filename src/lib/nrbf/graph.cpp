/*
 * Stores the objects of a stream and links references to them. Objects live in one vector,
 * index_of_ maps an object id to its position there, and a reference holds the id plus that
 * position once known. Objects built in code are linked as they are added, while those read from a
 * stream may need ResolveReferences after the last one.
 */
#include "lib/nrbf/graph.h"

namespace voxelle::nrbf {

// The compact forms need one dimension and a primitive, string or object element. A Single shape
// with two lengths, or an element of a named class, gives Binary.
ArrayRecordKind ArrayObject::record_kind() const {
  const bool single = shape == BinaryArrayType::Single && lengths.size() == 1;
  if (!single) return ArrayRecordKind::Binary;
  switch (element.type) {
    case BinaryType::Primitive: return ArrayRecordKind::SinglePrimitive;
    case BinaryType::String: return ArrayRecordKind::SingleString;
    case BinaryType::Object: return ArrayRecordKind::SingleObject;
    default: return ArrayRecordKind::Binary;
  }
}

const ArrayObject* Object::as_array() const {
  const auto* p = std::get_if<std::unique_ptr<ArrayObject>>(&body);
  return p == nullptr ? nullptr : p->get();
}

ArrayObject* Object::as_array() {
  auto* p = std::get_if<std::unique_ptr<ArrayObject>>(&body);
  return p == nullptr ? nullptr : p->get();
}

// Skips ids already taken by AddObject: with 1 and 2 in use it returns 3 and continues from 4.
ObjectId Graph::NextFreeId() {
  while (index_of_.Find(next_id_) != IdIndex::kMissing) ++next_id_;
  return next_id_++;
}

Value Graph::Add(Object object) {
  object.id = NextFreeId();
  const ObjectId id = object.id;
  return Value::Ref(id, AddObject(std::move(object)));
}

// The zero id is a placeholder that Add replaces.
Value Graph::AddString(std::string text) { return Add(Object{0, 0, StringObject{std::move(text)}}); }

Value Graph::AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> members, bool value_type) {
  return Add(Object{0, 0, ClassObject{std::move(info), std::move(members), value_type}});
}

Value Graph::AddArray(ArrayObject array) {
  return Add(Object{0, 0, std::make_unique<ArrayObject>(std::move(array))});
}

// The value's bits hold an index into decimals_, which DecimalText uses to find the text.
Value Graph::AddDecimal(std::string text) {
  return Value::FromBits(PrimitiveType::Decimal, AddDecimalText(std::move(text)));
}

std::uint32_t Graph::AddDecimalText(std::string text) {
  decimals_.push_back(std::move(text));
  return static_cast<std::uint32_t>(decimals_.size() - 1);
}

void Graph::SetRoot(Value ref) { header.root_id = ref.ref_id(); }

std::uint32_t Graph::AddObject(Object object) {
  // The position is taken before the push, so it is the slot the object is about to fill.
  const auto index = static_cast<std::uint32_t>(objects_.size());
  index_of_.Insert(object.id, index);
  objects_.push_back(std::move(object));
  return index;
}

// The pointer is good only until the next added object, which may move the vector's storage.
const Object* Graph::Find(ObjectId id) const {
  const std::uint32_t index = index_of_.Find(id);
  return index == IdIndex::kMissing ? nullptr : &objects_[index];
}

namespace {
std::vector<Value>* ValuesOf(Object& object) {
  if (auto* c = object.as_class()) return &c->members;
  if (auto* a = object.as_array()) return &a->elements;
  return nullptr;
}
}  // namespace

// Runs after reading because a reference may come before the object it names. Links made before a
// failure stay in place.
Status Graph::ResolveReferences() {
  for (Object& object : objects_) {
    std::vector<Value>* values = ValuesOf(object);
    if (values == nullptr) continue;
    for (Value& v : *values) {
      // References that already know their target, such as those from Add, are skipped.
      if (!v.IsRef() || v.ref_index() != Value::kUnresolved) continue;
      const std::uint32_t target = index_of_.Find(v.ref_id());
      if (target == IdIndex::kMissing) {
        return MakeError(object.offset, "object " + std::to_string(object.id) + " refers to object " +
                                            std::to_string(v.ref_id()) + ", which the stream never defines");
      }
      v.ResolveTo(target);
    }
  }
  if (Find(header.root_id) == nullptr) {
    return MakeError("the header names root object " + std::to_string(header.root_id) + ", which the stream never defines");
  }
  return {};
}

}  // namespace voxelle::nrbf
