#pragma once
// The shop's price list: store product identifier -> price text as the store reports it.
#include <optional>
#include <span>
#include <string>

#include "game/save/records/net_dictionary.h"
#include "game/save/records/record_stream.h"

namespace voxelle {

class PurchaseData {
 public:
  using Dictionary = NetDictionary<std::string>;

  std::optional<Dictionary> prices;

  nrbf::Result<Bytes> Encode() const;
  static nrbf::Result<PurchaseData> Decode(std::span<const std::uint8_t> bytes);

  friend bool operator==(const PurchaseData&, const PurchaseData&) = default;
};

}  // namespace voxelle
