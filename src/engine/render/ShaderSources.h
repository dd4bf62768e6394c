#pragma once
#include <string_view>

namespace voxelle::ShaderSources {

// Attribute slots shared by every mesh draw: per vertex, then per instance.
inline constexpr unsigned kPosition = 0, kNormal = 1, kColor = 2, kUV = 3, kModel = 4, kTint = 8;

extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kSkyPlainFragment;
extern const std::string_view kScreenVertex;
extern const std::string_view kGlitchFragment;

}  // namespace voxelle::ShaderSources
