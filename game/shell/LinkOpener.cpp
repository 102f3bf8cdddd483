/*
 * Passes web addresses to the installed launcher, after a parents' check unless the gate is off.
 * open() decides the path: launch at once, refuse, or hand the address to ParentsGate and finish
 * in its callback. Launcher and gate are shared by the whole process.
 */
#include "game/shell/LinkOpener.h"

#include "game/promo/ParentsGate.h"
#include "runtime/base/Log.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

struct Installed {
  LinkOpener::Launch launch;
  LinkOpener::Gate gate = LinkOpener::Gate::Sum;
};

Installed& installed() {
  static Installed i;
  return i;
}

bool launch(const std::string& url) {
  auto& l = installed().launch;
  // With no launcher installed, as after uninstall(), nothing opens and the result is false.
  if (l && l(url)) return true;
  fry::debugLog("[Links] not opened: " + url);
  return false;
}

}  // namespace

void LinkOpener::install(Launch launch, Gate gate) {
  installed() = {std::move(launch), gate};
  fry::TextField::setLinkOpener([](const std::string& url) { open(url); });
}

void LinkOpener::uninstall() {
  installed() = {};
  fry::TextField::setLinkOpener(nullptr);
}

LinkOpener::Gate LinkOpener::gate() { return installed().gate; }

fry::EventDispatcher& LinkOpener::events() {
  static fry::EventDispatcher d;
  return d;
}

LinkOpener::Gate LinkOpener::gateFrom(const std::string& setting) {
  if (setting == "0") return Gate::Off;
  if (setting == "hold") return Gate::Hold;
  // An unknown or misspelt setting keeps the check on.
  return Gate::Sum;
}

bool LinkOpener::open(const std::string& url, Done done) {
  auto tell = [&done](bool opened) {
    if (done) done(opened);
    return opened;
  };
  if (url.empty()) return tell(false);
  Gate g = installed().gate;
  // Here the return value and `done` agree. Behind the gate they can differ: open() returns true
  // at once, while `done` hears false after a wrong answer.
  if (g == Gate::Off) return tell(launch(url));
  // Without a stage no grown-up can be asked, so nothing leaves the game.
  if (!fry::Runtime::hasCurrent()) {
    fry::debugLog("[Links] no stage for the parents' check: not opened: " + url);
    return tell(false);
  }
  auto& rt = fry::Runtime::current();
  fry::debugLog("[Links] asking a parent before " + url);
  ParentsGate::ask(rt.stage(), g == Gate::Hold ? ParentsGate::Kind::Hold : ParentsGate::Kind::Sum,
                   [url, done = std::move(done)](bool right) {
                     bool opened = right && launch(url);
                     // REFUSED goes out before `done`, so the root has undone its preparations by
                     // the time the caller is told.
                     if (!right) events().dispatch(REFUSED);
                     if (done) done(opened);
                   },
                   static_cast<unsigned>(rt.frameCount() * 2654435761u));
  return true;
}

}  // namespace frybloom
