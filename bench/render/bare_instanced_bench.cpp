// The floor for the renderer's frame time: a bare GL program that draws the
// same blocks with the same shaders in one instanced call (plus one for the
// shadow map), with nothing worked out per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BlockField.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuVertex.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/view/Mat4.h"

using namespace voxelle;

namespace {

struct BareContext {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  BareContext(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
  }
  ~BareContext() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// 24 corners, 12 triangles, clockwise front faces.
void CubeGeometry(std::vector<GpuVertex>& v, std::vector<std::uint32_t>& idx) {
  const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const float u[6][3] = {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const float w[6][3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  const int corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int f = 0; f < 6; ++f) {
    const auto first = static_cast<std::uint32_t>(v.size());
    for (const auto& c : corner) {
      GpuVertex g{};
      for (int k = 0; k < 3; ++k) {
        g.position[k] = 0.5f * (n[f][k] + float(c[0]) * u[f][k] + float(c[1]) * w[f][k]);
        g.normal[k] = n[f][k];
      }
      g.position[1] += 0.5f;
      g.color[0] = 0x8C / 255.f, g.color[1] = 0xCB / 255.f, g.color[2] = 0x5E / 255.f, g.color[3] = 1;
      v.push_back(g);
    }
    idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

void BM_BareInstanced(benchmark::State& state) {
  const int count = int(state.range(0));
  const bool shadows = state.range(1) != 0;
  BareContext ctx(1280, 720);
  if (!ctx.context) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::string err;
  ShaderProgram surface, depth;
  if (!surface.Build(GlFlavour::Es3, ShaderSources::kSurfaceVertex, ShaderSources::kSurfaceFragment, err) ||
      !depth.Build(GlFlavour::Es3, ShaderSources::kDepthVertex, ShaderSources::kDepthFragment, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  std::vector<GpuVertex> verts;
  std::vector<std::uint32_t> idx;
  CubeGeometry(verts, idx);
  std::vector<GpuInstance> inst;
  for (const Vec3 p : bench::BlockPositions(count)) {
    GpuInstance g{};
    std::memcpy(g.model, Mat4::Translation(p).m, sizeof g.model);
    g.tint[0] = g.tint[1] = g.tint[2] = g.tint[3] = 1;
    inst.push_back(g);
  }
  GLuint vao, buf[3];
  glGenVertexArrays(1, &vao);
  glGenBuffers(3, buf);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buf[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buf[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  auto at = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, buf[2]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(inst.size() * sizeof(GpuInstance)), inst.data(), GL_STATIC_DRAW);
  for (GLuint c = 0; c < 5; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(c * 16));
    glVertexAttribDivisor(4 + c, 1);
  }

  // Shadow map of 2048², fitted once: the blocks never move.
  GLuint shadowTex, shadowFbo;
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 2048, 2048, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  const Quat sunRot = Quat::Euler(50, 150, 0);
  const Vec3 c = bench::FieldCentre(count);
  const float r = c.x * 1.5f;
  const Mat4 lightVP = Mat4::Orthographic(-r, r, -r, r, -r, r) * Mat4::Scale({1, 1, -1}) *
                       Mat4::Rotation(sunRot).Inverse() * Mat4::Translation(-c);
  const Vec3 eye = bench::FieldCameraPosition(count);
  const Mat4 view = Mat4::Scale({1, 1, -1}) * Mat4::TRS(eye, Quat::LookRotation(c - eye), Vec3::One()).Inverse();
  const Mat4 viewProj = Mat4::Perspective(45, 1280.f / 720.f, 0.3f, 1000.f) * view;
  const Vec3 toSun = -(sunRot * Vec3::Forward());

  const GLsizei n = GLsizei(idx.size());
  for (auto _ : state) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    if (shadows) {
      glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
      glViewport(0, 0, 2048, 2048);
      glClear(GL_DEPTH_BUFFER_BIT);
      depth.Use();
      depth.Set("uLightViewProj", lightVP);
      glDrawElementsInstanced(GL_TRIANGLES, n, GL_UNSIGNED_INT, nullptr, count);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    glClearColor(0.9f, 0.9f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    surface.Use();
    surface.Set("uViewProj", viewProj);
    surface.Set("uLightViewProj", lightVP);
    surface.Set("uColor", 1.f, 1.f, 1.f, 1.f);
    surface.Set("uLit", 1);
    surface.Set("uUseTexture", 0);
    surface.Set("uDisc", 0);
    surface.Set("uSunDir", toSun.x, toSun.y, toSun.z);
    surface.Set("uSunColor", 1.f, 0.95f, 0.88f);
    surface.Set("uSkyColor", 0.4f, 0.44f, 0.5f);
    surface.Set("uGroundColor", 0.3f, 0.28f, 0.26f);
    surface.Set("uShadowStrength", 0.6f);
    surface.Set("uShadowMode", shadows ? 2 : 0);
    surface.Set("uReceiveShadows", 1);
    surface.Set("uShadowMap", 1);
    surface.Set("uShadowTexel", 1.f / 2048, 1.f / 2048);
    surface.Set("uFog", 0.9f, 0.9f, 0.8f, 80.f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glDrawElementsInstanced(GL_TRIANGLES, n, GL_UNSIGNED_INT, nullptr, count);
    SDL_GL_SwapWindow(ctx.window);
    glFinish();
  }
  glDeleteFramebuffers(1, &shadowFbo);
  glDeleteTextures(1, &shadowTex);
  glDeleteBuffers(3, buf);
  glDeleteVertexArrays(1, &vao);
}
BENCHMARK(BM_BareInstanced)
    ->ArgsProduct({{1000, 3000}, {0, 1}})
    ->ArgNames({"blocks", "shadows"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
