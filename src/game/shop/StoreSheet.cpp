#include "game/shop/StoreSheet.h"

#include "engine/core/SceneObject.h"
#include "engine/store/StandInStore.h"
#include "engine/widgets/Text.h"

namespace voxelle {

void StoreSheet::Attach(const std::shared_ptr<store::StandInStore>& service) {
  if (!service) return;
  _store = service;
  store::StandInStore& s = *service;
  s.sheetOpened += Delegate<const store::Product&>::Bind(this, &StoreSheet::_Open);
  s.sheetClosed += Delegate<>::Bind(this, &StoreSheet::_Close);
  if (sheet) sheet->SetActive(false);
}

void StoreSheet::OnDestroy() {
  auto s = _store.lock();
  if (!s) return;
  s->sheetOpened -= Delegate<const store::Product&>::Bind(this, &StoreSheet::_Open);
  s->sheetClosed -= Delegate<>::Bind(this, &StoreSheet::_Close);
}

void StoreSheet::Buy() {
  if (auto s = _store.lock()) s->Buy();
}
void StoreSheet::Cancel() {
  if (auto s = _store.lock()) s->CancelSheet();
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
