#pragma once
#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace fry {
class TextField;
}

namespace frybloom {

// The privacy bar along the bottom of the screen (the editor clip McPrivacyBottomBar): a short
// notice ending in the "Learn More" link, and an OK button.
class PrivacyBottomBar : public fry::Clip {
 public:
  static constexpr std::uint32_t LINK_COLOR = 0xFF9715;
  static constexpr const char* LINK_EVENT = "hndShowPrivacy";

  static std::shared_ptr<PrivacyBottomBar> create();

  void show(fry::Node* container, double barHeight = 150, const std::string& message = "",
            const std::string& learnMore = "", const std::string& learnMoreLink = "",
            const std::string& okText = "Okay");
  double barHeight() const { return _height; }
  void setBarHeight(double h);
  const std::string& message() const { return _message; }
  const std::string& learnMore() const { return _learnMore; }
  const std::string& learnMoreLink() const { return _link; }
  fry::TextField* field() const;
  fry::TextField* okField() const;

  // What a press on the learn-more words and on OK do (the controller sets them).
  std::function<void()> onLearnMore;
  std::function<void()> onOk;

 private:
  void setUp();
  void pressed(fry::Event& e);
  double _height = 200;
  double _stageHeight = 0;
  std::string _message = "Privacy Policy and Terms of Service. Click on Learn More to know your options.";
  std::string _learnMore = "Learn More";
  std::string _link;
};

}  // namespace frybloom
