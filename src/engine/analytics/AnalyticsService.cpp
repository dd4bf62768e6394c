#include "engine/analytics/AnalyticsService.h"

#include <cmath>
#include <cstdio>

namespace voxelle {

namespace {
void AppendJsonString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, double v) {
  // JSON has no NaN or infinity; such a value is sent as 0.
  if (!std::isfinite(v)) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  out += buf;
}
}  // namespace


std::string AnalyticsEventJson(const std::string& name, const AnalyticsParams* params, double timeSeconds) {
  std::string out = "{\"event\":";
  AppendJsonString(out, name);
  out += ",\"time\":";
  AppendNumber(out, timeSeconds);
  if (params) {
    out += ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : *params) {
      if (!first) out += ',';
      first = false;
      AppendJsonString(out, key);
      out += ':';
      if (const auto* s = std::get_if<std::string>(&value)) AppendJsonString(out, *s);
      else if (const auto* i = std::get_if<std::int32_t>(&value)) out += std::to_string(*i);
      else AppendNumber(out, double(std::get<float>(value)));
    }
    out += '}';
  }
  out += '}';
  return out;
}

}  // namespace voxelle
