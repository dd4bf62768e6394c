#pragma once
#include <string_view>

namespace voxelle::UiShaderSources {

// Screen-space interface triangles: pixels in, tinted picture out.
extern const std::string_view kVertex;
extern const std::string_view kFragment;

}  // namespace voxelle::UiShaderSources
