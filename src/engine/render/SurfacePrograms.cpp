#include "engine/render/SurfacePrograms.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"

namespace voxelle {

bool SurfacePrograms::Build(ShaderProgram& program, GlFlavour flavour, unsigned features, bool switched, std::string& error) {
  const std::string defines = SurfaceVariant::Defines(features, switched);
  if (!program.Build(flavour, defines + std::string(ShaderSources::kSurfaceVertex),
                     defines + std::string(ShaderSources::kSurfaceFragment), error))
    return false;
  program.Use();
  program.Set("uMainTex", kMainTextureUnit);
  program.Set("uShadowMap", ShadowMap::kTextureUnit);
  return true;
}

void SurfacePrograms::BeginFrame(const SurfaceFrame& frame) {
  frame_ = frame;
  ++frameNumber_;
}

ShaderProgram* SurfacePrograms::Use(unsigned features) {
  Entry& e = entries_[switched_ ? SurfaceFeature::kAll : features & SurfaceFeature::kAll];
  if (!e.program) {
    if (e.failed) return nullptr;
    auto p = std::make_unique<ShaderProgram>();
    std::string error;
    if (!Build(*p, flavour_, features, switched_, error)) {
      e.failed = true;
      error_ = "[SurfacePrograms] variant " + std::to_string(features) + ": " + error;
      Log::Error(error_);
      return nullptr;
    }
    e.program = std::move(p);
    ++built_;
  }
  ShaderProgram& p = *e.program;
  p.Use();
  if (e.frame != frameNumber_) {
    e.frame = frameNumber_;
    Apply(p);
  }
  if (switched_) p.Set("uFeatures", int(features));
  return &p;
}

void SurfacePrograms::Apply(ShaderProgram& p) const {
  const SurfaceFrame& f = frame_;
  p.Set("uViewProj", f.viewProj);
  p.Set("uLightViewProj", f.lightViewProj);
  p.Set("uEye", f.eye[0], f.eye[1], f.eye[2]);
  p.Set("uFog", f.fog[0], f.fog[1], f.fog[2], f.fog[3]);
  p.Set("uSunDir", f.sunDir[0], f.sunDir[1], f.sunDir[2]);
  p.Set("uSunColor", f.sunColor[0], f.sunColor[1], f.sunColor[2]);
  p.Set("uSkyColor", f.skyColor[0], f.skyColor[1], f.skyColor[2]);
  p.Set("uGroundColor", f.groundColor[0], f.groundColor[1], f.groundColor[2]);
  p.Set("uShadowStrength", f.shadowStrength);
  p.Set("uShadowTexel", f.shadowTexel, f.shadowTexel);
}

}  // namespace voxelle
