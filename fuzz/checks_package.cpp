#include "FuzzChecks.h"

#include <string_view>

#include "game/catalogue/packages/WorldPackage.h"
#include "lib/archive/ZipReader.h"

namespace voxelle::fuzz {

std::string CheckPackage(Input bytes) {
  const std::string_view archive = Text(bytes);
  PackageLimits limits;
  limits.maxPackageBytes = 1u << 20;
  limits.maxEntryBytes = 256u << 10;
  limits.maxTotalBytes = 1u << 20;
  // The zip layer on its own, as a hostile archive reaches it.
  if (auto zip = ZipReader::Open(archive)) {
    for (std::size_t i = 0; i < zip->entries().size() && i < 64; ++i) (void)zip->Read(i, 64u << 10);
  }
  auto package = WorldPackage::Parse(archive, {}, limits);
  if (!package) return {};
  auto rebuilt = WorldPackage::Build(package->name, package->levels, limits);
  if (!rebuilt) return "a package that reads does not rebuild: " + rebuilt.error();
  auto back = WorldPackage::Parse(rebuilt.value(), {}, limits);
  if (!back) return "a package we built does not read back: " + back.error();
  if (back->name != package->name || back->levels != package->levels) return "a rebuilt package changed its levels";
  return {};
}

}  // namespace voxelle::fuzz
