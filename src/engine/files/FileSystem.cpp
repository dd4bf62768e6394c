#include "engine/files/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <atomic>

namespace voxelle {

namespace fs = std::filesystem;

namespace {
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

FileSystem::FileSystem(fs::path dataDir, bool scratch) : dir_(std::move(dataDir)), scratch_(scratch) {}

fs::path FileSystem::DefaultDataDir() {
  if (const char* d = std::getenv("VOXELLE_DATA_DIR"); d && *d) return fs::path(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute())
    return fs::path(x) / "voxelle";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "voxelle";
  return fs::current_path() / ".voxelle-data";
}

std::string FileSystem::DataPathWithSlash() const {
  std::string s = dir_.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

bool FileSystem::EnsureDataDir(std::string* error) const {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    SetError(error, "cannot create " + dir_.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool FileSystem::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '/') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> FileSystem::PathOf(std::string_view name) const {
  if (!IsSafeName(name)) return std::nullopt;
  return dir_ / fs::path(std::string(name));
}

bool FileSystem::Exists(std::string_view name) const {
  auto p = PathOf(name);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

std::optional<std::string> FileSystem::Read(std::string_view name, std::size_t maxBytes, std::string* error) const {
  auto p = PathOf(name);
  if (!p) {
    SetError(error, "refused file name '" + std::string(name) + "'");
    return std::nullopt;
  }
  return ReadFileBounded(*p, maxBytes, error);
}

bool FileSystem::WriteAtomic(std::string_view name, std::string_view bytes, std::string* error,
                             Durability durability) const {
  auto p = PathOf(name);
  if (!p) {
    SetError(error, "refused file name '" + std::string(name) + "'");
    return false;
  }
  if (!EnsureDataDir(error)) return false;
  return WriteFileAtomic(*p, bytes, error, scratch_ ? Durability::Passing : durability);
}

bool FileSystem::Delete(std::string_view name) const {
  auto p = PathOf(name);
  std::error_code ec;
  return p && fs::remove(*p, ec);
}

bool FileSystem::Copy(std::string_view from, std::string_view to) const {
  auto bytes = Read(from);
  return bytes && WriteAtomic(to, *bytes);
}

bool FileSystem::Rename(std::string_view from, std::string_view to, std::string* error) const {
  auto a = PathOf(from), b = PathOf(to);
  if (!a || !b) {
    SetError(error, "refused file name");
    return false;
  }
  if (::rename(a->c_str(), b->c_str()) != 0) {
    SetError(error, ErrnoText("cannot rename " + a->string()));
    return false;
  }
  return true;
}

FileSystem::Kind FileSystem::KindOf(std::string_view name) const {
  auto p = PathOf(name);
  if (!p) return Kind::Missing;
  std::error_code ec;
  const auto status = fs::symlink_status(*p, ec);
  if (ec || status.type() == fs::file_type::not_found) return Kind::Missing;
  if (status.type() == fs::file_type::symlink) return Kind::Link;
  return status.type() == fs::file_type::regular ? Kind::File : Kind::Other;
}

bool FileSystem::MatchPattern(std::string_view pattern, std::string_view name) {
  // Iterative glob with backtracking to the last star.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FileSystem::List(std::string_view pattern) const {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (MatchPattern(pattern, name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> ReadFileBounded(const fs::path& path, std::size_t maxBytes, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    SetError(error, path.string() + ": not a file");
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  if (ec) {
    SetError(error, path.string() + ": " + ec.message());
    return std::nullopt;
  }
  if (size > maxBytes) {
    SetError(error, path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, ErrnoText(path.string()));
    return std::nullopt;
  }
  std::string data(std::size_t(size), '\0');
  in.read(data.data(), std::streamsize(size));
  if (std::size_t(in.gcount()) != size) {
    SetError(error, path.string() + ": short read");
    return std::nullopt;
  }
  return data;
}

namespace {

WriteFaultHook& FaultHook() {
  static WriteFaultHook hook;
  return hook;
}

// Asks the hook about one step; false (with errno set) when it must fail.
bool StepAllowed(WriteStep step, const fs::path& path, std::size_t* maxBytes = nullptr) {
  const WriteFaultHook& hook = FaultHook();
  if (!hook) return true;
  const WriteFault fault = hook(step, path);
  if (maxBytes) *maxBytes = fault.maxBytes;
  if (fault.error != 0) {
    errno = fault.error;
    return false;
  }
  return true;
}

const std::string kTempMarker = ".tmp";

// "." + name + ".tmp" + a suffix: hidden, and never taken for a level
// snapshot (those begin with "w").
std::string TempPrefix(const fs::path& path) { return "." + path.filename().string() + kTempMarker; }

void RemoveStaleTemporaries(const fs::path& path) {
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string prefix = TempPrefix(path);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { FaultHook() = std::move(hook); }

namespace {
WriteCommitListener& CommitListener() {
  static WriteCommitListener listener;
  return listener;
}
}  // namespace

void SetWriteCommitListener(WriteCommitListener listener) { CommitListener() = std::move(listener); }

const char* WriteStepName(WriteStep step) {
  switch (step) {
    case WriteStep::Create: return "create";
    case WriteStep::Write: return "write";
    case WriteStep::Flush: return "flush";
    case WriteStep::Close: return "close";
    case WriteStep::Rename: return "rename";
    case WriteStep::FlushDirectory: return "flush directory";
  }
  return "?";
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error, Durability durability) {
  static std::atomic<unsigned> counter{0};
  RemoveStaleTemporaries(path);
  const fs::path tmp = path.parent_path() / (TempPrefix(path) + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter.fetch_add(1)));
  const int fd = StepAllowed(WriteStep::Create, path)
                     ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)
                     : -1;
  if (fd < 0) {
    SetError(error, ErrnoText("cannot create " + tmp.string()));
    return false;
  }
  auto fail = [&](const std::string& what) {
    SetError(error, ErrnoText(what + " " + tmp.string()));
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (!StepAllowed(WriteStep::Write, path, &chunk)) return fail("cannot write");
    const ssize_t n = ::write(fd, bytes.data() + done, std::min(chunk, bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write");
    done += std::size_t(n);
  }
  if (durability != Durability::Passing && (!StepAllowed(WriteStep::Flush, path) || ::fsync(fd) != 0))
    return fail("cannot flush");
  if (!StepAllowed(WriteStep::Close, path)) return fail("cannot close");
  if (::close(fd) != 0) {
    SetError(error, ErrnoText("cannot close " + tmp.string()));
    ::unlink(tmp.c_str());
    return false;
  }
  if (!StepAllowed(WriteStep::Rename, path) || ::rename(tmp.c_str(), path.c_str()) != 0) {
    SetError(error, ErrnoText("cannot replace " + path.string()));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable. The new file is in place already, so a
  // failure here is not a failed write.
  if (durability == Durability::Lasting && StepAllowed(WriteStep::FlushDirectory, path)) {
    const int dfd =
        ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  if (CommitListener()) CommitListener()(path);
  return true;
}

}  // namespace voxelle
