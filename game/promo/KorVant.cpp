#include "game/promo/KorVant.h"

#include "runtime/base/Log.h"
#include "runtime/display/Node.h"

namespace frybloom {

fry::EventDispatcher KorVant::DISPACHER;
bool KorVant::moreGamesEnable = false;
std::string KorVant::testEventText;
bool KorVant::started_ = false;
std::string KorVant::key_;
int KorVant::bannerVersion_ = 2;
int KorVant::bannerAlign_ = 0;
int KorVant::startCount_ = 0;
std::vector<KorVant::Placement> KorVant::placements_;

void KorVant::init(const std::string& key, int bannerVersion, int bannerAlign) {
  key_ = key;
  bannerVersion_ = bannerVersion;
  bannerAlign_ = bannerAlign;
}

void KorVant::initByEvent(fry::Event*) {
  if (!started_) initWithData(key_, bannerVersion_, bannerAlign_);
}

void KorVant::initWithData(const std::string& key, int bannerVersion, int bannerAlign) {
  bannerVersion_ = bannerVersion;
  bannerAlign_ = bannerAlign;
  key_ = key;
  if (started_) return;
  started_ = true;
  ++startCount_;
}

void KorVant::showMoreGamesApp(fry::Node&) {
  // No list has been received yet, so the screen does not open.
  if (!moreGamesEnable) return;
}

void KorVant::show(const std::string& type, double x, double y, double width, double height, fry::Node&,
                   double contX, double contY, double contWidth, double contHeight, double thumbSize) {
  placements_.push_back({type, x, y, width, height, contX, contY, contWidth, contHeight, thumbSize});
}

bool KorVant::hide() { return false; }

void KorVant::resetForTests() {
  started_ = false;
  key_.clear();
  bannerVersion_ = 2;
  bannerAlign_ = 0;
  startCount_ = 0;
  placements_.clear();
  moreGamesEnable = false;
  testEventText.clear();
}

}  // namespace frybloom
