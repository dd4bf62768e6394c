/*
 * Serializes a graph breadth first, starting at its root. Run takes objects from queue_, and
 * WriteReference appends an object to it the first time a slot refers to it, leaving only its id
 * in the slot. Strings and structs in class-typed slots are the exception: they are written in
 * place. Objects, structs and libraries draw their ids from the one counter_, so changing the
 * order of calls to Lookup, NextStructId or LibraryId changes the output. The first error is kept
 * in error_, stops the loops that test failed(), and is returned in place of the bytes.
 */
#include "lib/nrbf/graph_writer.h"

#include <limits>

#include "lib/nrbf/primitive_io.h"
#include "lib/nrbf/utf8.h"

namespace voxelle::nrbf {

namespace {
// Inline structs recurse through WriteReference, WriteClass and WriteSlot, so this bounds the call
// stack. Ordinary objects are queued and add no depth.
constexpr std::size_t kMaxInlineDepth = 256;
constexpr std::uint8_t Byte(RecordType t) { return static_cast<std::uint8_t>(t); }
}  // namespace

// Keeps the first error, since later ones may only follow from it. Nothing is thrown, so callers
// return by themselves or carry on until a failed() test, and Run discards whatever was written
// meanwhile.
void GraphWriter::Fail(std::string message) {
  if (!error_) error_ = MakeError(std::move(message));
}

Result<std::vector<std::uint8_t>> GraphWriter::Run() {
  const Object* root = graph_.root();
  if (root == nullptr) return MakeError("the graph has no root object " + std::to_string(graph_.header.root_id));
  // The index is the distance from the start of the vector, which needs root to point into
  // objects().
  const auto root_index = static_cast<std::uint32_t>(root - graph_.objects().data());
  // The root is looked up before anything else, so with counter_ starting at 1 it gets id 1,
  // whatever id it had in the graph. The header needs this number, so the lookup cannot wait until
  // the object is written.
  const ObjectId root_id = Lookup(root_index).id;
  out_.U8(Byte(RecordType::SerializedStreamHeader));
  out_.I32(root_id);
  out_.I32(graph_.header.header_id);
  out_.I32(1);
  out_.I32(0);
  queue_.push_back(root_index);
  while (!queue_.empty() && !failed()) {
    const std::uint32_t index = queue_.front();
    queue_.pop_front();
    WriteTopLevel(index);
  }
  if (failed()) return *error_;
  out_.U8(Byte(RecordType::MessageEnd));
  return std::move(out_.bytes());
}

// Returns the output id of an object and whether this is its first use. If counter_ is 5, a new A
// gets 5, asking for A again costs nothing, a new B gets 6, and going back to A returns 5 but uses
// up 7. Such gaps in the numbering are intended.
GraphWriter::Assigned GraphWriter::Lookup(std::uint32_t index) {
  if (index == previous_) return {previous_id_, false};
  if (counter_ >= std::numeric_limits<ObjectId>::max()) {
    Fail("too many objects for 32-bit object ids");
    return {0, false};
  }
  const auto number = static_cast<ObjectId>(counter_++);
  // An entry of 0 in ids_ means not numbered yet, which works because counter_ starts at 1.
  const bool is_new = ids_[index] == 0;
  if (is_new) ids_[index] = number;
  previous_ = index;
  previous_id_ = ids_[index];
  return {ids_[index], is_new};
}

// Leaves previous_ alone, so a struct number between two lookups of the same object does not make
// the second lookup cost a number.
ObjectId GraphWriter::NextStructId() { return -static_cast<ObjectId>(counter_++); }

// On first use this also writes a BinaryLibrary record. It must therefore be called before the
// first byte of the record that names the library, or the two records would be interleaved. Later
// calls write nothing and use no number.
std::int32_t GraphWriter::LibraryId(const std::string& name) {
  const auto it = libraries_.find(name);
  if (it != libraries_.end()) return it->second;
  const auto id = static_cast<std::int32_t>(counter_++);
  previous_ = 0xFFFFFFFFu;  // .NET looked up the library's name, not an object
  libraries_.emplace(name, id);
  out_.U8(Byte(RecordType::BinaryLibrary));
  out_.I32(id);
  WriteString(name);
  return id;
}

// Invalid text is still written after the error is noted; Run then returns the error and drops the
// bytes.
void GraphWriter::WriteString(std::string_view text) {
  if (!IsValidUtf8(text)) Fail("a string is not valid UTF-8");
  out_.String(text);
}

void GraphWriter::WriteTopLevel(std::uint32_t index) {
  const Object& object = graph_.objects()[index];
  // The id is already there, because an index enters queue_ only after Lookup has numbered it.
  const ObjectId id = ids_[index];
  // Only a string that is itself the root gets here; WriteReference writes other strings at their
  // first use and never queues them.
  if (const auto* s = object.as_string()) {
    out_.U8(Byte(RecordType::BinaryObjectString));
    out_.I32(id);
    WriteString(s->text);
  } else if (object.as_class() != nullptr) {
    WriteClass(index, id);
  } else {
    WriteArray(index, id);
  }
}

// Writes the counterpart of what ReadAdditionalInfo reads. at() throws for an unknown library, so
// LibraryId must have run for it, as WriteClass and WriteArrayHeader ensure.
void GraphWriter::WriteTypeInfo(const SlotType& slot_type) {
  switch (slot_type.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: out_.U8(static_cast<std::uint8_t>(slot_type.primitive)); break;
    case BinaryType::SystemClass: WriteString(slot_type.class_name); break;
    case BinaryType::Class:
      WriteString(slot_type.class_name);
      out_.I32(libraries_.at(slot_type.library));
      break;
    default: break;
  }
}

void GraphWriter::WriteClassHeader(const ClassInfo& info, ObjectId id) {
  out_.U8(Byte(info.is_system() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
  out_.I32(id);
  WriteString(info.name);
  out_.I32(static_cast<std::int32_t>(info.members.size()));
  for (const auto& m : info.members) WriteString(m.name);
  // The typed record is used even for a class read without member types, whose members are then
  // all declared as Object. That type has no additional info, so skipping the loop below keeps the
  // record complete. As on reading, all type bytes precede the additional info.
  for (const auto& m : info.members) out_.U8(static_cast<std::uint8_t>(info.has_member_types ? m.type.type : BinaryType::Object));
  if (info.has_member_types) {
    for (const auto& m : info.members) WriteTypeInfo(m.type);
  }
  if (!info.is_system()) out_.I32(libraries_.at(info.library));
}

// Writes the header or a reference to an earlier one, then the member values. The caller has
// already drawn the id, so it comes before the numbers of libraries first met here: a struct may
// get -7 and its library 8.
void GraphWriter::WriteClass(std::uint32_t index, ObjectId id) {
  const ClassObject& object = *graph_.objects()[index].as_class();
  const ClassInfo& info = *object.info;
  // The reader takes the number of values from the class layout, so a mismatch would shift
  // everything written after it.
  if (object.members.size() != info.members.size()) {
    Fail("class " + info.name + " has " + std::to_string(object.members.size()) + " values for " +
         std::to_string(info.members.size()) + " members");
    return;
  }
  // Library records go out first, the class's own before those of its members in member order.
  // They cannot be written once the class record has begun.
  if (!info.is_system()) LibraryId(info.library);
  for (const auto& m : info.members) {
    if (info.has_member_types && m.type.type == BinaryType::Class) LibraryId(m.type.library);
  }
  // Looks for an earlier header by ClassInfo address first, then by library and name. A match by
  // name counts only if the whole layout is equal, so two layouts of one class each get their own
  // header. emplace keeps the first layout under a name, and a differing one is found again by its
  // address.
  const auto by_info = metadata_by_info_.find(&info);
  const std::string key = info.library + '\n' + info.name;
  const auto by_name = by_info == metadata_by_info_.end() ? metadata_by_name_.find(key) : metadata_by_name_.end();
  if (by_info != metadata_by_info_.end() || (by_name != metadata_by_name_.end() && *by_name->second.second == info)) {
    out_.U8(Byte(RecordType::ClassWithId));
    out_.I32(id);
    out_.I32(by_info != metadata_by_info_.end() ? by_info->second : by_name->second.first);
  } else {
    WriteClassHeader(info, id);
    metadata_by_name_.emplace(key, std::make_pair(id, &info));
    metadata_by_info_.emplace(&info, id);
  }
  for (std::size_t i = 0; i < info.members.size() && !failed(); ++i) {
    // Without member types the slot counts as Object, so primitives are written with their own
    // type byte.
    WriteSlot(info.has_member_types ? info.members[i].type : SlotType::Object(), object.members[i]);
  }
}

void GraphWriter::WriteArrayHeader(const ArrayObject& array, ObjectId id) {
  // Fits in 32 bits because WriteArray has compared the size with ExpectedElements, which rejects
  // larger totals.
  const auto length = static_cast<std::int32_t>(array.elements.size());
  switch (array.record_kind()) {
    case ArrayRecordKind::SinglePrimitive:
      out_.U8(Byte(RecordType::ArraySinglePrimitive));
      out_.I32(id);
      out_.I32(length);
      out_.U8(static_cast<std::uint8_t>(array.element.primitive));
      return;
    case ArrayRecordKind::SingleString:
    case ArrayRecordKind::SingleObject:
      out_.U8(Byte(array.record_kind() == ArrayRecordKind::SingleString ? RecordType::ArraySingleString
                                                                          : RecordType::ArraySingleObject));
      out_.I32(id);
      out_.I32(length);
      return;
    case ArrayRecordKind::Binary: break;
  }
  // Only the general record names an element class, so the library is settled here, before the
  // record byte.
  if (array.element.type == BinaryType::Class) LibraryId(array.element.library);
  out_.U8(Byte(RecordType::BinaryArray));
  out_.I32(id);
  out_.U8(static_cast<std::uint8_t>(array.shape));
  out_.I32(static_cast<std::int32_t>(array.lengths.size()));
  for (std::int32_t n : array.lengths) out_.I32(n);
  if (HasLowerBounds(array.shape)) {
    for (std::int32_t b : array.lower_bounds) out_.I32(b);
  }
  out_.U8(static_cast<std::uint8_t>(array.element.type));
  WriteTypeInfo(array.element);
}

namespace {
// Elements an array of this shape must hold, or -1 when its dimensions are inconsistent.
std::int64_t ExpectedElements(const ArrayObject& array) {
  if (array.lengths.empty()) return -1;
  if (HasLowerBounds(array.shape) && array.lower_bounds.size() != array.lengths.size()) return -1;
  const bool multi = array.shape == BinaryArrayType::Rectangular || array.shape == BinaryArrayType::RectangularOffset;
  if (!multi && array.lengths.size() != 1) return -1;
  // Two factors of at most 2^31 - 1 cannot overflow 64 bits, and the check after each step keeps
  // total in that range for the next one. Lengths 3 and 4 give 12.
  std::int64_t total = 1;
  for (std::int32_t n : array.lengths) {
    if (n < 0) return -1;
    total *= n;
    if (total > std::numeric_limits<std::int32_t>::max()) return -1;
  }
  const bool jagged = array.shape == BinaryArrayType::Jagged || array.shape == BinaryArrayType::JaggedOffset;
  return jagged ? array.lengths[0] : total;
}
}  // namespace

void GraphWriter::WriteArray(std::uint32_t index, ObjectId id) {
  const ArrayObject& array = *graph_.objects()[index].as_array();
  if (ExpectedElements(array) != static_cast<std::int64_t>(array.elements.size())) {
    Fail("array " + std::to_string(graph_.objects()[index].id) + " has dimensions that do not match its elements");
    return;
  }
  WriteArrayHeader(array, id);
  // The header has given the element type, so the values follow without record bytes or null runs.
  if (array.element.type == BinaryType::Primitive) {
    for (Value v : array.elements) WriteRawPrimitive(array.element.primitive, v);
    return;
  }
  WriteElements(array.record_kind() == ArrayRecordKind::SingleString ? SlotType::String() : array.element,
                array.elements);
}

// Picks the shortest form: one byte for a single null, two for 2 to 255, five from 256 on. A count
// of 0 has no form of its own, and WriteElements does not pass it.
void GraphWriter::WriteNullRun(std::size_t count) {
  if (count == 1) {
    out_.U8(Byte(RecordType::ObjectNull));
  } else if (count < 256) {
    out_.U8(Byte(RecordType::ObjectNullMultiple256));
    out_.U8(static_cast<std::uint8_t>(count));
  } else {
    out_.U8(Byte(RecordType::ObjectNullMultiple));
    out_.I32(static_cast<std::int32_t>(count));
  }
}

// Nulls in a row are merged here but not among class members, where WriteSlot writes one
// ObjectNull each. An element, three nulls and an element become a value, a run of 3 and a value.
void GraphWriter::WriteElements(const SlotType& slot, const std::vector<Value>& elements) {
  std::size_t i = 0;
  while (i < elements.size() && !failed()) {
    std::size_t run = 0;
    while (i + run < elements.size() && elements[i + run].IsNull()) ++run;
    if (run > 0) {
      WriteNullRun(run);
      i += run;
      // Returns to the loop condition because the run may have reached the end of the array.
      continue;
    }
    WriteSlot(slot, elements[i++]);
  }
}

void GraphWriter::WriteRawPrimitive(PrimitiveType declared, Value value) {
  // No type is written beside the value, so one of another type would be decoded wrongly and throw
  // off the bytes after it.
  if (!value.Is(declared)) {
    Fail("a " + std::string(Name(declared)) + " slot holds something else");
    return;
  }
  if (std::string problem = CheckPrimitive(value, graph_); !problem.empty()) {
    Fail(problem);
    return;
  }
  WritePrimitive(out_, value, graph_);
}

void GraphWriter::WriteSlot(const SlotType& slot, Value value) {
  if (slot.type == BinaryType::Primitive) {
    WriteRawPrimitive(slot.primitive, value);
    return;
  }
  switch (value.kind()) {
    case ValueKind::Null: out_.U8(Byte(RecordType::ObjectNull)); return;
    case ValueKind::Primitive:
      // Only an Object slot can take a primitive as a record, since MemberPrimitiveTyped states
      // the type the slot leaves open.
      if (slot.type != BinaryType::Object) {
        Fail("a primitive value stands in a " + std::string(Name(slot.type)) + " slot");
        return;
      }
      if (std::string problem = CheckPrimitive(value, graph_); !problem.empty()) {
        Fail(problem);
        return;
      }
      out_.U8(Byte(RecordType::MemberPrimitiveTyped));
      out_.U8(static_cast<std::uint8_t>(value.primitive_type()));
      WritePrimitive(out_, value, graph_);
      return;
    case ValueKind::Ref: WriteReference(slot, value); return;
  }
}

void GraphWriter::WriteReference(const SlotType& slot, Value value) {
  if (value.ref_index() >= graph_.objects().size()) {
    Fail("reference to object " + std::to_string(value.ref_id()) + ", which the graph does not hold");
    return;
  }
  const std::uint32_t index = value.ref_index();
  const Object& target = graph_.objects()[index];
  if (const auto* s = target.as_string()) {
    // A string's text is written at its first use; later slots get a MemberReference to the same
    // id.
    const Assigned a = Lookup(index);
    out_.U8(Byte(a.is_new ? RecordType::BinaryObjectString : RecordType::MemberReference));
    out_.I32(a.id);
    if (a.is_new) WriteString(s->text);
    return;
  }
  const auto* c = target.as_class();
  // A struct is inlined only if the slot declares a class type. In an Object slot it is queued and
  // referenced like any other object.
  const bool inline_struct = c != nullptr && c->value_type &&
                             (slot.type == BinaryType::Class || slot.type == BinaryType::SystemClass);
  if (inline_struct) {
    // Structs are copied into every slot that holds them; a struct shared down a chain of
    // slots would multiply without end, so sharing beyond what a real graph has is refused.
    if (++inline_writes_ > 2 * graph_.objects().size() + 1024) {
      Fail("structs are shared by too many slots to be written inline");
      return;
    }
    if (depth_ >= kMaxInlineDepth) {
      Fail("structs nest deeper than " + std::to_string(kMaxInlineDepth) + " levels; does one contain itself?");
      return;
    }
    ++depth_;
    WriteClass(index, NextStructId());
    --depth_;
    return;
  }
  const Assigned a = Lookup(index);
  // Queuing only on first sight means the object is written once and a cycle of references comes
  // to an end.
  if (a.is_new) queue_.push_back(index);
  out_.U8(Byte(RecordType::MemberReference));
  out_.I32(a.id);
}

}  // namespace voxelle::nrbf
