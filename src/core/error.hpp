// The host's one error type and the Result that carries a value or that error.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vantoro {

// Carries failures as values: a kind plus a cause, turned into user-facing text only by display().
// Result holds either the value or the error, and callers test it before reading either side.
enum class ErrorKind { Sqlite, Io, Json, Keyring, Msg };

struct HostError {
  ErrorKind kind = ErrorKind::Msg;
  std::string cause;

  static HostError sqlite(std::string c) { return {ErrorKind::Sqlite, std::move(c)}; }
  static HostError io(std::string c) { return {ErrorKind::Io, std::move(c)}; }
  static HostError json(std::string c) { return {ErrorKind::Json, std::move(c)}; }
  static HostError keyring(std::string c) { return {ErrorKind::Keyring, std::move(c)}; }
  static HostError msg(std::string c) { return {ErrorKind::Msg, std::move(c)}; }

  // The text that crosses the bridge.
  std::string display() const {
    // The kind only selects a prefix: sqlite("disk full") shows "database error: disk full", while
    // msg("disk full") stays as it is.
    switch (kind) {
      case ErrorKind::Sqlite: return "database error: " + cause;
      case ErrorKind::Io: return "io error: " + cause;
      case ErrorKind::Json: return "json error: " + cause;
      case ErrorKind::Keyring: return "keyring error: " + cause;
      case ErrorKind::Msg: return cause;
    }
    return cause;
  }
};

// Either a value or a HostError; errors are values, nothing is thrown across modules.
template <class T>
class [[nodiscard]] Result {
 public:
  // Both constructors are implicit, so a function can return a plain value or a HostError. The
  // fixed index is what ok() tests.
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(HostError err) : v_(std::in_place_index<1>, std::move(err)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // Reading the value of a failed result throws std::bad_variant_access, as does error() on a
  // successful one.
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  T& operator*() & { return std::get<0>(v_); }
  const HostError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, HostError> v_;
};

struct Unit {};

// A variant cannot hold void, so a flag marks success; here error() on success returns an empty
// Msg error instead of throwing.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(HostError err) : err_(std::move(err)), ok_(false) {}
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const HostError& error() const { return err_; }

 private:
  HostError err_;
  bool ok_ = true;
};

}  // namespace vantoro
