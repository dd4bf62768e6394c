/*
 * Turns the records that define objects (classes, strings and arrays) into entries of graph_ and
 * hands back a reference to each. Strings and primitive arrays are complete when stored, while
 * class objects and other arrays are stored empty with a Frame on stack_, so that their values can
 * be filled in from the records that follow. Class layouts and library names are kept in metadata_
 * and libraries_, which later records look up by number, so a definition has to come before its
 * use. New ids pass through ReadNewId, members and elements are counted by Claim, and AddObject
 * stores the result. Errors are recorded in in_ with an offset and come back as nullopt or false.
 */
#include "lib/nrbf/graph_reader.h"

#include <algorithm>

#include "lib/nrbf/primitive_io.h"

namespace voxelle::nrbf {

namespace {
constexpr std::int32_t kMaxRank = 32;  // the runtime's own limit
}  // namespace

// The offset start belongs to the record as a whole and is passed down so that the stored object
// and errors about the record can point at its beginning. The default case returns nullopt without
// recording an error, unlike the method call case above it.
std::optional<Value> GraphReader::ReadObjectRecord(RecordType type, std::size_t start) {
  switch (type) {
    case RecordType::ClassWithId: return ReadClassWithId(start);
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: return ReadClassRecord(type, start);
    case RecordType::BinaryObjectString: return ReadString(start);
    case RecordType::BinaryArray: return ReadBinaryArray(start);
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return ReadSingleArray(type, start);
    case RecordType::MethodCall:
    case RecordType::MethodReturn:
      in_.FailAt(start, "remoting method calls and returns are not supported, only single object graphs");
      return std::nullopt;
    default: return std::nullopt;
  }
}

// Takes members or elements out of one budget shared by the whole stream. Comparing with what is
// left, instead of adding first, means a huge request cannot wrap around: with a limit of 100 and
// 90 used, 10 is accepted and 11 is refused. A refused claim leaves values_ unchanged.
bool GraphReader::Claim(std::size_t values) {
  if (values <= limits_.max_values - values_) {
    values_ += values;
    return true;
  }
  in_.Fail("the stream holds more than " + std::to_string(limits_.max_values) + " members and elements");
  return false;
}

// Reads an id and checks that an object may be created under it: not zero, not already in the
// graph, and room left for one more object. Negative ids pass, since class records use the sign.
// The id is not reserved here; it becomes taken when AddObject stores the object.
std::optional<ObjectId> GraphReader::ReadNewId(const char* what) {
  const std::size_t start = in_.offset();
  const auto id = in_.I32(what);
  if (!id) return std::nullopt;
  if (*id == 0) {
    in_.FailAt(start, std::string(what) + " is 0");
    return std::nullopt;
  }
  if (graph_.Find(*id) != nullptr) {
    in_.FailAt(start, "object id " + std::to_string(*id) + " is defined twice");
    return std::nullopt;
  }
  // The new object is not stored yet, so the test is >=: with a limit of 3, the fourth id is
  // refused.
  if (graph_.objects().size() >= limits_.max_objects) {
    in_.FailAt(start, "the stream holds more than " + std::to_string(limits_.max_objects) + " objects");
    return std::nullopt;
  }
  return id;
}

// Stores the object and, if values are still to come, opens a frame that starts at value 0 and
// expects value_count of them. Callers pass 0 for strings and primitive arrays, whose content is
// already in body. An empty class or array also gets no frame, as there is nothing to wait for.
std::optional<Value> GraphReader::AddObject(ObjectId id, std::size_t start, decltype(Object::body) body,
                                            std::size_t value_count) {
  // Only objects that open a frame count as a level. With a limit of 2 and two frames open, a
  // class with members is refused but a string is still accepted.
  if (value_count > 0 && stack_.size() >= limits_.max_depth) {
    in_.FailAt(start, "objects nest deeper than " + std::to_string(limits_.max_depth) + " levels");
    return std::nullopt;
  }
  const std::uint32_t index = graph_.AddObject(Object{id, start, std::move(body)});
  if (value_count > 0) stack_.push_back(Frame{index, 0, static_cast<std::uint32_t>(value_count)});
  return Value::Ref(id, index);
}

// Library ids have a map of their own and are not checked against object ids here. emplace keeps
// the first name when an id repeats, and the repeat is reported as an error even if the names are
// equal.
bool GraphReader::ReadLibrary() {
  const std::size_t start = in_.offset();
  const auto id = in_.I32("library id");
  auto name = in_.String("library name");
  if (!name) return false;
  if (!libraries_.emplace(*id, std::move(*name)).second) {
    in_.FailAt(start, "library id " + std::to_string(*id) + " is defined twice");
    return false;
  }
  return true;
}

// Here start is the offset of the library id itself, not of the record, so the error points at the
// number that could not be resolved.
std::optional<std::string> GraphReader::LibraryName(std::int32_t id, std::size_t start) {
  const auto it = libraries_.find(id);
  if (it != libraries_.end()) return it->second;
  in_.FailAt(start, "library id " + std::to_string(id) + " is used before any BinaryLibrary defines it");
  return std::nullopt;
}

// The record carries no names or types, only the id of an earlier object whose class record
// described them. Both objects then share one ClassInfo through the shared_ptr, so that layout
// must not be changed for one of them alone.
std::optional<Value> GraphReader::ReadClassWithId(std::size_t start) {
  const auto id = ReadNewId("object id");
  const std::size_t meta_at = in_.offset();
  const auto meta = in_.I32("metadata id");
  // Only the later read is tested although id is dereferenced below. This relies on in_ refusing
  // further reads once a failure is recorded; ReadClassRecord, ReadString and the array readers
  // depend on the same rule.
  if (!meta) return std::nullopt;
  const auto it = metadata_.find(*meta);
  if (it == metadata_.end()) {
    in_.FailAt(meta_at, "ClassWithId refers to metadata of object " + std::to_string(*meta) +
                            ", which no earlier class record defines");
    return std::nullopt;
  }
  const std::size_t count = it->second->members.size();
  if (!Claim(count)) return std::nullopt;
  // The last field notes a negative id, the sign GraphWriter gives to structs it writes inline.
  ClassObject object{it->second, {}, *id < 0};
  // The count comes from the stream, so the reservation is capped by the bytes left: 1,000,000
  // members with 40 bytes remaining reserves 40. It is only a hint, and the vector can still grow
  // past it.
  object.members.reserve(std::min(count, in_.remaining()));
  return AddObject(*id, start, std::move(object), count);
}

// Fills in the names alone. The member types keep their defaults until ReadMemberTypes runs, and
// for untyped class records it never does.
std::optional<std::vector<MemberInfo>> GraphReader::ReadMemberNames() {
  const auto count = in_.Count("member count", 1);
  if (!count) return std::nullopt;
  std::vector<MemberInfo> members(static_cast<std::size_t>(*count));
  for (auto& m : members) {
    auto name = in_.String("member name");
    if (!name) return std::nullopt;
    m.name = std::move(*name);
  }
  return members;
}

// Reads what follows a binary type, so slot_type.type must be set beforehand. Primitives and
// primitive arrays add one byte, a system class adds its name, and other classes add a name and
// the id of a library that must already be defined. The remaining types add nothing, and no bytes
// are consumed for them.
bool GraphReader::ReadAdditionalInfo(SlotType& slot_type) {
  const std::size_t start = in_.offset();
  switch (slot_type.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      const auto raw = in_.U8("primitive type");
      if (!raw) return false;
      slot_type.primitive = static_cast<PrimitiveType>(*raw);
      if (!IsValuePrimitive(slot_type.primitive)) {
        in_.FailAt(start, "primitive type " + std::to_string(*raw) + " cannot type a member or element");
        return false;
      }
      return true;
    }
    case BinaryType::SystemClass: {
      auto name = in_.String("class name");
      if (!name) return false;
      slot_type.class_name = std::move(*name);
      return true;
    }
    case BinaryType::Class: {
      auto name = in_.String("class name");
      const std::size_t lib_at = in_.offset();
      const auto lib = in_.I32("library id");
      if (!lib) return false;
      auto library = LibraryName(*lib, lib_at);
      if (!library) return false;
      slot_type.class_name = std::move(*name);
      slot_type.library = std::move(*library);
      return true;
    }
    default: return true;
  }
}

// Two passes are needed because the stream lists the type bytes of all members first and only then
// their additional info. For an int, a string and a class member that is three type bytes, then
// the primitive byte, then the class name and library id. Merging the loops would read the wrong
// bytes.
bool GraphReader::ReadMemberTypes(std::vector<MemberInfo>& members) {
  for (auto& m : members) {
    const std::size_t start = in_.offset();
    const auto raw = in_.U8("member binary type");
    if (!raw) return false;
    if (!IsKnownBinaryType(*raw)) {
      in_.FailAt(start, "unknown binary type " + std::to_string(*raw) + " for member '" + m.name + "'");
      return false;
    }
    m.type.type = static_cast<BinaryType>(*raw);
  }
  for (auto& m : members) {
    if (!ReadAdditionalInfo(m.type)) return false;
  }
  return true;
}

std::optional<Value> GraphReader::ReadClassRecord(RecordType type, std::size_t start) {
  const auto id = ReadNewId("object id");
  auto name = in_.String("class name");
  if (!name) return std::nullopt;
  auto members = ReadMemberNames();
  if (!members) return std::nullopt;
  const bool typed = type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
  if (typed && !ReadMemberTypes(*members)) return std::nullopt;
  std::string library;
  // Only the two non-system records end with a library id. For system classes library stays empty.
  if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
    const std::size_t lib_at = in_.offset();
    const auto lib = in_.I32("library id");
    if (!lib) return std::nullopt;
    auto found = LibraryName(*lib, lib_at);
    if (!found) return std::nullopt;
    library = std::move(*found);
  }
  auto info = std::make_shared<ClassInfo>(ClassInfo{std::move(*name), std::move(library), std::move(*members), typed});
  const std::size_t count = info->members.size();
  if (!Claim(count)) return std::nullopt;
  // The layout is registered before any member value is read, so an object nested inside this one
  // can already refer to it with ClassWithId. It has to happen before info is moved into the
  // object below.
  metadata_[*id] = info;
  ClassObject object{std::move(info), {}, *id < 0};
  object.members.reserve(std::min(count, in_.remaining()));
  return AddObject(*id, start, std::move(object), count);
}

std::optional<Value> GraphReader::ReadString(std::size_t start) {
  const auto id = ReadNewId("object id");
  auto text = in_.String("string value");
  if (!text) return std::nullopt;
  return AddObject(*id, start, StringObject{std::move(*text)}, 0);
}

// Appends the lengths and any lower bounds to array and returns how many elements follow. The
// limit is tested after each dimension, which stops the product from growing on through up to 32
// factors. Lengths 3 and 4 give 12, and a length of 0 gives an empty array unless an earlier
// dimension already broke the limit.
std::optional<std::size_t> GraphReader::ReadLengths(ArrayObject& array, std::int32_t rank) {
  std::uint64_t total = 1;
  for (std::int32_t d = 0; d < rank; ++d) {
    const std::size_t at = in_.offset();
    const auto length = in_.I32("array length");
    if (!length) return std::nullopt;
    if (*length < 0) {
      in_.FailAt(at, "array length " + std::to_string(*length) + " is negative");
      return std::nullopt;
    }
    array.lengths.push_back(*length);
    total *= static_cast<std::uint64_t>(*length);
    if (total > limits_.max_values) {
      in_.FailAt(at, "array of more than " + std::to_string(limits_.max_values) + " elements");
      return std::nullopt;
    }
  }
  // The lower bounds come as a block after all the lengths, not paired with them, so they need
  // their own loop.
  if (HasLowerBounds(array.shape)) {
    for (std::int32_t d = 0; d < rank; ++d) {
      const auto bound = in_.I32("array lower bound");
      if (!bound) return std::nullopt;
      array.lower_bounds.push_back(*bound);
    }
  }
  const bool jagged = array.shape == BinaryArrayType::Jagged || array.shape == BinaryArrayType::JaggedOffset;
  return jagged ? static_cast<std::size_t>(array.lengths[0]) : static_cast<std::size_t>(total);
}

bool GraphReader::ReadRawElements(ArrayObject& array, std::size_t count) {
  const PrimitiveType type = array.element.primitive;
  const std::size_t width = FixedSize(type);
  // Checks the bytes before reserving, so a short stream cannot cause a large allocation. 1000
  // elements of width 8 need 8000 bytes; a width of 0 is counted as 1, which makes the test a
  // minimum and leaves ReadPrimitive to detect a later shortage.
  if (!in_.Need(count * std::max<std::size_t>(width, 1), "array elements")) return false;
  array.elements.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = ReadPrimitive(in_, type, graph_);
    if (!v) return false;
    array.elements.push_back(*v);
  }
  return true;
}

std::optional<Value> GraphReader::ReadBinaryArray(std::size_t start) {
  const auto id = ReadNewId("array id");
  const std::size_t shape_at = in_.offset();
  const auto shape = in_.U8("array type");
  if (!shape) return std::nullopt;
  if (!IsKnownArrayType(*shape)) {
    in_.FailAt(shape_at, "unknown binary array type " + std::to_string(*shape));
    return std::nullopt;
  }
  ArrayObject array;
  array.shape = static_cast<BinaryArrayType>(*shape);
  const std::size_t rank_at = in_.offset();
  const auto rank = in_.I32("array rank");
  if (!rank) return std::nullopt;
  const bool multi = array.shape == BinaryArrayType::Rectangular || array.shape == BinaryArrayType::RectangularOffset;
  // Only the rectangular shapes may have more than one dimension. ReadLengths depends on the lower
  // limit of 1, because it reads lengths[0] for jagged arrays.
  if (*rank < 1 || *rank > kMaxRank || (!multi && *rank != 1)) {
    in_.FailAt(rank_at, "rank " + std::to_string(*rank) + " does not fit a " + std::string(Name(array.shape)) + " array");
    return std::nullopt;
  }
  const auto count = ReadLengths(array, *rank);
  const std::size_t type_at = in_.offset();
  const auto raw = in_.U8("element binary type");
  if (!count || !raw) return std::nullopt;
  if (!IsKnownBinaryType(*raw)) {
    in_.FailAt(type_at, "unknown element binary type " + std::to_string(*raw));
    return std::nullopt;
  }
  array.element.type = static_cast<BinaryType>(*raw);
  // The additional info has to be read whatever the element type, since it stands before the
  // elements. Claim comes before either branch allocates room for them.
  if (!ReadAdditionalInfo(array.element) || !Claim(*count)) return std::nullopt;
  // Primitive elements are consumed here, so the array is stored with a value count of 0 and opens
  // no frame. Other elements arrive as records and are awaited through the frame.
  if (array.element.type == BinaryType::Primitive) {
    if (!ReadRawElements(array, *count)) return std::nullopt;
    return AddObject(*id, start, std::make_unique<ArrayObject>(std::move(array)), 0);
  }
  array.elements.reserve(std::min(*count, in_.remaining()));
  return AddObject(*id, start, std::make_unique<ArrayObject>(std::move(array)), *count);
}

std::optional<Value> GraphReader::ReadSingleArray(RecordType type, std::size_t start) {
  const auto id = ReadNewId("array id");
  const std::size_t length_at = in_.offset();
  const auto length = in_.I32("array length");
  if (!length) return std::nullopt;
  if (*length < 0) {
    in_.FailAt(length_at, "array length " + std::to_string(*length) + " is negative");
    return std::nullopt;
  }
  const auto count = static_cast<std::size_t>(*length);
  // Claim would refuse this count too, but testing here puts the error at the length field and
  // names the array as the cause.
  if (count > limits_.max_values) {
    in_.FailAt(length_at, "array of more than " + std::to_string(limits_.max_values) + " elements");
    return std::nullopt;
  }
  ArrayObject array;
  array.lengths = {*length};
  if (type == RecordType::ArraySinglePrimitive) {
    const auto raw = in_.U8("primitive type");
    if (!raw) return std::nullopt;
    array.element = SlotType::Primitive(static_cast<PrimitiveType>(*raw));
    if (!IsValuePrimitive(array.element.primitive)) {
      // The type byte follows the four-byte length, hence the offset of length_at + 4.
      in_.FailAt(length_at + 4, "ArraySinglePrimitive of primitive type " + std::to_string(*raw));
      return std::nullopt;
    }
    if (!Claim(count) || !ReadRawElements(array, count)) return std::nullopt;
    return AddObject(*id, start, std::make_unique<ArrayObject>(std::move(array)), 0);
  }
  // These records hold no element type, so it is derived from the record type.
  array.element = type == RecordType::ArraySingleString ? SlotType::String() : SlotType::Object();
  if (!Claim(count)) return std::nullopt;
  array.elements.reserve(std::min(count, in_.remaining()));
  return AddObject(*id, start, std::make_unique<ArrayObject>(std::move(array)), count);
}

}  // namespace voxelle::nrbf
