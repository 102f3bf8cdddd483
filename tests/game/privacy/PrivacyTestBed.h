#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/base/Log.h"
#include "runtime/store/Stores.h"
#include "tests/game/privacy/FakeHttp.h"

namespace frybloom::testing {

// A folder of its own for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fry-privacy-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Collects debug-log lines while alive.
class LogLines {
 public:
  LogLines() : _previous(fry::setLogSink([this](std::string_view l) { lines.emplace_back(l); })) {}
  ~LogLines() { fry::setLogSink(std::move(_previous)); }
  bool has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  bool hasPart(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  fry::LogSink _previous;
};

// A headless stage with a root, a private folder, the consent store and the fake web, and the
// consent controller on them. Each test gets a fresh controller; restart() starts the app
// again on the same device (same folder and store).
class PrivacyTestBed {
 public:
  static constexpr const char* BASE = "https://consent.test/";

  PrivacyTestBed() : stores(std::make_unique<fry::store::Stores>(folder.path)) {
    root = fry::make<fry::Sprite>();
    root->setName("root");
    driver.stage().addChild(root);
  }
  ~PrivacyTestBed() { PrivacyPolicy::resetForTests(); }

  PrivacyServices services() {
    PrivacyServices s;
    s.httpGet = http.getter();
    s.consentStore = [this]() -> fry::store::KeyValueStore& { return stores->open("pubEU"); };
    s.privateFolder = fry::store::Folder(folder.path);
    s.applicationId = "com.frybloom.test";
    s.runtimeVersion = "LNX 32,0,0";
    s.screenSize = [this] { return screen; };
    s.currentYear = [this] { return year; };
    s.consentBase = BASE;
    return s;
  }

  // The controller as BootUp sets it up; `init` false stops before init().
  PrivacyPolicy& start(bool init = true) {
    PrivacyPolicy::configure(services());
    PrivacyPolicy& p = PrivacyPolicy::INS();
    p.severStringLoaded = [this] { ++scriptLoaded; };
    p.allFormsClosedFun = [this] { ++formsClosed; };
    p.popupSize = popupSize;
    if (init) {
      p.init(root.get(), 1280, 768);
      p.show_EUbar = false;
    }
    return p;
  }
  // The app starts again on the same device.
  PrivacyPolicy& restart(bool init = true) {
    PrivacyPolicy::resetForTests();
    stores = std::make_unique<fry::store::Stores>(folder.path);
    scriptLoaded = formsClosed = 0;
    return start(init);
  }

  PrivacyPolicy& policy() { return PrivacyPolicy::INS(); }
  CtrlEU& ctrl() { return *PrivacyPolicy::INS().ctrl(); }
  fry::store::KeyValueStore& store() { return stores->open("pubEU"); }

  fry::HeadlessDriver driver;
  TempFolder folder;
  std::unique_ptr<fry::store::Stores> stores;
  FakeHttp http;
  std::shared_ptr<fry::Sprite> root;
  std::pair<double, double> screen{1280, 768};
  int year = 2030;
  double popupSize = 1.19;
  int scriptLoaded = 0;
  int formsClosed = 0;
};

}  // namespace frybloom::testing
