#include "FuzzChecks.h"

#include "lib/nrbf/json_dump.h"
#include "lib/nrbf/reader.h"
#include "lib/nrbf/writer.h"
#include "game/save/records/data_state.h"
#include "game/save/records/game_data.h"
#include "game/save/records/level_data.h"
#include "game/save/records/purchase_data.h"

namespace voxelle::fuzz {

namespace {

// Small limits keep each run short; the checks are the same at any size.
nrbf::ReadLimits FuzzReadLimits() {
  nrbf::ReadLimits l;
  l.max_objects = 1u << 14;
  l.max_values = 1u << 16;
  return l;
}

// A record that decodes must encode, and its encoding must decode and
// encode again to the very same bytes (floats may be NaN, so bytes are
// compared rather than values).
template <typename Record>
std::string RecordRoundTrip(Input bytes, const char* kind) {
  auto first = Record::Decode(bytes);
  if (!first) return {};
  auto encoded = first->Encode();
  if (!encoded) return std::string(kind) + " decoded but does not encode: " + encoded.error().ToString();
  auto second = Record::Decode(*encoded);
  if (!second) return std::string(kind) + " written by us does not read back: " + second.error().ToString();
  auto again = second->Encode();
  if (!again || *again != *encoded) return std::string(kind) + " does not encode to the same bytes twice";
  return {};
}

}  // namespace

std::string CheckNrbf(Input bytes) {
  const nrbf::ReadLimits limits = FuzzReadLimits();
  if (auto graph = nrbf::ReadGraph(bytes, limits)) {
    (void)nrbf::ToJson(*graph);
    if (auto written = nrbf::WriteGraph(*graph)) {
      auto back = nrbf::ReadGraph(*written, limits);
      if (!back) return "a graph we wrote does not read back: " + back.error().ToString();
      auto rewritten = nrbf::WriteGraph(*back);
      if (!rewritten || *rewritten != *written) return "a graph does not write to the same bytes twice";
    }
  }
  for (std::string error : {RecordRoundTrip<GameData>(bytes, "GameData"),
                            RecordRoundTrip<PurchaseData>(bytes, "PurchaseData"),
                            RecordRoundTrip<DataState>(bytes, "DataState"),
                            RecordRoundTrip<LevelData>(bytes, "LevelData")})
    if (!error.empty()) return error;
  return {};
}

}  // namespace voxelle::fuzz
