#pragma once
#include <optional>
#include <string>

#include "platform/extensions/PortNames.h"

namespace fry::ext {

// Answers with a fixed identifier once requestId() is called (tests, and devices that answer late).
class FixedAdvertiserId : public AdvertiserIdExtension {
 public:
  FixedAdvertiserId(std::optional<std::string> id, bool limitAdTracking) : id_(std::move(id)), limit_(limitAdTracking) {}
  void init(const std::string&) override {}
  bool isSupported() const override { return true; }
  std::string version() const override { return "fixed"; }
  void onCompletion(Completion c) override { done_ = std::move(c); }
  void requestId() override { requested_ = true; }
  // Delivers the answer (the caller picks the moment).
  void answer() {
    if (done_) done_(id_, limit_);
  }
  bool requested() const { return requested_; }

 private:
  std::optional<std::string> id_;
  bool limit_;
  Completion done_;
  bool requested_ = false;
};

}  // namespace fry::ext
