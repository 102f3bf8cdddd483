// Renders one symbol of the library at one frame to a PNG, for looking at art.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "game/GameSymbols.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/render/Renderer.h"

namespace {

// Returns 2 so that callers can write "return usage()". The help option discards that value with
// the comma operator and exits with 0.
int usage() {
  std::fprintf(stderr,
               "usage: frybloom-view SYMBOL [--frame N|LABEL] [--stage] [--at X,Y] [--steps N] [--assets DIR]\n"
               "                     [--list] -o FILE.png\n"
               "  --stage   draw on the 1280x768 stage with the symbol's origin at --at (default 0,0)\n"
               "            (otherwise the picture is cropped to the symbol's bounds)\n"
               "  --steps   frames to play after the jump before the picture is taken (default 0)\n");
  return 2;
}

}  // namespace

// Parses the options, loads the assets and registers the game symbols, then creates the clip, puts
// it on the driver's stage and moves it to the wanted frame. From there the picture is either a
// snapshot of the whole stage or a crop drawn by a separate renderer sized to the clip.
int main(int argc, char** argv) {
  std::string symbol, out, frame, assets = fry::assetsRoot();
  bool onStage = false, list = false;
  double atX = 0, atY = 0;
  int steps = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it: with --steps at
    // index 3, it returns argv[4] and the loop resumes at 5.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "frybloom-view: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "-o") out = next();
    else if (a == "--frame") frame = next();
    else if (a == "--stage") onStage = true;
    else if (a == "--list") list = true;
    else if (a == "--steps") steps = std::atoi(next().c_str());
    else if (a == "--assets") assets = next();
    else if (a == "--at") {
      std::string v = next();
      if (std::sscanf(v.c_str(), "%lf,%lf", &atX, &atY) != 2) return usage();
      onStage = true;
    } else if (a == "-h" || a == "--help") return usage(), 0;
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "frybloom-view: unknown option %s\n", a.c_str());
      return usage();
    } else symbol = a;
  }
  try {
    fry::HeadlessDriver driver;
    fry::loadAssets(assets);
    frybloom::registerGameSymbols();
    // Comes after loading, since the names are read from the library, but before the check below,
    // so --list needs neither a symbol nor -o.
    if (list) {
      for (const auto& n : fry::Library::instance().names()) std::printf("%s\n", n.c_str());
      return 0;
    }
    if (symbol.empty() || out.empty()) return usage();
    auto clip = fry::Library::instance().create(symbol);
    driver.stage().addChild(clip);
    if (!frame.empty()) {
      // Only a string made wholly of digits is a frame number: "12" is one, while "12a" and "-1"
      // are looked up as labels.
      bool numeric = frame.find_first_not_of("0123456789") == std::string::npos;
      if (numeric) clip->gotoAndStop(std::atoi(frame.c_str()));
      else clip->gotoAndStop(frame);
    } else {
      clip->stop();
    }
    if (steps > 0) {
      // The clip was stopped on its frame above, so it has to be set playing before the driver
      // steps.
      clip->play();
      driver.step(steps);
    }
    if (onStage) {
      clip->setPosition(atX, atY);
      driver.stage().setBackgroundColor(0xFFFFFF);
      return driver.snapshot(out) ? 0 : 1;
    }
    // Leaves a margin of 4 around the art and rounds outward, as the surface below takes
    // whole-number sizes.
    fry::Rect b = clip->getBounds(nullptr).inflated(4).roundedOut();
    if (b.empty()) {
      std::fprintf(stderr, "frybloom-view: %s draws nothing at that frame\n", symbol.c_str());
      return 1;
    }
    // Crop: draw on a surface of the symbol's size.
    fry::Renderer r(static_cast<int>(b.w), static_cast<int>(b.h));
    auto holder = fry::make<fry::Sprite>();
    fry::Stage& stage = driver.stage();
    stage.removeChild(clip.get());
    holder->addChild(clip);
    // Shifts the crop's top left corner to 0,0: with b.x at -54 the holder sits at 54. Moving the
    // holder leaves the clip's own position alone.
    holder->setPosition(-b.x, -b.y);
    stage.addChild(holder);
    stage.setBackgroundColor(0xFFFFFF);
    stage.requestFullRedraw();
    r.render(stage);
    return r.writePng(out) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frybloom-view: %s\n", e.what());
    return 1;
  }
}
