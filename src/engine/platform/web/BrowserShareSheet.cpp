#include "engine/platform/web/BrowserShareSheet.h"

#include <emscripten.h>

#include <filesystem>

#include "engine/files/FileSystem.h"
#include "engine/web/BrowserLauncher.h"

namespace voxelle {

namespace {

constexpr std::size_t kMaxSharedBytes = 32u << 20;

EM_JS(void, voxelle_download, (const char* bytes, int size, const char* name, const char* mime), {
  var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(mime)});
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});

EM_JS(void, voxelle_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

}  // namespace

bool BrowserShareSheet::Share(const ShareRequest& request, std::string* error) {
  if (request.filePath.empty()) {
    if (!BrowserLauncher::IsOpenableUrl(request.url)) {
      if (error) *error = "nothing to share";
      return false;
    }
    voxelle_open_tab(request.url.c_str());
    return true;
  }
  const auto bytes = ReadFileBounded(request.filePath, kMaxSharedBytes, error);
  if (!bytes) return false;
  const std::string name = std::filesystem::path(request.filePath).filename().string();
  const std::string mime = request.mimeType.empty() ? "application/octet-stream" : request.mimeType;
  voxelle_download(bytes->data(), int(bytes->size()), name.c_str(), mime.c_str());
  return true;
}

}  // namespace voxelle
