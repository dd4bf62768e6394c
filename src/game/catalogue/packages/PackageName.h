#pragma once
#include <string_view>

namespace voxelle {

// A name that becomes part of a file path or an address: 1 to 64 letters,
// digits, "-" or "_". Nothing else (no dots, slashes or spaces).
bool IsPackageName(std::string_view name);

}  // namespace voxelle
