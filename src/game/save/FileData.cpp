/*
 * Passes the save store's file work on to the runtime's FileSystem and turns its error texts into
 * nrbf results. The SaveFile and LoadFile templates encode and decode records and come through
 * WriteBytes and ReadBytes for the raw data.
 */
#include "game/save/FileData.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace voxelle {

namespace {
// Looked up on each call and not kept, so the files are those of the runtime current at that
// moment.
FileSystem& Files() { return Runtime::Current().files(); }
}  // namespace

nrbf::Status FileData::WriteBytes(std::span<const std::uint8_t> bytes, const std::string& filename) {
  std::string error;
  // A view over the caller's bytes, not a copy; the explicit size lets zero bytes inside the
  // record through.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!Files().WriteAtomic(filename, text, &error)) return nrbf::MakeError(error);
  return {};
}

nrbf::Result<std::vector<std::uint8_t>> FileData::ReadBytes(const std::string& filename) {
  std::string error;
  // The size cap keeps an oversized file from being loaded whole.
  auto text = Files().Read(filename, kMaxRecordBytes, &error);
  if (!text) return nrbf::MakeError(error);
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::string FileData::DeviceDataPath() { return Files().DataPathWithSlash(); }

bool FileData::DeleteFile(const std::string& filename) { return Files().Delete(filename); }

bool FileData::Exists(const std::string& filename) { return Files().Exists(filename); }

FileSystem::Kind FileData::KindOf(const std::string& filename) { return Files().KindOf(filename); }

bool FileData::Rename(const std::string& from, const std::string& to, std::string* error) {
  return Files().Rename(from, to, error);
}

std::vector<std::string> FileData::GetNamesFile() {
  auto names = Files().List("*");
  for (const auto& n : names) Log::Info("File Name: " + n);
  return names;
}

void FileData::ClearSaveFile() {
  Log::Info(DeviceDataPath());
  for (const auto& n : Files().List("*")) {
    if (Files().Delete(n)) Log::Info("deleted " + DeviceDataPath() + n);
  }
}

}  // namespace voxelle
