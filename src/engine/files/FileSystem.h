#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voxelle {

// How far an atomic write is flushed. Both flush the new file's bytes
// before it is renamed into place, so a crash leaves the old or the new
// file and never a torn one. Lasting also flushes the directory, so the
// new file is the one found after a crash once the write returned (saves,
// purchases); Whole may come back as the old file (preferences, rewritten
// at every change: one flush instead of two). Passing flushes nothing: for
// a scratch folder that is thrown away after the run.
enum class Durability { Lasting, Whole, Passing };

// The per-user data directory and the files in it. Names are relative to
// the directory; a name that is absolute or climbs out with ".." is refused.
class FileSystem {
 public:
  // A scratch directory (a solver's session, deleted when it ends) is
  // written without flushes, whatever each write asks for.
  explicit FileSystem(std::filesystem::path dataDir, bool scratch = false);

  // $VOXELLE_DATA_DIR, else $XDG_DATA_HOME/voxelle, else ~/.local/share/voxelle.
  static std::filesystem::path DefaultDataDir();

  const std::filesystem::path& dataDir() const { return dir_; }
  // The directory followed by "/".
  std::string DataPathWithSlash() const;
  bool EnsureDataDir(std::string* error = nullptr) const;

  static bool IsSafeName(std::string_view name);
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  bool Exists(std::string_view name) const;
  // The whole file, or nothing (missing, unreadable, larger than maxBytes).
  std::optional<std::string> Read(std::string_view name, std::size_t maxBytes = 64u << 20,
                                  std::string* error = nullptr) const;
  // Written to a temporary file in the same directory, flushed, then renamed
  // over the old one: a crash leaves either the old or the new file.
  bool WriteAtomic(std::string_view name, std::string_view bytes, std::string* error = nullptr,
                   Durability durability = Durability::Lasting) const;
  bool Delete(std::string_view name) const;
  // Copies a file to a new name in the directory (keeping damaged files aside).
  bool Copy(std::string_view from, std::string_view to) const;
  // Moves a name to another in the directory, replacing it; the bytes are
  // not read, so a damaged file of any size or kind is kept whole.
  bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr) const;
  // What a name stands for, a symbolic link itself not followed.
  enum class Kind { Missing, File, Link, Other };
  Kind KindOf(std::string_view name) const;
  // Names of regular files matching a pattern with * and ?, sorted.
  std::vector<std::string> List(std::string_view pattern) const;

  static bool MatchPattern(std::string_view pattern, std::string_view name);

 private:
  std::filesystem::path dir_;
  bool scratch_ = false;
};

// The steps of an atomic write, in order. A file may take several Write
// steps when the system writes it in parts.
enum class WriteStep { Create, Write, Flush, Close, Rename, FlushDirectory };

// What a fault hook asks of one step: go on, fail with an errno value, or
// (for Write) write at most `maxBytes` in this call.
struct WriteFault {
  int error = 0;
  std::size_t maxBytes = static_cast<std::size_t>(-1);
};

// Test seam for crash and disk-fault tests: called before every step of
// every atomic write, with the final path. A hook may also end the process
// there to stand for a crash at that moment. Empty: no hook (the default).
using WriteFaultHook = std::function<WriteFault(WriteStep step, const std::filesystem::path& path)>;
void SetWriteFaultHook(WriteFaultHook hook);
const char* WriteStepName(WriteStep step);

// Told of every atomic write once its file is in place (after the rename),
// with the final path. Platforms whose files live in memory until copied to
// lasting storage (the browser's) copy them from here. Empty: nobody listens.
using WriteCommitListener = std::function<void(const std::filesystem::path& path)>;
void SetWriteCommitListener(WriteCommitListener listener);

// Reads a file given by a full path (tools, level files), bounded in size.
std::optional<std::string> ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* error = nullptr);
// Atomic write to a full path (temporary file, flush, rename, and for a
// lasting write flush the directory). Temporary files that an earlier crash
// left for this path are removed first.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     Durability durability = Durability::Lasting);

}  // namespace voxelle
