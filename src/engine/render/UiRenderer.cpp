#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/UiShaderSources.h"
#include "engine/view/Texture2D.h"

namespace voxelle {

UiRenderer::UiRenderer(GlFlavour flavour) : white_(std::make_shared<Texture2D>(1, 1)) {
  std::string err;
  if (!program_.Build(flavour, UiShaderSources::kVertex, UiShaderSources::kFragment, err)) {
    error_ = "[UiRenderer] shader build failed: " + err;
    Log::Error(error_);
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = GLsizei(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  font_ = TrueTypeFont::LoadSystemFont();
}

UiRenderer::~UiRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::EndFrame() { Draw(); }

void UiRenderer::Draw() {
  if (!ok() || !Runtime::HasCurrent()) return;
  Runtime& rt = Runtime::Current();
  list_.Build(rt.scene(), rt.time().time);
  if (list_.batches().empty()) return;
  const int width = std::max(rt.screen().width, 1), height = std::max(rt.screen().height, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", float(width), float(height));
  program_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (const UiBatch& b : list_.batches()) {
    textures_.Texture(b.texture ? b.texture : white_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertices.size() * sizeof(UiVertex)), b.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(b.vertices.size()));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  textures_.Prune();
}

}  // namespace voxelle
