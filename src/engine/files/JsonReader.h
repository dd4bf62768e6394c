#pragma once
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>

#include "engine/math/Rgba.h"

namespace voxelle {

// Reads one JSON object of a file the game loads (levels, worlds, themes,
// characters, settings, package manifests), remembering where it is for
// error messages and which of its settings were used, so a misspelt one can
// be reported. Every error is thrown as a Failure naming the place
// ("pieces[3].axis") and what is wrong; readers catch it where a file ends.
class JsonReader {
 public:
  using Json = nlohmann::json;
  struct Failure {
    std::string place, what;
    std::string Text() const { return place.empty() ? what : place + ": " + what; }
  };

  // The document of `text`; a syntax error fails at "line L, column C".
  static Json Parse(std::string_view text);

  // `place` is how errors name this object; `json` must outlive the reader.
  JsonReader(const Json& json, std::string place);

  const std::string& place() const { return place_; }
  const Json& json() const { return j_; }
  std::string PlaceOf(const std::string& key) const { return key.empty() ? place_ : place_ + "." + key; }
  [[noreturn]] void Error(const std::string& key, const std::string& what) const;

  // Each of these marks the key as used.
  bool Has(const char* key);
  const Json& At(const char* key);          // fails when missing
  const Json* Find(const char* key);        // null when missing
  std::string Text(const char* key, std::string fallback, bool required = false, std::size_t maxLength = 64);
  double Number(const char* key, double fallback, double lo, double hi, bool whole = false);
  bool Flag(const char* key, bool fallback);
  Rgba Colour(const char* key, Rgba fallback);
  // The object at `key` as a reader of its own ("place.key"); fails unless it is an object.
  JsonReader Object(const char* key);
  // The list at `key`, at most `maxItems` long; fails unless it is one.
  const Json& List(const char* key, std::size_t maxItems, bool required = true);

  // A key that was never asked for is an error: `what` says why ("unknown setting").
  void RejectUnknown(const std::string& what) const;

  static std::string FormatRange(double lo, double hi);

 private:
  const Json& j_;
  std::string place_;
  std::set<std::string, std::less<>> used_;
};

}  // namespace voxelle
