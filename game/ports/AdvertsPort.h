#pragma once
#include <functional>
#include <memory>
#include <string>

// What the game needs of the adverts extension (the platform's gateway to the AdMob service). The game
// owns these contracts; platform/extensions implements them.
namespace frybloom::ports {

// What an ad request carries: the consent answers turned into tags.
struct AdRequest {
  std::string maxAdContentRating;  // "G", "PG", "T", "MA"
  bool underAgeOfConsent = false;
  bool childDirected = false;
};

// The tags of a request in one line a tester can read.
inline std::string describeTags(const AdRequest& r) {
  return "max rating " + (r.maxAdContentRating.empty() ? std::string("none") : r.maxAdContentRating) +
         " | child-directed " + (r.childDirected ? "yes" : "no") + " | under age of consent " +
         (r.underAgeOfConsent ? "yes" : "no");
}

// Notifications of one full-screen advert (interstitial or rewarded video), on the UI thread.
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
  virtual void setAdUnitId(const std::string& id) = 0;               // the unit every later load asks for
  virtual bool load(const AdRequest& request) = 0;                   // false: the request could not even be made
  virtual bool isLoaded() const = 0;                                 // one loaded advert waits to be shown
  virtual bool show() = 0;                                           // false: nothing loaded to show
  virtual void setHandlers(FullScreenAdHandlers h) = 0;              // replaces the earlier handlers
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual bool load(const std::string& unitId, const AdRequest& request) = 0;  // false: not even asked
  virtual bool isLoaded() const = 0;                                            // ready to play
  virtual bool show() = 0;                                                      // false: nothing loaded
  virtual void setHandlers(FullScreenAdHandlers h) = 0;                         // replaces the earlier ones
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
  virtual void setAdUnitId(const std::string& id) = 0;       // the unit the next load asks for
  virtual bool load(const AdRequest& request) = 0;           // false: the request could not be made
  virtual void setAlignment(HAlign h, VAlign v) = 0;         // where on the screen it sits
  virtual bool show() = 0;                                   // false: nothing there to show
  virtual bool hide() = 0;                                   // false: nothing there to hide
  virtual void destroy() = 0;                                // gone; show and hide then return false
  virtual int widthPixels() const = 0;                       // size on the screen, device pixels
  virtual int heightPixels() const = 0;
  virtual void setHandlers(BannerHandlers h) = 0;            // replaces the earlier handlers
};

class AdvertsExtension {
 public:
  virtual ~AdvertsExtension() = default;
  virtual bool isSupported() const = 0;                                           // works on this device
  virtual void initialiseAdMob(const std::string& appId) = 0;                    // once, after consent
  virtual bool supportsInterstitials() const = 0;
  virtual std::shared_ptr<Interstitial> createInterstitial() = 0;                 // nullptr: none here
  virtual bool supportsRewardedVideos() const = 0;
  virtual std::shared_ptr<RewardedVideo> createRewardedVideo() = 0;               // nullptr: none here
  virtual std::shared_ptr<BannerView> createSmartBanner(const std::string& unitId) = 0;  // full width; nullptr: none
};

// No ad service: nothing is supported and nothing is ever created.
class NoAdverts : public AdvertsExtension {
 public:
  bool isSupported() const override { return false; }
  void initialiseAdMob(const std::string&) override {}
  bool supportsInterstitials() const override { return false; }
  std::shared_ptr<Interstitial> createInterstitial() override { return nullptr; }
  bool supportsRewardedVideos() const override { return false; }
  std::shared_ptr<RewardedVideo> createRewardedVideo() override { return nullptr; }
  std::shared_ptr<BannerView> createSmartBanner(const std::string&) override { return nullptr; }
};

}  // namespace frybloom::ports
