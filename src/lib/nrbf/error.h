#pragma once
// Errors are values: a damaged file must never throw past the library.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace voxelle::nrbf {

struct Error {
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

  std::size_t offset = kNoOffset;  // byte offset in the stream, when one applies
  std::string message;

  // "offset 12: <message>" or just the message.
  std::string ToString() const;
};

Error MakeError(std::size_t offset, std::string message);
Error MakeError(std::string message);

// Either a value or an Error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}        // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::move(error)) {}    // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// Success or an Error, for operations with no value.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace voxelle::nrbf
