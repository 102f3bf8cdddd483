/*
 * Carries success or a failure with its text back to the caller.
 */
#pragma once
#include <string>
#include <utility>

namespace fry::store {

// Outcome of a write: empty message means success.
class Status {
 public:
  Status() = default;
  static Status success() { return {}; }
  static Status failure(std::string message) { return Status(std::move(message)); }

  // Decided by the flag, not the text, so a failure with an empty message is still a failure.
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }

 private:
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
  bool failed_ = false;
  std::string message_;
};

}  // namespace fry::store
