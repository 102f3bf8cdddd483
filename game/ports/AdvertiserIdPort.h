#pragma once
#include <functional>
#include <optional>
#include <string>

// What the game needs of the advertiser-identifier extension.
namespace frybloom::ports {

class AdvertiserIdExtension {
 public:
  using Completion = std::function<void(std::optional<std::string> id, bool limitAdTracking)>;
  virtual ~AdvertiserIdExtension() = default;
  virtual void init(const std::string& key) = 0;     // before anything else
  virtual bool isSupported() const = 0;             // false: no identifier and no completion, ever
  virtual std::string version() const = 0;
  virtual void onCompletion(Completion c) = 0;      // called once per requestId, on the UI thread
  virtual void requestId() = 0;                     // the answer comes through the completion
};

// No advertising identifier on this device.
class NoAdvertiserId : public AdvertiserIdExtension {
 public:
  void init(const std::string&) override {}
  bool isSupported() const override { return false; }
  std::string version() const override { return "none"; }
  void onCompletion(Completion) override {}
  void requestId() override {}
};

}  // namespace frybloom::ports
