#pragma once
#include <functional>
#include <memory>
#include <string>

namespace fry::ext {

// What an ad request carries: the consent answers turned into tags.
struct AdRequest {
  std::string maxAdContentRating;  // "G", "PG", "T", "MA"
  bool underAgeOfConsent = false;
  bool childDirected = false;
};

// Notifications of one full-screen advert (interstitial or rewarded video).
struct FullScreenAdHandlers {
  std::function<void()> loaded;
  std::function<void(int code)> error;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void()> videoStarted;                                   // rewarded only
  std::function<void(double amount, const std::string& type)> rewarded;  // rewarded only
};

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void setAdUnitId(const std::string& id) = 0;
  // False when the request could not even be made.
  virtual bool load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual bool show() = 0;
  virtual void setHandlers(FullScreenAdHandlers h) = 0;
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual bool load(const std::string& unitId, const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual bool show() = 0;
  virtual void setHandlers(FullScreenAdHandlers h) = 0;
};

struct BannerHandlers {
  std::function<void()> loaded;
  std::function<void(int code)> error;
  std::function<void()> opened;
  std::function<void()> leftApplication;
  std::function<void()> closed;
};

class BannerView {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };
  virtual ~BannerView() = default;
  virtual void setAdUnitId(const std::string& id) = 0;
  virtual bool load(const AdRequest& request) = 0;
  virtual void setAlignment(HAlign h, VAlign v) = 0;
  // False when there is nothing to show or hide.
  virtual bool show() = 0;
  virtual bool hide() = 0;
  virtual void destroy() = 0;
  virtual int widthPixels() const = 0;
  virtual int heightPixels() const = 0;
  virtual void setHandlers(BannerHandlers h) = 0;
};

// The adverts extension: the platform's gateway to the AdMob service.
class AdvertsExtension {
 public:
  virtual ~AdvertsExtension() = default;
  virtual bool isSupported() const = 0;
  virtual void initialiseAdMob(const std::string& appId) = 0;
  virtual bool supportsInterstitials() const = 0;
  virtual std::shared_ptr<Interstitial> createInterstitial() = 0;
  virtual bool supportsRewardedVideos() const = 0;
  virtual std::shared_ptr<RewardedVideo> createRewardedVideo() = 0;
  // Smart banner: the full screen width, the service picks the height.
  virtual std::shared_ptr<BannerView> createSmartBanner(const std::string& unitId) = 0;
};

// The desktop has no ad service: nothing is supported and nothing is ever created.
class UnsupportedAdverts : public AdvertsExtension {
 public:
  bool isSupported() const override { return false; }
  void initialiseAdMob(const std::string&) override {}
  bool supportsInterstitials() const override { return false; }
  std::shared_ptr<Interstitial> createInterstitial() override { return nullptr; }
  bool supportsRewardedVideos() const override { return false; }
  std::shared_ptr<RewardedVideo> createRewardedVideo() override { return nullptr; }
  std::shared_ptr<BannerView> createSmartBanner(const std::string&) override { return nullptr; }
};

}  // namespace fry::ext
