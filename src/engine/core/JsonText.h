#pragma once
#include <string>
#include <string_view>

namespace voxelle {

// `text` as a JSON string, quotes included: quotes, backslashes and control
// characters escaped (a newline or an ESC never reaches the terminal raw),
// bytes that are not UTF-8 replaced by U+FFFD. For result lines that carry
// names and errors from outside.
std::string JsonQuoted(std::string_view text);

}  // namespace voxelle
