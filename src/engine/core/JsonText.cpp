#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace voxelle {

std::string JsonQuoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace voxelle
