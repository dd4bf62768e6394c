// Warming the screen effect's path up between frames (see OffscreenWarmup).
#include "engine/render/GlRenderer.h"
#include "engine/view/Camera.h"
#include "engine/view/GlitchEffect.h"

namespace voxelle {

void GlRenderer::WarmUp(Runtime& rt, Camera& cam, int width, int height) {
  const GlitchEffect* glitch = cam.GetComponent<GlitchEffect>();
  if (glitch == nullptr) return;
  using Kind = OffscreenWarmup::Step::Kind;
  const OffscreenWarmup::Step step = warmup_.Next(statics_.rebuilds(), glitch->isVisible());
  if (step.kind == Kind::None) return;
  // Probes touch one pixel, drawn before the frame clears the screen, and
  // what they count is not the frame's.
  const Stats frame = stats_;
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  if (step.kind == Kind::SceneDraws) {
    GpuMesh::Probe probe(step.first, step.count);
    DrawScene(rt, cam, width, height, true);
    warmup_.Probed(probe.seen());
  } else {
    // The effect's own program, as Glitch() draws it; its settings do not
    // change what the driver builds.
    UseGlitch(width, height, probeTarget_.colorTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
  }
  glDisable(GL_SCISSOR_TEST);
  stats_ = frame;
}

}  // namespace voxelle
