#include "game/shop/PricePurchase.h"

#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "game/save/DataManager.h"
#include "game/save/FileData.h"

namespace voxelle {

void PricePurchase::Start() {
  auto file = FileData::LoadFile<PurchaseData>(DataManager::PURCHASE_DATA);
  if (!file) {
    Log::Warning("[PricePurchase] The price file cannot be read: " + file.error().ToString());
    return;
  }
  if (!file->has_value() || !(*file)->prices) return;
  if (const std::string* text = (*file)->prices->Find(keyStore); text && price) price->text = *text;
}

}  // namespace voxelle
