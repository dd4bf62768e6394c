/*
 * Reads an MS-NRBF stream into a Graph. Run checks the header, then loops: with stack_ empty it
 * reads a top-level record, otherwise it fills the next slot of the object on top and pops that
 * frame when its slots are full. Slot values are appended in order, so a frame's next counter must
 * advance with them. At MessageEnd the references are resolved and the graph is handed over.
 * Errors collect in in_, where the first one wins.
 */
#include "lib/nrbf/graph_reader.h"

#include "lib/nrbf/primitive_io.h"

namespace voxelle::nrbf {

namespace {
// Kept at namespace scope because NextSlotType returns references to them.
const SlotType kObjectSlot = SlotType::Object();
const SlotType kStringSlot = SlotType::String();

std::string RecordName(std::uint8_t raw) {
  const std::string_view name = Name(static_cast<RecordType>(raw));
  if (name != "unknown record") return std::string(name);
  return "unknown record type " + std::to_string(raw);
}
}  // namespace

// Moves the graph out on success, so a reader serves for one run.
Result<Graph> GraphReader::Run() {
  if (!ReadHeader()) return in_.error();
  // A first guess from the stream size, so it is backed by bytes the file really has.
  graph_.Reserve(in_.remaining() / 16);
  while (true) {
    if (stack_.empty()) {
      const std::size_t start = in_.offset();
      const auto type = in_.U8("record type");
      if (!type) return in_.error();
      if (*type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (*type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        if (!ReadLibrary()) return in_.error();
        continue;
      }
      if (!ReadObjectRecord(static_cast<RecordType>(*type), start)) {
        // FailAt keeps an earlier error, so this message shows only if ReadObjectRecord recorded
        // none.
        in_.FailAt(start, RecordName(*type) + " cannot stand at the top level of a stream");
        return in_.error();
      }
      continue;
    }
    const Frame& top = stack_.back();
    if (top.next == top.count) {
      stack_.pop_back();
      continue;
    }
    if (!FillSlot()) return in_.error();
  }
  graph_.trailing_bytes = in_.remaining();
  // Has to wait until the last record, since references may point forward.
  if (Status resolved = graph_.ResolveReferences(); !resolved) return resolved.error();
  return std::move(graph_);
}

bool GraphReader::ReadHeader() {
  const auto type = in_.U8("stream header");
  if (!type) return false;
  if (*type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
    in_.FailAt(0, "not an MS-NRBF stream: it starts with " + RecordName(*type) + " instead of the stream header");
    return false;
  }
  const auto root = in_.I32("root id");
  const auto header = in_.I32("header id");
  const auto major = in_.I32("major version");
  const auto minor = in_.I32("minor version");
  // Testing the last read is enough: once one read fails, the later ones fail too.
  if (!minor) return false;
  if (*major != 1 || *minor != 0) {
    // The version follows the type byte and two 4-byte ids, 1 + 4 + 4 = 9; the root id starts at
    // 1.
    in_.FailAt(9, "unsupported format version " + std::to_string(*major) + "." + std::to_string(*minor));
    return false;
  }
  if (*root == 0) {
    in_.FailAt(1, "root id is 0: this is a remoting message, not an object graph");
    return false;
  }
  graph_.header = StreamHeader{*root, *header, *major, *minor};
  return true;
}

// The object must be a class or an array; a string has no values and would give a null array here.
// The reference does not survive adding an object to the graph.
std::vector<Value>& GraphReader::ValuesOf(std::uint32_t object) {
  Object& o = graph_.at(object);
  if (auto* c = o.as_class()) return c->members;
  return o.as_array()->elements;
}

const SlotType& GraphReader::NextSlotType(const Frame& frame) const {
  const Object& object = graph_.objects()[frame.object];
  if (const auto* c = object.as_class()) {
    // Without member types each slot is treated as Object, so FillSlot expects a full record
    // there.
    return c->info->has_member_types ? c->info->members[frame.next].type : kObjectSlot;
  }
  const ArrayObject& array = *object.as_array();
  return array.record_kind() == ArrayRecordKind::SingleString ? kStringSlot : array.element;
}

bool GraphReader::Append(Value v) {
  Frame& top = stack_.back();
  ValuesOf(top.object).push_back(v);
  ++top.next;
  return true;
}

bool GraphReader::AppendNulls(std::size_t start, std::int64_t count) {
  Frame& top = stack_.back();
  // Zero and negative runs are refused too. With 5 slots and 3 filled, a run of 3 fails because 2
  // are left. The subtraction is done in 64 bits.
  if (count < 1 || count > std::int64_t{top.count} - top.next) {
    in_.FailAt(start, "run of " + std::to_string(count) + " nulls does not fit the " +
                          std::to_string(top.count - top.next) + " slots left in object " +
                          std::to_string(graph_.objects()[top.object].id));
    return false;
  }
  // Relies on a default-constructed Value being null.
  ValuesOf(top.object).resize(ValuesOf(top.object).size() + static_cast<std::size_t>(count));
  top.next += static_cast<std::uint32_t>(count);
  return true;
}

bool GraphReader::FillSlot() {
  const SlotType& slot = NextSlotType(stack_.back());
  // A slot declared primitive holds the bare value with no record type byte in front.
  if (slot.type == BinaryType::Primitive) {
    const auto v = ReadPrimitive(in_, slot.primitive, graph_);
    return v && Append(*v);
  }
  const std::size_t start = in_.offset();
  const auto type = in_.U8("record type");
  if (!type) return false;
  return ReadRecordValue(static_cast<RecordType>(*type), start);
}

bool GraphReader::ReadRecordValue(RecordType type, std::size_t start) {
  switch (type) {
    // Nothing is appended and next stays put, so Run comes back to the same slot.
    case RecordType::BinaryLibrary: return ReadLibrary();  // the slot is still open
    case RecordType::ObjectNull: return Append(Value::Null());
    case RecordType::ObjectNullMultiple256: {
      const auto n = in_.U8("null count");
      return n && AppendNulls(start, *n);
    }
    case RecordType::ObjectNullMultiple: {
      const auto n = in_.I32("null count");
      return n && AppendNulls(start, *n);
    }
    case RecordType::MemberReference: {
      const auto id = in_.I32("referenced id");
      if (!id) return false;
      if (*id == 0) {
        in_.FailAt(start, "reference to object id 0");
        return false;
      }
      // Only the id is known here; ResolveReferences finds the object later.
      return Append(Value::Ref(*id));
    }
    case RecordType::MemberPrimitiveTyped: {
      const auto raw = in_.U8("primitive type");
      if (!raw) return false;
      if (!IsValuePrimitive(static_cast<PrimitiveType>(*raw))) {
        // The type code is the byte right after the record type.
        in_.FailAt(start + 1, "MemberPrimitiveTyped with primitive type " + std::to_string(*raw));
        return false;
      }
      const auto v = ReadPrimitive(in_, static_cast<PrimitiveType>(*raw), graph_);
      return v && Append(*v);
    }
    default: break;
  }
  // An object written in place. Its reference goes into the slot before its own values are read.
  Frame& parent = stack_.back();
  // Copied, and next advanced beforehand, because reading the object may push a frame and move
  // stack_, leaving parent dangling.
  const std::uint32_t parent_object = parent.object;
  ++parent.next;
  const auto ref = ReadObjectRecord(type, start);
  if (!ref) {
    in_.FailAt(start, RecordName(static_cast<std::uint8_t>(type)) + " cannot stand as a member or element");
    return false;
  }
  // The parent's values are looked up again because the new object may have moved the graph's
  // storage.
  ValuesOf(parent_object).push_back(*ref);
  return true;
}

}  // namespace voxelle::nrbf
