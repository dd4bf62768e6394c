#include "game/shop/StoreSheet.h"

#include "engine/core/SceneObject.h"
#include "engine/store/StandInStore.h"
#include "engine/widgets/Text.h"

namespace voxelle {

void StoreSheet::Attach(store::StandInStore& s) {
  _store = &s;
  s.sheetOpened += Delegate<const store::Product&>::Bind(this, &StoreSheet::_Open);
  s.sheetClosed += Delegate<>::Bind(this, &StoreSheet::_Close);
  if (sheet) sheet->SetActive(false);
}

store::StandInStore* StoreSheet::_Live() const {
  auto* current = dynamic_cast<store::StandInStore*>(store::PurchasingService::Current());
  return current != nullptr && current == _store ? current : nullptr;
}

void StoreSheet::OnDestroy() {
  store::StandInStore* s = _Live();
  if (s == nullptr) return;
  s->sheetOpened -= Delegate<const store::Product&>::Bind(this, &StoreSheet::_Open);
  s->sheetClosed -= Delegate<>::Bind(this, &StoreSheet::_Close);
}

void StoreSheet::Buy() {
  if (store::StandInStore* s = _Live()) s->Buy();
}
void StoreSheet::Cancel() {
  if (store::StandInStore* s = _Live()) s->CancelSheet();
}

void StoreSheet::_Open(const store::Product& product) {
  if (title) title->text = product.title.empty() ? product.definition.id : product.title;
  if (price) price->text = product.localizedPriceString;
  if (sheet) sheet->SetActive(true);
}

void StoreSheet::_Close() {
  if (sheet) sheet->SetActive(false);
}

}  // namespace voxelle
