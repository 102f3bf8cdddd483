#pragma once
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace fry {
class Node;
}

namespace frybloom {

// The client of the publisher's promotion server: a static facade, one game key for the whole app.
// Built here as far as start-up needs: init registers the key, initByEvent marks the client started
// once; the auth and campaign requests, the more-games screen and the banner come with the
// cross-promotion issue.
class KorVant {
 public:
  static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
  static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
  static constexpr const char* BANNER_CLICKED = "bannerClicked";
  static constexpr const char* EXTERNAL_LOG = "externalLog";

  // Kept for the whole process.
  static fry::EventDispatcher DISPACHER;
  static bool moreGamesEnable;
  static std::string testEventText;

  // Stores the init data; nothing else.
  static void init(const std::string& key, int bannerVersion = 2, int bannerAlign = 0);
  // Starts the client with the stored init data unless it has started; calling it every frame is harmless.
  static void initByEvent(fry::Event* event = nullptr);
  static void initWithData(const std::string& key, int bannerVersion = 2, int bannerAlign = 0);
  static void showMoreGamesApp(fry::Node& root);
  static void show(const std::string& type, double x, double y, double width, double height, fry::Node& container,
                   double contX, double contY, double contWidth, double contHeight, double thumbSize = 0);
  static bool hide();

  // What the client was given, for the services that read it and for tests.
  static bool started() { return started_; }
  static const std::string& gameKey() { return key_; }
  static int startCount() { return startCount_; }
  struct Placement {
    std::string type;
    double x = 0, y = 0, width = 0, height = 0, contX = 0, contY = 0, contWidth = 0, contHeight = 0, thumbSize = 0;
  };
  static const std::vector<Placement>& placements() { return placements_; }
  static void resetForTests();

 private:
  static bool started_;
  static std::string key_;
  static int bannerVersion_, bannerAlign_;
  static int startCount_;
  static std::vector<Placement> placements_;
};

}  // namespace frybloom
