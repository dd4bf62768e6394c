#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace voxelle {

// The character catalogue: each entry's key and the template that dresses the cube.
class CharacterShop : public Behaviour {
  VOXELLE_COMPONENT(CharacterShop)

  struct Entry {
    std::string keyStore;
    std::shared_ptr<Template> model;
  };
  std::vector<Entry> characters;

  // The template of the entry whose key equals `key` lower-cased; entry 0 when none does.
  std::shared_ptr<Template> GetCharacterWithKey(const std::string& key) const;
};

}  // namespace voxelle
