#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Gl.h"
#include "engine/view/Mat4.h"

namespace voxelle {

// A depth texture seen from the sun, fitted around the given world box.
// Sampled with comparison and linear filtering, so each tap is already a
// small blend of four texels.
class ShadowMap {
 public:
  // The texture unit the map is bound to, for making it and for sampling it.
  // Never unit 0, where the pictures go: a comparing depth texture left
  // there would fail every textured draw that follows (WebGL refuses it).
  static constexpr int kTextureUnit = 1;

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the depth target and clears it; returns the light's view-projection.
  Mat4 Begin(int size, Quat sunRotation, Vec3 boundsMin, Vec3 boundsMax);
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void Resize(int size);
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace voxelle
