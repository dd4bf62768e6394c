#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/ShaderSources.h"
#include "engine/view/RenderMesh.h"

namespace voxelle {

namespace {
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The live probe's window (GL is used from one thread, so one is enough).
struct ProbeWindow {
  bool on = false;
  int first = 0, count = 0, seen = 0;
};
ProbeWindow g_probe;

// How many indices (and instances) a draw issues: all, none, or one triangle.
int Issued(int all) {
  if (!g_probe.on) return all;
  const int n = g_probe.seen++;
  return n >= g_probe.first && n - g_probe.first < g_probe.count ? std::min(all, 3) : 0;
}
}  // namespace

GpuMesh::Probe::Probe(int first, int count) { g_probe = {true, first, count, 0}; }
GpuMesh::Probe::~Probe() { g_probe.on = false; }
int GpuMesh::Probe::seen() const { return g_probe.seen; }

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glGenBuffers(1, &instances_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(ShaderSources::kPosition);
  glVertexAttribPointer(ShaderSources::kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(ShaderSources::kNormal);
  glVertexAttribPointer(ShaderSources::kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(ShaderSources::kColor);
  glVertexAttribPointer(ShaderSources::kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(ShaderSources::kUV);
  glVertexAttribPointer(ShaderSources::kUV, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const GLsizei istride = sizeof(GpuInstance);
  for (unsigned c = 0; c < 4; ++c) {
    glVertexAttribPointer(ShaderSources::kModel + c, 4, GL_FLOAT, GL_FALSE, istride,
                          Offset(offsetof(GpuInstance, model) + c * 4 * sizeof(float)));
    glVertexAttribDivisor(ShaderSources::kModel + c, 1);
  }
  glVertexAttribPointer(ShaderSources::kTint, 4, GL_FLOAT, GL_FALSE, istride, Offset(offsetof(GpuInstance, tint)));
  glVertexAttribDivisor(ShaderSources::kTint, 1);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const RenderMesh& mesh) {
  const auto& pos = mesh.vertices();
  // Meshes built by hand often come without normals; work them out here.
  RenderMesh withNormals;
  if (mesh.normals().size() < pos.size()) {
    withNormals.SetVertices(pos);
    withNormals.SetTriangles(mesh.triangles());
    withNormals.RecalculateNormals();
  }
  const auto& nrm = mesh.normals().size() < pos.size() ? withNormals.normals() : mesh.normals();
  const auto& col = mesh.colors();
  const auto& uv = mesh.uv();
  std::vector<GpuVertex> v(pos.size());
  for (std::size_t i = 0; i < pos.size(); ++i) {
    const Vec3 n = i < nrm.size() ? nrm[i] : Vec3::Up();
    const Rgba c = i < col.size() ? col[i] : Rgba::White();
    const Vec2 t = i < uv.size() ? uv[i] : Vec2::Zero();
    v[i] = {{pos[i].x, pos[i].y, pos[i].z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {t.x, t.y}};
  }
  Upload(v, mesh.triangles());
  uploadedRevision = mesh.revision();
}

void GpuMesh::Upload(const std::vector<GpuVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_DYNAMIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(indices.size());
  cornersOpaque_ = true;
  for (const GpuVertex& v : vertices) cornersOpaque_ = cornersOpaque_ && v.color[3] >= 1.f;
}

void GpuMesh::SetInstances(const std::vector<GpuInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)), instances.data(),
               GL_DYNAMIC_DRAW);
  instanceCount_ = static_cast<int>(instances.size());
  tintsOpaque_ = true;
  for (const GpuInstance& i : instances) tintsOpaque_ = tintsOpaque_ && i.tint[3] >= 1.f;
}

void GpuMesh::Draw(const float model[16], const float tint[4]) const {
  const int indices = Issued(indexCount_);
  if (indices == 0) return;
  glBindVertexArray(vao_);
  // With the arrays off, the attributes read these constants instead.
  for (unsigned c = 0; c < 4; ++c) {
    glDisableVertexAttribArray(ShaderSources::kModel + c);
    glVertexAttrib4fv(ShaderSources::kModel + c, model + c * 4);
  }
  glDisableVertexAttribArray(ShaderSources::kTint);
  glVertexAttrib4fv(ShaderSources::kTint, tint);
  glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawInstanced() const {
  if (instanceCount_ == 0) return;
  const int indices = Issued(indexCount_);
  if (indices == 0) return;
  glBindVertexArray(vao_);
  for (unsigned c = 0; c < 4; ++c) glEnableVertexAttribArray(ShaderSources::kModel + c);
  glEnableVertexAttribArray(ShaderSources::kTint);
  glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, g_probe.on ? 1 : instanceCount_);
}

}  // namespace voxelle
