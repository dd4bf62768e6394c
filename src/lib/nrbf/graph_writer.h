#pragma once
// The state of one write; see writer.h for the order it reproduces.
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/nrbf/byte_writer.h"
#include "lib/nrbf/graph.h"

namespace voxelle::nrbf {

class GraphWriter {
 public:
  explicit GraphWriter(const Graph& graph) : graph_(graph), ids_(graph.objects().size(), 0) {}
  Result<std::vector<std::uint8_t>> Run();

 private:
  struct Assigned {
    ObjectId id;
    bool is_new;
  };

  // .NET hands out one number per identity lookup, found or not, unless the same object
  // was looked up just before; structs take a number too, negated.
  Assigned Lookup(std::uint32_t index);
  ObjectId NextStructId();
  std::int32_t LibraryId(const std::string& name);

  void WriteTopLevel(std::uint32_t index);
  void WriteClass(std::uint32_t index, ObjectId id);
  void WriteClassHeader(const ClassInfo& info, ObjectId id);
  void WriteTypeInfo(const SlotType& slot_type);
  void WriteArray(std::uint32_t index, ObjectId id);
  void WriteArrayHeader(const ArrayObject& array, ObjectId id);
  void WriteElements(const SlotType& slot, const std::vector<Value>& elements);
  void WriteNullRun(std::size_t count);
  void WriteSlot(const SlotType& slot, Value value);
  void WriteRawPrimitive(PrimitiveType declared, Value value);
  void WriteReference(const SlotType& slot, Value value);
  void WriteString(std::string_view text);
  void Fail(std::string message);
  bool failed() const { return error_.has_value(); }

  const Graph& graph_;
  ByteWriter out_;
  std::vector<ObjectId> ids_;
  std::deque<std::uint32_t> queue_;
  std::int64_t counter_ = 1;
  std::uint32_t previous_ = 0xFFFFFFFFu;
  ObjectId previous_id_ = 0;
  std::unordered_map<std::string, std::int32_t> libraries_;
  std::unordered_map<const ClassInfo*, ObjectId> metadata_by_info_;
  std::unordered_map<std::string, std::pair<ObjectId, const ClassInfo*>> metadata_by_name_;
  std::size_t depth_ = 0;
  std::size_t inline_writes_ = 0;
  std::optional<Error> error_;
};

}  // namespace voxelle::nrbf
