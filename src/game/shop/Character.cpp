#include "game/shop/Character.h"

#include <algorithm>
#include <cctype>

#include "engine/store/AppPlatform.h"

namespace voxelle {

std::string ToLowerKey(std::string key) {
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  return key;
}

std::string Character::keyStore() const {
  return AppPlatform::Current() == RuntimePlatform::Android ? ToLowerKey(_keyStore) : _keyStore;
}

}  // namespace voxelle
