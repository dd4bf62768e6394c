#pragma once
#include <string>

#include "engine/view/Image.h"

namespace voxelle::testing {

// Decodes a PNG file into RGB (empty on failure), to check what was written.
Image ReadPng(const std::string& path);

}  // namespace voxelle::testing
