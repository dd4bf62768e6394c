#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace voxelle {

class FileSystem;

// The preferences store: integers, floats and texts by key. With a file
// behind it, every change is written at once, atomically, unless writes
// are deferred: then the changes of a frame go out together at Flush().
class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  Prefs() = default;  // in memory only
  // Loads from the data directory; a damaged file, or a JSON object laid
  // out some other way, is reported, kept aside as "prefs.json.damaged", and
  // the defaults are used.
  explicit Prefs(const FileSystem* files);
  ~Prefs();
  Prefs(const Prefs&) = default;
  Prefs& operator=(const Prefs&) = default;
  Prefs(Prefs&&) = default;
  Prefs& operator=(Prefs&&) = default;

  // The runtime defers writes and flushes once at the end of each frame,
  // so a frame that changes six settings writes the file once.
  void DeferWrites(bool deferred) { deferred_ = deferred; }
  void Flush();
  bool hasUnwrittenChanges() const { return unwritten_; }

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The largest file read; a change that would write a larger one is
  // refused, so the store never writes what it cannot read back.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  // Text of the file (compact JSON; for tests and tools) and its parser.
  std::string Serialize() const;
  static std::optional<Prefs> Parse(std::string_view text, std::string* error = nullptr);

 private:
  using Value = std::variant<int, float, std::string>;
  void Put(std::string_view key, Value value);
  bool Store();  // false when the change must not be kept
  void Write(const std::string& text);
  const Value* Lookup(std::string_view key) const;
  std::map<std::string, Value, std::less<>> values_;
  const FileSystem* files_ = nullptr;
  bool deferred_ = false;
  bool unwritten_ = false;
};

}  // namespace voxelle
