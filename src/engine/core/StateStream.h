#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace voxelle {

// The bytes of a turn-state snapshot. A behaviour writes what it needs to
// stand again as it stood between two turns; the same calls, in the same
// order, read it back.
//
// A writer in key mode makes the state's identity instead: floats are
// rounded to a grid so two ways of reaching the same place compare equal,
// and values put Aside (bookkeeping that never changes what can happen
// next) are left out.
class StateWriter {
 public:
  enum class Mode { Full, Key };
  explicit StateWriter(Mode mode = Mode::Full) : mode_(mode) {}

  bool keyMode() const { return mode_ == Mode::Key; }

  template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  void Put(T v) {
    if constexpr (std::is_floating_point_v<T>) {
      if (keyMode()) {
        PutRaw(std::int32_t(std::lround(double(v) * kGrid)));
        return;
      }
    }
    PutRaw(v);
  }
  void Put(Vec3 v) {
    Put(v.x);
    Put(v.y);
    Put(v.z);
  }
  void Put(Quat q) {
    // q and −q are one rotation: make the key agree.
    if (keyMode() && (q.w < 0 || (q.w == 0 && q.x < 0))) q = Quat{-q.x, -q.y, -q.z, -q.w};
    Put(q.x);
    Put(q.y);
    Put(q.z);
    Put(q.w);
  }
  void Put(const std::string& s) {
    PutRaw(std::uint32_t(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  template <typename T>
  void Aside(const T& v) {
    if (!keyMode()) Put(v);
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  // Key resolution: an eighth of a unit. Pieces sit on whole and half
  // cells; a glide or a fall stops up to 0.05 short of its target.
  static constexpr double kGrid = 8.0;
  template <typename T>
  void PutRaw(T v) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bytes_.insert(bytes_.end(), b, b + sizeof(T));
  }
  Mode mode_;
  std::vector<std::uint8_t> bytes_;
};

// Reads what a full-mode writer wrote. Reading past the end or a string
// longer than what is left marks the reader failed and yields zeros.
class StateReader {
 public:
  explicit StateReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  void Get(T& v) {
    GetRaw(v);
  }
  void Get(Vec3& v) {
    Get(v.x);
    Get(v.y);
    Get(v.z);
  }
  void Get(Quat& q) {
    Get(q.x);
    Get(q.y);
    Get(q.z);
    Get(q.w);
  }
  void Get(std::string& s) {
    std::uint32_t n = 0;
    GetRaw(n);
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      s.clear();
      return;
    }
    s.assign(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
  }
  template <typename T>
  void Aside(T& v) {
    Get(v);
  }

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  void Fail() { ok_ = false; }

 private:
  template <typename T>
  void GetRaw(T& v) {
    if (!ok_ || bytes_.size() - at_ < sizeof(T)) {
      ok_ = false;
      v = T{};
      return;
    }
    std::memcpy(&v, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace voxelle
