#include "engine/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace voxelle {

namespace {
constexpr std::size_t kMaxKeys = 4096;
}  // namespace

Prefs::Prefs(const FileSystem* files) : files_(files) {
  if (!files_->Exists(kFileName)) return;
  std::string error;
  auto text = files_->Read(kFileName, kMaxFileBytes, &error);
  std::optional<Prefs> parsed;
  if (text) parsed = Parse(*text, &error);
  if (parsed) {
    values_ = std::move(parsed->values_);
    return;
  }
  Log::Error("[Prefs] the preferences file is damaged (" + error + "); using defaults");
  // Moved, not copied: a file too large to read is kept all the same.
  const std::string aside = std::string(kFileName) + ".damaged";
  std::string why;
  if (files_->Rename(kFileName, aside, &why)) Log::Warning("[Prefs] the unreadable preferences were kept as " + aside);
  else Log::Error("[Prefs] the unreadable preferences could not be kept as " + aside + ": " + why);
}

const Prefs::Value* Prefs::Lookup(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const Value* v = Lookup(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Lookup(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Lookup(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

void Prefs::Put(std::string_view key, Value value) {
  // The same value again changes nothing, so nothing is written.
  if (const Value* old = Lookup(key); old && *old == value) return;
  auto it = values_.find(key);
  std::optional<Value> before;
  if (it != values_.end()) before = it->second;
  values_.insert_or_assign(std::string(key), std::move(value));
  if (Store()) return;
  // Too large to be read back: the change is not kept.
  if (before) values_.insert_or_assign(std::string(key), std::move(*before));
  else values_.erase(values_.find(key));
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, Value{value}); }
void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // JSON has no infinity or NaN: the file would not read back.
    Log::Error("[Prefs] refused a value that is not a finite number for '" + std::string(key) + "'");
    return;
  }
  Put(key, Value{value});
}
void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, Value{std::string(value)}); }
void Prefs::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    Store();
  }
}
void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  Store();
}

std::string Prefs::Serialize() const {
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 texts = nlohmann::json::object();
  for (const auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) ints[k] = *i;
    else if (auto* f = std::get_if<float>(&v)) floats[k] = *f;
    else texts[k] = std::get<std::string>(v);
  }
  nlohmann::json doc = {{"version", 1}, {"int", ints}, {"float", floats}, {"text", texts}};
  // Compact, so a file that was read is never written back larger than the
  // reader takes; text that is not UTF-8 is written with replacement marks
  // instead of throwing.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<Prefs> Prefs::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Prefs> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  // Another program's layout, or a later version of ours: not ours to overwrite.
  for (const auto& [k, v] : doc.items())
    if (k != "version" && k != "int" && k != "float" && k != "text")
      return fail("a JSON object in another layout (key '" + k.substr(0, 64) + "')");
  if (doc.contains("version") && doc["version"] != 1) return fail("a JSON object in another layout (version)");
  Prefs p;
  auto section = [&](const char* name, auto&& take) -> bool {
    if (!doc.contains(name)) return true;
    const auto& s = doc[name];
    if (!s.is_object()) return false;
    for (const auto& [k, v] : s.items()) {
      if (p.values_.size() >= kMaxKeys || k.size() > 256 || !take(k, v)) return false;
    }
    return true;
  };
  const bool ok =
      section("int",
              [&](const std::string& k, const nlohmann::json& v) {
                if (!v.is_number_integer()) return false;
                const auto n = v.get<long long>();
                if (n < INT32_MIN || n > INT32_MAX) return false;
                p.values_.insert_or_assign(k, Value{int(n)});
                return true;
              }) &&
      section("float",
              [&](const std::string& k, const nlohmann::json& v) {
                if (!v.is_number()) return false;
                // Beyond float's range the value turns infinite, which JSON cannot write back.
                const float f = v.get<float>();
                if (!std::isfinite(f)) return false;
                p.values_.insert_or_assign(k, Value{f});
                return true;
              }) &&
      section("text", [&](const std::string& k, const nlohmann::json& v) {
        if (!v.is_string()) return false;
        p.values_.insert_or_assign(k, Value{v.get<std::string>()});
        return true;
      });
  if (!ok) return fail("a section holds a value of the wrong kind or is too large");
  return p;
}

Prefs::~Prefs() { Flush(); }

bool Prefs::Store() {
  if (files_ == nullptr) return true;
  const std::string text = Serialize();
  if (text.size() > kMaxFileBytes) {
    Log::Error("[Prefs] refused a change: the preferences would exceed " + std::to_string(kMaxFileBytes) + " bytes");
    return false;
  }
  if (deferred_) {
    unwritten_ = true;
    return true;
  }
  Write(text);
  return true;
}

void Prefs::Flush() {
  if (!unwritten_) return;
  unwritten_ = false;
  Write(Serialize());
}

void Prefs::Write(const std::string& text) {
  std::string error;
  // Settings are rewritten at every change: whole on disk, not forced out.
  if (!files_->WriteAtomic(kFileName, text, &error, Durability::Whole)) Log::Error("[Prefs] could not write the preferences: " + error);
}

}  // namespace voxelle
