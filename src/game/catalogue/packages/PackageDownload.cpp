/*
 * Fetches a package over HTTP and writes it to disk only after its name, the response and its
 * contents have been checked, in that order.
 */
#include "game/catalogue/packages/PackageDownload.h"

#include "engine/files/FileSystem.h"
#include "game/catalogue/packages/PackageName.h"

namespace voxelle {

namespace {
// Success is read from the text: an empty error sets ok. `done` comes last, once the other fields
// are final.
void Finish(DownloadOutcome& outcome, std::string error) {
  outcome.ok = error.empty();
  outcome.error = std::move(error);
  outcome.done = true;
}
}  // namespace

Sequence DownloadToFile(WebClient& web, std::string url, std::filesystem::path dataDir, std::string name,
                        DownloadOutcome& outcome, LevelValidator validate, PackageLimits limits) {
  outcome = DownloadOutcome{};
  if (!IsPackageName(name)) {
    Finish(outcome, "refused package name '" + name.substr(0, 80) + "'");
    co_return;
  }
  WebRequest request = web.Get(url);
  // Handed out before the wait, so the owner of the outcome can follow the transfer while it runs.
  outcome.request = request;
  co_await request.Until();
  const WebResponse& response = request.response();
  if (!response.ok) {
    Finish(outcome, response.error);
    co_return;
  }
  if (auto package = WorldPackage::Parse(response.body, validate, limits); !package) {
    Finish(outcome, "downloaded " + name + " is not a valid package: " + package.error());
    co_return;
  }
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::filesystem::path path = dataDir / (name + ".vx");
  if (!WriteFileAtomic(path, response.body, &error)) {
    Finish(outcome, error);
    co_return;
  }
  // Set before Finish, so a successful outcome has its path by the time `done` is true.
  outcome.path = path;
  Finish(outcome, {});
}

}  // namespace voxelle
