#pragma once
#include <memory>
#include <string>

#include "runtime/base/Handle.h"
#include "platform/extensions/PortNames.h"
#include "platform/extensions/SimulatedAdverts.h"

namespace fry {
class Sprite;
}

namespace fry::ext {

// A smart banner of the simulated service: the screen's full width, the height a phone's banner has for
// this screen, drawn at the top or the bottom of the stage above everything else, with the tags of the
// request it answers in small text.
class SimulatedBanner : public BannerView, public std::enable_shared_from_this<SimulatedBanner> {
 public:
  static constexpr const char* NAME = "simulatedBanner";
  explicit SimulatedBanner(SimulatedAdSettings s) : s_(s) {}
  ~SimulatedBanner() override;
  void setAdUnitId(const std::string& id) override { unit_ = id; }
  bool load(const AdRequest& request) override;
  void setAlignment(HAlign h, VAlign v) override;
  bool show() override;
  bool hide() override;
  void destroy() override;
  int widthPixels() const override;
  int heightPixels() const override;
  void setHandlers(BannerHandlers h) override { h_ = std::move(h); }
  // The banner's picture while it is shown (nullptr otherwise).
  Sprite* view() const { return view_.get(); }

 private:
  void finishLoad(SimOutcome o, const std::string& tags);
  void draw();
  void place();
  SimulatedAdSettings s_;
  std::string unit_, tags_;
  VAlign v_ = VAlign::Bottom;
  bool loaded_ = false, visible_ = false, loading_ = false;
  std::shared_ptr<Sprite> view_;
  Handle onTop_;
  BannerHandlers h_;
};

}  // namespace fry::ext
