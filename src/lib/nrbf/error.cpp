/*
 * Builds Error values and formats them, leaving out the offset when kNoOffset says that none
 * applies.
 */
#include "lib/nrbf/error.h"

namespace voxelle::nrbf {

std::string Error::ToString() const {
  if (offset == kNoOffset) return message;
  return "offset " + std::to_string(offset) + ": " + message;
}

Error MakeError(std::size_t offset, std::string message) { return Error{offset, std::move(message)}; }
Error MakeError(std::string message) { return Error{Error::kNoOffset, std::move(message)}; }

}  // namespace voxelle::nrbf
