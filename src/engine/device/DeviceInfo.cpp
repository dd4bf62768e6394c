#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>

#include "engine/core/StaticState.h"

namespace voxelle {

namespace {
std::string g_version = "0.0.0";

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string v = line.substr(12);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
  }
  return "";
}
}  // namespace

std::string DeviceInfo::DeviceModel() {
  const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (product.empty()) return vendor.empty() ? "Unknown device" : vendor;
  return vendor.empty() ? product : vendor + " " + product;
}

std::string DeviceInfo::OperatingSystem() {
  utsname u{};
  const bool haveKernel = uname(&u) == 0;
  std::string name = OsReleaseName();
  const std::string kernel = haveKernel ? std::string(u.sysname) + " " + u.release : "";
  if (name.empty()) return kernel.empty() ? "Unknown" : kernel;
  return kernel.empty() ? name : name + " (" + kernel + ")";
}

std::string DeviceInfo::AppVersion() { return g_version; }
void DeviceInfo::SetAppVersion(std::string version) { g_version = std::move(version); }

bool DeviceInfo::IsAndroid() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

bool DeviceInfo::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

}  // namespace voxelle
