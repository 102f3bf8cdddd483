#pragma once
#include <memory>
#include <string>

#include "game/privacy/CtrlEU.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextItems.h"
#include "tests/game/privacy/PrivacyTestBed.h"

namespace frybloom::testing {

// The game's artwork and text fields in the symbol library, loaded once per test binary.
inline void loadGameAssets() {
  static const bool loaded = [] {
    fry::installTextFields();
    fry::loadAssets(FRY_SOURCE_ASSETS);
    return true;
  }();
  (void)loaded;
}

// An interpreter at the centre of a headless stage with the real artwork, for playing popups
// with the test finger.
class ElementTestBed {
 public:
  ElementTestBed() : stores(folder.path) {
    loadGameAssets();
    CtrlEU::Hooks hooks;
    hooks.formsClosed = [this] { ++formsClosed; };
    hooks.openPrivacy = [this] { ++privacyOpened; };
    hooks.popupSize = [this] { return popupSize; };
    hooks.screenSize = [] { return std::pair<double, double>{1280, 768}; };
    hooks.store = [this]() -> fry::store::KeyValueStore& { return stores.open("pubEU"); };
    hooks.currentYear = [this] { return year; };
    ctrl = CtrlEU::create(std::move(hooks));
    ctrl->setPosition(640, 384);
    driver.stage().addChild(ctrl);
  }

  // Shows a popup made of the given element blocks.
  void show(const std::string& elements) { ctrl->parse("popup_group:{ p1:{ " + elements + " } }"); }

  template <class T>
  T* el(const std::string& handle) {
    return dynamic_cast<T*>(ctrl->element(handle));
  }
  // Taps the centre of a node.
  void tap(const fry::Node* n) { driver.tap(fry::HeadlessDriver::centerOf(*n)); }
  static std::string text(const fry::Node* parent, const std::string& name) {
    auto* tf = parent ? parent->child<fry::TextField>(name) : nullptr;
    return tf ? tf->text() : "<no text field " + name + ">";
  }

  fry::HeadlessDriver driver;
  TempFolder folder;
  fry::store::Stores stores;
  std::shared_ptr<CtrlEU> ctrl;
  int year = 2030;
  double popupSize = 1.0;
  int formsClosed = 0;
  int privacyOpened = 0;
};

}  // namespace frybloom::testing
