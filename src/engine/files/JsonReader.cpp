#include "engine/files/JsonReader.h"

#include <cmath>

namespace voxelle {

namespace {

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  int line = 1, col = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

JsonReader::Json JsonReader::Parse(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw Failure{LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON"};
  } catch (const Json::exception& e) {
    // A number too large for a double is an out_of_range, not a parse_error.
    throw Failure{"", std::string("not valid JSON (") + e.what() + ")"};
  }
}

JsonReader::JsonReader(const Json& json, std::string place) : j_(json), place_(std::move(place)) {
  if (!j_.is_object()) throw Failure{place_, "must be an object"};
}

void JsonReader::Error(const std::string& key, const std::string& what) const { throw Failure{PlaceOf(key), what}; }

bool JsonReader::Has(const char* key) {
  used_.insert(key);
  return j_.contains(key);
}

const JsonReader::Json& JsonReader::At(const char* key) {
  if (!Has(key)) Error(key, "missing");
  return j_[key];
}

const JsonReader::Json* JsonReader::Find(const char* key) { return Has(key) ? &j_[key] : nullptr; }

std::string JsonReader::Text(const char* key, std::string fallback, bool required, std::size_t maxLength) {
  if (!Has(key)) {
    if (required) Error(key, "missing");
    return fallback;
  }
  const Json& v = j_[key];
  if (!v.is_string()) Error(key, "must be text");
  auto s = v.get<std::string>();
  if (s.size() > maxLength) Error(key, "is longer than " + std::to_string(maxLength) + " characters");
  return s;
}

double JsonReader::Number(const char* key, double fallback, double lo, double hi, bool whole) {
  if (!Has(key)) return fallback;
  const Json& v = j_[key];
  if (!v.is_number()) Error(key, "must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) Error(key, "is out of range (" + FormatRange(lo, hi) + ")");
  if (whole && d != std::floor(d)) Error(key, "must be a whole number");
  return d;
}

bool JsonReader::Flag(const char* key, bool fallback) {
  if (!Has(key)) return fallback;
  if (!j_[key].is_boolean()) Error(key, "must be true or false");
  return j_[key].get<bool>();
}

Rgba JsonReader::Colour(const char* key, Rgba fallback) {
  if (!Has(key)) return fallback;
  const Json& v = j_[key];
  const auto colour = v.is_string() ? Rgba::FromHexText(v.get_ref<const std::string&>()) : std::nullopt;
  if (!colour) Error(key, "must be a colour like \"#8ccb5e\"");
  return *colour;
}

JsonReader JsonReader::Object(const char* key) {
  const Json& v = At(key);
  if (!v.is_object()) Error(key, "must be an object");
  return JsonReader(v, PlaceOf(key));
}

const JsonReader::Json& JsonReader::List(const char* key, std::size_t maxItems, bool required) {
  static const Json kEmpty = Json::array();
  if (!Has(key)) {
    if (required) Error(key, "missing");
    return kEmpty;
  }
  const Json& v = j_[key];
  if (!v.is_array()) Error(key, "must be a list");
  if (v.size() > maxItems) Error(key, "has more than " + std::to_string(maxItems) + " entries");
  return v;
}

void JsonReader::RejectUnknown(const std::string& what) const {
  for (const auto& [k, v] : j_.items())
    if (!used_.count(k)) Error(k, what);
}

std::string JsonReader::FormatRange(double lo, double hi) {
  auto f = [](double d) {
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return f(lo) + " to " + f(hi);
}

}  // namespace voxelle
