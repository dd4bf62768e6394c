#include "game/shop/CharacterShop.h"

#include <algorithm>
#include <cctype>

namespace voxelle {

std::shared_ptr<Template> CharacterShop::GetCharacterWithKey(const std::string& key) const {
  std::string lower = key;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  for (const auto& c : characters)
    if (c.keyStore == lower) return c.model;
  return characters.empty() ? nullptr : characters.front().model;
}

}  // namespace voxelle
