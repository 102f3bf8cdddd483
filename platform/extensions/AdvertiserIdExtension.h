#pragma once
#include <functional>
#include <optional>
#include <string>

namespace fry::ext {

// The device's advertising identifier and its limit-ad-tracking switch.
class AdvertiserIdExtension {
 public:
  using Completion = std::function<void(std::optional<std::string> id, bool limitAdTracking)>;
  virtual ~AdvertiserIdExtension() = default;
  virtual void init(const std::string& key) = 0;
  virtual bool isSupported() const = 0;
  virtual std::string version() const = 0;
  virtual void onCompletion(Completion c) = 0;
  virtual void requestId() = 0;
};

// A desktop has no advertising identifier.
class UnavailableAdvertiserId : public AdvertiserIdExtension {
 public:
  void init(const std::string&) override {}
  bool isSupported() const override { return false; }
  std::string version() const override { return "desktop"; }
  void onCompletion(Completion) override {}
  void requestId() override {}
};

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
