/*
 * Finds a class member's position by a linear, case-sensitive search of its name.
 */
#include "lib/nrbf/class_info.h"

namespace voxelle::nrbf {

int ClassInfo::FindMember(std::string_view member) const {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == member) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace voxelle::nrbf
