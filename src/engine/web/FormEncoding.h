#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/WebResponse.h"

namespace voxelle {

// application/x-www-form-urlencoded: letters, digits and "-._*" stay, a
// space becomes "+", every other byte "%XX".
std::string FormEncodeComponent(std::string_view text);
// "k1=v1&k2=v2" in the order given.
std::string FormEncode(const std::vector<FormField>& fields);

}  // namespace voxelle
