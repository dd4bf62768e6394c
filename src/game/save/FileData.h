#pragma once
// The small file layer under the save store: where files live and how the
// data directory is listed or wiped. Every name is directly in the data
// directory and has no extension.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "lib/nrbf/error.h"

namespace voxelle {

struct FileData {
  // Largest record file the game reads; saves are a few kilobytes.
  static constexpr std::size_t kMaxRecordBytes = 16u << 20;

  // Writes the record's object graph to directory + filename, atomically
  // (temporary file, flush, rename): a crash leaves the old or the new file.
  template <typename Record>
  static nrbf::Status SaveFile(const Record& record, const std::string& filename) {
    auto bytes = record.Encode();
    if (!bytes) return bytes.error();
    return WriteBytes(*bytes, filename);
  }
  // No file: an empty result and nothing logged. A damaged file, another
  // record kind, a name that is not a plain file (a pipe, a dangling link)
  // or a read error: an error.
  template <typename Record>
  static nrbf::Result<std::optional<Record>> LoadFile(const std::string& filename) {
    if (KindOf(filename) == FileSystem::Kind::Missing) return std::optional<Record>{};
    auto bytes = ReadBytes(filename);
    if (!bytes) return bytes.error();
    auto record = Record::Decode(*bytes);
    if (!record) return record.error();
    return std::optional<Record>(std::move(*record));
  }
  static nrbf::Status WriteBytes(std::span<const std::uint8_t> bytes, const std::string& filename);
  static nrbf::Result<std::vector<std::uint8_t>> ReadBytes(const std::string& filename);

  // The data directory followed by "/".
  static std::string DeviceDataPath();
  static bool DeleteFile(const std::string& filename);
  static bool Exists(const std::string& filename);
  static FileSystem::Kind KindOf(const std::string& filename);
  static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
  // Names of every file directly in the data directory, each logged.
  static std::vector<std::string> GetNamesFile();
  // Deletes every file directly in the data directory (debug switches).
  static void ClearSaveFile();
};

}  // namespace voxelle
