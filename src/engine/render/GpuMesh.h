#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/GpuVertex.h"

namespace voxelle {

class RenderMesh;

// A mesh on the GPU: vertex array, interleaved vertices, 32-bit indices,
// and an instance buffer for instanced draws. Missing normals, colours or
// texture coordinates read as up, white and zero.
class GpuMesh {
 public:
  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const RenderMesh& mesh);
  void Upload(const std::vector<GpuVertex>& vertices, const std::vector<std::uint32_t>& indices);
  void SetInstances(const std::vector<GpuInstance>& instances);

  // One draw with the given model and tint held as constant attributes.
  void Draw(const float model[16], const float tint[4]) const;
  void DrawInstanced() const;

  // While one lives, draws are cut down to warm a driver up for the bound
  // target and state without filling it: only the draws numbered
  // [first, first + count) from its start are issued, each as one triangle
  // of one instance; the others are skipped. `seen()` counts them all.
  class Probe {
   public:
    Probe(int first, int count);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    int seen() const;
  };

  int indexCount() const { return indexCount_; }
  // Every corner colour and every tint of SetInstances at full alpha (a
  // tint handed to Draw is the caller's to count).
  bool opaqueColours() const { return cornersOpaque_ && tintsOpaque_; }
  int instanceCount() const { return instanceCount_; }
  unsigned long long uploadedRevision = 0;

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
  int indexCount_ = 0;
  int instanceCount_ = 0;
  bool cornersOpaque_ = true, tintsOpaque_ = true;
};

}  // namespace voxelle
