/*
 * Turns a graph into JSON text with an explicit stack of frames instead of recursion, so a long
 * chain of references cannot exhaust the call stack. EmitObject writes the opening of a class or
 * array and pushes a frame; DrainStack then writes the values one by one, pushing more frames for
 * nested objects, and closes each frame when its values run out. Flags set at the opening turn
 * later meetings into references by id. The root's tree comes first, then the classes and arrays
 * it does not reach.
 */
#include "lib/nrbf/json_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lib/nrbf/primitive_io.h"
#include "lib/nrbf/utf8.h"

namespace voxelle::nrbf {

namespace {

constexpr std::size_t kMaxIndent = 32;  // deep chains stay readable without quadratic output

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    // Where plain char is signed, the bytes of a multi-byte character are negative and would pass
    // for control characters in the test below.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

template <class Float>
void AppendFloat(std::string& out, Float v) {
  // JSON has no literals for NaN and the infinities, so they are written as strings.
  if (std::isnan(v)) {
    out += "\"NaN\"";
  } else if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    // Without a format argument to_chars gives the shortest text that reads back as the same
    // value. It adds no terminating zero, hence the append by range.
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
#else
    // No floating-point to_chars (the browser build's library): the fewest
    // digits that read back as the same value.
    for (int digits = 1; digits <= 17; ++digits) {
      // The comparison is made in Float, so a float 0.1 stops at one digit even though it differs
      // from the double 0.1. Seventeen digits are enough for any finite double.
      std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
      if (Float(std::strtod(buf, nullptr)) == v) break;
    }
    out += buf;
#endif
  }
}

// Proleptic Gregorian date of a .NET tick count, as ISO 8601 text.
std::string TicksToIso(std::uint64_t ticks) {
  constexpr std::uint64_t kTicksPerDay = 864000000000ull;
  constexpr std::int64_t kDaysFrom0001To1970 = 719162;
  // Ticks are 100 ns long, so the remainder of a day holds the time down to seven decimals of a
  // second.
  const std::uint64_t in_day = ticks % kTicksPerDay;
  // Civil-from-days, counted from 0000-03-01 so leap days fall at the end of a year.
  const std::int64_t z = static_cast<std::int64_t>(ticks / kTicksPerDay) - kDaysFrom0001To1970 + 719468;
  // The Gregorian calendar repeats every 400 years, which is 146097 days.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<std::uint64_t>(z - era * 146097);
  // Takes out the leap days before dividing by 365, which leaves a year of the era from 0 to 399.
  const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y0 = static_cast<std::int64_t>(yoe) + era * 400;
  const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months counted from March follow a pattern of 153 days per five months, so integer arithmetic
  // finds the month without a table; 0 is March and 11 is February.
  const std::uint64_t mp = (5 * doy + 2) / 153;
  const std::uint64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::uint64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  const std::int64_t y = y0 + (m <= 2 ? 1 : 0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02llu-%02lluT%02llu:%02llu:%02llu.%07llu", static_cast<long long>(y),
                static_cast<unsigned long long>(m), static_cast<unsigned long long>(d),
                static_cast<unsigned long long>(in_day / 36000000000ull),
                static_cast<unsigned long long>(in_day / 600000000ull % 60),
                static_cast<unsigned long long>(in_day / 10000000ull % 60),
                static_cast<unsigned long long>(in_day % 10000000ull));
  return buf;
}

void AppendPrimitive(std::string& out, Value v, const Graph& graph) {
  switch (v.primitive_type()) {
    case PrimitiveType::Boolean: out += v.AsBool() ? "true" : "false"; return;
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    // Kept apart from the signed types because a UInt64 above the int64 maximum would otherwise
    // print as negative.
    case PrimitiveType::UInt64: out += std::to_string(v.AsUInt64()); return;
    case PrimitiveType::Single: AppendFloat(out, v.AsSingle()); return;
    case PrimitiveType::Double: AppendFloat(out, v.AsDouble()); return;
    case PrimitiveType::Char: {
      std::string utf8;
      // The code point becomes UTF-8 first and is then quoted like any string, so a quote or
      // control character is escaped as well.
      AppendUtf8(utf8, v.AsChar());
      AppendQuoted(out, utf8);
      return;
    }
    case PrimitiveType::Decimal:
      out += "{\"$type\": \"Decimal\", \"value\": ";
      // Quoted as text, so a JSON parser that stores numbers as doubles loses no digits.
      AppendQuoted(out, graph.DecimalText(v));
      out += "}";
      return;
    case PrimitiveType::TimeSpan: out += "{\"$type\": \"TimeSpan\", \"ticks\": " + std::to_string(v.AsInt64()) + "}"; return;
    case PrimitiveType::DateTime: {
      static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local", "LocalAmbiguous"};
      const std::uint64_t ticks = v.bits() & kDateTimeTicksMask;
      // Shifting by 62 leaves the two kind bits, a number from 0 to 3, which always falls within
      // the four names.
      out += "{\"$type\": \"DateTime\", \"value\": \"" + TicksToIso(ticks) + "\", \"kind\": \"" +
             kKinds[v.bits() >> 62] + "\", \"ticks\": " + std::to_string(ticks) + "}";
      return;
    }
    // Signed integers are held sign-extended to 64 bits, so one conversion serves each width: an
    // SByte of -1 prints as -1.
    default: out += std::to_string(v.AsInt64()); return;
  }
}

// Slot types without a fixed name of their own are shown by the class name they carry.
std::string TypeText(const SlotType& t) {
  switch (t.type) {
    case BinaryType::Primitive: return std::string(Name(t.primitive));
    case BinaryType::PrimitiveArray: return std::string(Name(t.primitive)) + "[]";
    case BinaryType::String: return "String";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::Object: return "Object";
    case BinaryType::ObjectArray: return "Object[]";
    default: return t.class_name;
  }
}

std::string_view RecordText(ArrayRecordKind kind) {
  switch (kind) {
    case ArrayRecordKind::SinglePrimitive: return "ArraySinglePrimitive";
    case ArrayRecordKind::SingleObject: return "ArraySingleObject";
    case ArrayRecordKind::SingleString: return "ArraySingleString";
    case ArrayRecordKind::Binary: return "BinaryArray";
  }
  return "";
}

void AppendInts(std::string& out, const std::vector<std::int32_t>& values) {
  out += "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
  out += "]";
}

class JsonDumper {
 public:
  // One flag per graph object, under the same index as in objects().
  explicit JsonDumper(const Graph& graph) : graph_(graph), visited_(graph.objects().size(), false) {}

  std::string Run() {
    const auto& h = graph_.header;
    out_ = "{\n  \"header\": {\"rootId\": " + std::to_string(h.root_id) + ", \"headerId\": " + std::to_string(h.header_id) +
           ", \"majorVersion\": " + std::to_string(h.major_version) + ", \"minorVersion\": " +
           std::to_string(h.minor_version) + "},\n  \"root\": ";
    const Object* root = graph_.root();
    // The distance from the start of the object array is the root's index, which holds only while
    // root() points into that array.
    if (root != nullptr) EmitObject(static_cast<std::uint32_t>(root - graph_.objects().data()), 1);
    // Writes everything below the root; it does nothing when the root is a string, since that
    // pushes no frame.
    DrainStack();
    EmitUnreachable();
    out_ += ",\n  \"trailingBytes\": " + std::to_string(graph_.trailing_bytes) + "\n}\n";
    // Moves the text out, so a dumper is good for one run.
    return std::move(out_);
  }

 private:
  // A class or array whose closing brackets are still to come: its index in the graph, the next
  // value to write and its indent level.
  struct Frame {
    std::uint32_t object;
    std::size_t next;
    std::size_t depth;
  };

  void Indent(std::size_t depth) {
    out_ += '\n';
    out_.append(2 * std::min(depth, kMaxIndent), ' ');
  }

  const std::vector<Value>& ValuesOf(const Object& o) {
    // Strings have no values and never get a frame, so whatever is not a class here is an array.
    if (const auto* c = o.as_class()) return c->members;
    return o.as_array()->elements;
  }

  // Writes the opening of a class or array (or a string whole) and queues its values.
  void EmitObject(std::uint32_t index, std::size_t depth) {
    const Object& o = graph_.objects()[index];
    // Strings are not marked as visited, so a shared string is written in full each time it is
    // met.
    if (const auto* s = o.as_string()) {
      AppendQuoted(out_, s->text);
      return;
    }
    // Set before any value is written, so an object that refers to itself, directly or through
    // others, finds the flag and gets a $ref.
    visited_[index] = true;
    out_ += "{\"$id\": " + std::to_string(o.id);
    if (const auto* c = o.as_class()) {
      out_ += ", \"class\": ";
      AppendQuoted(out_, c->info->name);
      if (!c->info->is_system()) {
        out_ += ", \"library\": ";
        AppendQuoted(out_, c->info->library);
      }
      out_ += ", \"members\": {";
    } else {
      const ArrayObject& a = *o.as_array();
      out_ += ", \"record\": \"" + std::string(RecordText(a.record_kind())) + "\"";
      if (a.record_kind() == ArrayRecordKind::Binary) {
        out_ += ", \"binaryArrayType\": \"" + std::string(Name(a.shape)) + "\", \"rank\": " + std::to_string(a.lengths.size());
        out_ += ", \"lengths\": ";
        AppendInts(out_, a.lengths);
        if (!a.lower_bounds.empty()) {
          out_ += ", \"lowerBounds\": ";
          AppendInts(out_, a.lower_bounds);
        }
      }
      out_ += ", \"length\": " + std::to_string(a.elements.size()) + ", \"elementType\": ";
      AppendQuoted(out_, TypeText(a.element));
      out_ += ", \"elements\": [";
    }
    // The brackets opened above stay open until DrainStack reaches the end of this frame.
    stack_.push_back(Frame{index, 0, depth});
  }

  void EmitValue(Value v, std::size_t depth) {
    switch (v.kind()) {
      case ValueKind::Null: out_ += "null"; return;
      case ValueKind::Primitive: AppendPrimitive(out_, v, graph_); return;
      case ValueKind::Ref: break;
    }
    const std::uint32_t index = v.ref_index();
    // The index is used unchecked, so references have to be resolved before a graph is dumped.
    if (visited_[index]) {
      out_ += "{\"$ref\": " + std::to_string(v.ref_id()) + "}";
      return;
    }
    EmitObject(index, depth);
  }

  void DrainStack() {
    while (!stack_.empty()) {
      Frame& f = stack_.back();
      const Object& o = graph_.objects()[f.object];
      const std::vector<Value>& values = ValuesOf(o);
      const auto* c = o.as_class();
      // An empty class or array closes on the same line. The first bracket ends the members or
      // elements, the second the object itself.
      if (f.next == values.size()) {
        if (!values.empty()) Indent(f.depth);
        out_ += c != nullptr ? "}}" : "]}";
        stack_.pop_back();
        continue;
      }
      // The position moves on before the value is written, because a nested object lands on top of
      // the stack and this frame must resume at the following value.
      const std::size_t i = f.next++;
      const std::size_t depth = f.depth;
      out_ += i ? "," : "";
      Indent(depth + 1);
      if (c != nullptr) {
        // Names come from the class info by position, so it needs an entry for each member value.
        AppendQuoted(out_, c->info->members[i].name);
        out_ += ": ";
      }
      EmitValue(values[i], depth + 1);  // may push a frame; `f` is not used after this
    }
  }

  // Each object found here is drained with everything below it before the scan goes on, so objects
  // it leads to are already flagged when their index comes up. Strings that nothing refers to are
  // left out.
  void EmitUnreachable() {
    bool first = true;
    for (std::uint32_t i = 0; i < graph_.objects().size(); ++i) {
      const Object& o = graph_.objects()[i];
      if (visited_[i] || o.as_string() != nullptr) continue;
      // The key is written along with the first such object, so it is absent when there is none.
      out_ += first ? ",\n  \"unreachable\": [" : ",";
      first = false;
      Indent(2);
      EmitObject(i, 2);
      DrainStack();
    }
    if (!first) out_ += "\n  ]";
  }

  const Graph& graph_;
  std::vector<bool> visited_;
  std::vector<Frame> stack_;
  std::string out_;
};

}  // namespace

std::string ToJson(const Graph& graph) { return JsonDumper(graph).Run(); }

}  // namespace voxelle::nrbf
