/*
 * Carries the outcome of a call in its return value, so the caller tests ok() or the object itself
 * before using the rest. In the general form the presence of the value decides success; the void
 * form has no value and keeps a flag instead. Both mark a dropped result with [[nodiscard]].
 */
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace voxelle {

// A value or the text of why there is none. Package code returns these
// instead of throwing.
template <typename T>
class [[nodiscard]] PackageResult {
 public:
  // Lets a function simply return its value. With T = std::string a returned error text would
  // count as success, so failures must go through Fail.
  PackageResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  static PackageResult Fail(std::string error) {
    PackageResult r;
    r.error_ = std::move(error);
    return r;
  }
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }
  // Requires ok(): dereferencing an empty optional is undefined behaviour.
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  PackageResult() = default;
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] PackageResult<void> {
 public:
  static PackageResult Ok() { return PackageResult(true, {}); }
  // The flag decides, so a failure with an empty text is still a failure.
  static PackageResult Fail(std::string error) { return PackageResult(false, std::move(error)); }
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  PackageResult(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}
  bool ok_;
  std::string error_;
};

using PackageStatus = PackageResult<void>;

}  // namespace voxelle
