#pragma once
#include <string>
#include <string_view>

namespace voxelle {

// UTF-8 ⇄ code points. Broken sequences decode as U+FFFD so typed or pasted
// garbage never throws.
class Utf8 {
 public:
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view text);
};

}  // namespace voxelle
