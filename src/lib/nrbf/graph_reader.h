#pragma once
// The state of one read: the cursor, the graph built so far and the stack of objects whose
// members or elements are still being read. Only reader.cpp and graph_reader*.cpp use it.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/nrbf/byte_reader.h"
#include "lib/nrbf/graph.h"
#include "lib/nrbf/reader.h"

namespace voxelle::nrbf {

class GraphReader {
 public:
  GraphReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : in_(bytes), limits_(limits) {}
  Result<Graph> Run();

 private:
  // An object whose values are still arriving.
  struct Frame {
    std::uint32_t object = 0;
    std::uint32_t next = 0;
    std::uint32_t count = 0;
  };

  // graph_reader.cpp: the record loop and slot filling
  bool ReadHeader();
  bool ReadTopLevel();
  bool FillSlot();
  bool ReadRecordValue(RecordType type, std::size_t start);
  bool AppendNulls(std::size_t start, std::int64_t count);
  bool Append(Value v);
  const SlotType& NextSlotType(const Frame& frame) const;
  std::vector<Value>& ValuesOf(std::uint32_t object);

  // graph_reader_records.cpp: records that define objects
  std::optional<Value> ReadObjectRecord(RecordType type, std::size_t start);
  std::optional<Value> ReadClassWithId(std::size_t start);
  std::optional<Value> ReadClassRecord(RecordType type, std::size_t start);
  std::optional<Value> ReadString(std::size_t start);
  std::optional<Value> ReadBinaryArray(std::size_t start);
  std::optional<Value> ReadSingleArray(RecordType type, std::size_t start);
  bool ReadLibrary();
  std::optional<std::vector<MemberInfo>> ReadMemberNames();
  bool ReadMemberTypes(std::vector<MemberInfo>& members);
  bool ReadAdditionalInfo(SlotType& slot_type);
  std::optional<std::string> LibraryName(std::int32_t id, std::size_t start);
  std::optional<std::size_t> ReadLengths(ArrayObject& array, std::int32_t rank);
  bool ReadRawElements(ArrayObject& array, std::size_t count);
  std::optional<ObjectId> ReadNewId(const char* what);
  std::optional<Value> AddObject(ObjectId id, std::size_t start, Object::Body body, std::size_t value_count);
  bool Claim(std::size_t values);

  ByteReader in_;
  ReadLimits limits_;
  Graph graph_;
  std::vector<Frame> stack_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::unordered_map<ObjectId, std::shared_ptr<const ClassInfo>> metadata_;
  std::size_t values_ = 0;
};

}  // namespace voxelle::nrbf
