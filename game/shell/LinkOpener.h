#pragma once
#include <functional>
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace frybloom {

// The one way out of the game to a store or web page: the promotion's rows and icons, the privacy
// policy's links and the rating prompt's store page all come here. With the gate on, a grown-up answers
// the parents' check first and only then does the page open; a wrong answer or a close opens nothing.
class LinkOpener {
 public:
  enum class Gate { Off, Sum, Hold };
  // Dispatched on events() when a grown-up's check ended with nothing opened: whoever made ready to
  // leave (the music off, the next trip away expected) stays in the game after all.
  static constexpr const char* REFUSED = "linkRefused";
  static fry::EventDispatcher& events();
  // Starts the browser, or in a headless run writes the address down; false when it could not.
  using Launch = std::function<bool(const std::string& url)>;

  // The app's launcher and gate; the text fields' links come here from now on.
  static void install(Launch launch, Gate gate);
  static void uninstall();
  static Gate gate();
  // The LINK_GATE setting: "0" off, "hold" a button held for 3 seconds, anything else the sum.
  static Gate gateFrom(const std::string& setting);

  // Told once whether the page opened in the end (false: refused by the check, or it could not start).
  using Done = std::function<void(bool opened)>;
  // True when the page opened, or waits for the grown-up's answer on the stage.
  static bool open(const std::string& url, Done done = {});
};

}  // namespace frybloom
