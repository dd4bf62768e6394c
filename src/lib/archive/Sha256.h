#pragma once
#include <string>
#include <string_view>

namespace voxelle {

// SHA-256 of the bytes as 64 lower-case hex digits (OpenSSL's EVP digest).
std::string Sha256Hex(std::string_view bytes);

}  // namespace voxelle
