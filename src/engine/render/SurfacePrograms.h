#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/ShaderProgram.h"
#include "engine/render/SurfaceVariant.h"
#include "engine/view/Mat4.h"

namespace voxelle {

// What every surface program of a frame shares: view, light, fog, shadow map.
struct SurfaceFrame {
  Mat4 viewProj, lightViewProj;
  float eye[3] = {0, 0, 0};
  float fog[4] = {0, 0, 0, 80};
  float sunDir[3] = {0, 1, 0}, sunColor[3] = {0, 0, 0};
  float skyColor[3] = {1, 1, 1}, groundColor[3] = {1, 1, 1};
  float shadowStrength = 0;
  float shadowTexel = 1.f / 2048.f;
};

// The surface shader's variants, each built the first time a draw needs
// it (so a start-up compiles only what its first frame draws), and handed
// the frame's shared values on its first use in each frame. Switched, one
// program with every part serves all draws, its parts picked by a uniform
// per draw: the look each variant must keep.
class SurfacePrograms {
 public:
  explicit SurfacePrograms(GlFlavour flavour, bool switched = false) : flavour_(flavour), switched_(switched) {}

  void BeginFrame(const SurfaceFrame& frame);
  // Makes the variant with these features current: null when it did not build (error() says why).
  ShaderProgram* Use(unsigned features);
  const std::string& error() const { return error_; }
  bool switched() const { return switched_; }
  int built() const { return built_; }

  static constexpr int kMainTextureUnit = 0;
  // Builds one variant outside any set (the benches' floor draws with one).
  static bool Build(ShaderProgram& program, GlFlavour flavour, unsigned features, bool switched, std::string& error);

 private:
  struct Entry {
    std::unique_ptr<ShaderProgram> program;
    unsigned long long frame = 0;
    bool failed = false;
  };
  void Apply(ShaderProgram& p) const;

  GlFlavour flavour_;
  bool switched_;
  SurfaceFrame frame_;
  unsigned long long frameNumber_ = 0;
  std::array<Entry, SurfaceFeature::kAll + 1> entries_;
  std::string error_;
  int built_ = 0;
};

}  // namespace voxelle
