/*
 * Turns each number from 0 to count − 1 into a template that carries a flat voxel mesh. Build
 * writes the number in decimal, asks Pixel about each cell of each digit, sets the matching voxels
 * in a grid one layer deep and has that grid meshed. The templates have separate meshes but share
 * the one material passed in. A count of zero or less gives an empty list.
 */
#include "game/worldmap/NumberFigures.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"

namespace voxelle {

namespace {
// Rows from the top, three bits each, the left pixel highest.
constexpr int kFont[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
}  // namespace

bool NumberFigures::Pixel(int digit, int x, int y) {
  if (digit < 0 || digit > 9 || x < 0 || x >= kDigitWidth || y < 0 || y >= kDigitHeight) return false;
  // x = 0 reads bit 2 and x = 2 reads bit 0: row 1 of the 7 is binary 001, so only x = 2 is set.
  return (kFont[digit][y] >> (kDigitWidth - 1 - x)) & 1;
}

std::vector<std::shared_ptr<Template>> NumberFigures::Build(int count, std::shared_ptr<Material> material,
                                                           Rgba colour) {
  std::vector<std::shared_ptr<Template>> out;
  for (int n = 0; n < count; ++n) {
    const std::string text = std::to_string(n);
    // "12" takes 2 × 4 − 1 = 7 columns, its second digit starting at column 4.
    const int width = int(text.size()) * (kDigitWidth + 1) - 1;  // one empty column between digits
    VoxelGrid grid(width, kDigitHeight, 1);
    // Font rows count down from the top and grid rows up from the bottom, so y is flipped: font
    // row 0 fills grid row 4.
    for (std::size_t d = 0; d < text.size(); ++d)
      for (int y = 0; y < kDigitHeight; ++y)
        for (int x = 0; x < kDigitWidth; ++x)
          if (Pixel(text[d] - '0', x, y)) grid.Set(int(d) * (kDigitWidth + 1) + x, kDigitHeight - 1 - y, 0, colour);
    VoxelMesher::Options o;
    o.voxelSize = 1.f / kDigitHeight;  // a figure one unit tall
    o.pivot = {0.5f, 0.5f, 0.5f};
    auto tpl = std::make_shared<Template>("Number" + text);
    tpl->root().AddComponent<MeshFilter>()->mesh = VoxelMesher::Build(grid, o);
    tpl->root().AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    out.push_back(tpl);
  }
  return out;
}

}  // namespace voxelle
