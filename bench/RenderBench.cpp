// Frame costs of the render pass on a kitchen-sized scene, each as a ratio to one copy of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/display/Picture.h"
#include "runtime/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The static local runs its lambda on the first call, so later calls return the same mean of 400
// copies. One frame is 1280 x 768 pixels of 4 bytes, 3,932,160 bytes.
double frameCopyMs() {
  static double ms = [] {
    std::vector<unsigned char> a(1280 * 768 * 4, 7), b(a.size());
    const int n = 400;
    auto t = Clock::now();
    for (int i = 0; i < n; ++i) {
      std::memcpy(b.data(), a.data(), a.size());
      // Nothing reads b, so without this pair the compiler could drop the copy and the ratios
      // would divide by almost nothing.
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count() / n;
  }();
  return ms;
}

struct Scene {
  fry::HeadlessDriver driver;
  std::vector<std::shared_ptr<fry::Picture>> pictures;

  // The store's root is set before the first load, because the art paths are relative. The
  // background stays out of pictures, so no change function moves it.
  Scene() {
    fry::PictureStore::instance().setRoot(std::string(FRY_SOURCE_ASSETS) + "/art");
    auto background = fry::Picture::load("common/kitchen.svg");
    background->setPosition(640, 384);
    driver.stage().addChild(background);
    const char* art[] = {"flags/fr.svg", "flags/de.svg", "flags/ja.svg", "flags/br.svg", "common/arrow.svg",
                         "common/next-button.svg", "common/sparkle.svg", "common/plant.svg",
                         "choice/marker.svg", "common/bowl-front.svg"};
    for (int i = 0; i < 52; ++i) {
      auto p = fry::Picture::load(art[i % 10]);
      // Thirteen columns by four rows: picture 51 is in column 12, row 3, at x = 80 + 12 * 92 =
      // 1184 and y = 90 + 3 * 160 = 570.
      p->setPosition(80 + (i % 13) * 92, 90 + (i / 13) * 160);
      driver.stage().addChild(p);
      pictures.push_back(p);
    }
    // Draws the scene once up front, so the first timed frame measures a change and not the first
    // paint.
    driver.render();
  }
  fry::Renderer& renderer() { return driver.runtime().renderer(); }
};

template <class Change>
void runFrames(benchmark::State& state, const char* counter, Change change) {
  Scene scene;
  double total = 0;
  long frame = 0;
  for (auto _ : state) {
    // The change runs before the clock starts, so frame_ms covers render() alone; the library's
    // own time column includes both. Frames count from 1.
    change(scene, ++frame);
    auto t = Clock::now();
    scene.driver.render();
    total += std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  }
  double perFrame = total / double(state.iterations());
  // The copy is first measured after the loop, which keeps its 400 runs out of the benchmark's
  // time. A 2 ms frame against a 0.5 ms copy gives 4.
  state.counters[counter] = perFrame / frameCopyMs();
  state.counters["frame_ms"] = perFrame;
  state.counters["painted_px"] = scene.renderer().paintedArea();
}

void BM_FrameCopy(benchmark::State& state) {
  std::vector<unsigned char> a(1280 * 768 * 4, 7), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.counters["copy_ms"] = frameCopyMs();
}

// At most five pictures change: one follows the pointer, one turns, three move or fade.
void BM_TypicalFrame(benchmark::State& state) {
  runFrames(state, "typical_vs_copy", [](Scene& s, long f) {
    auto& p = s.pictures;
    p[0]->setPosition(300 + (f * 7) % 600, 300 + (f * 3) % 200);
    p[1]->setRotation(double(f * 5 % 360));
    // Odd frames add and even frames subtract, so the picture swings between two places (264 and
    // 265.5) and never drifts off the stage.
    p[2]->setX(p[2]->x() + ((f & 1) ? 1.5 : -1.5));
    p[3]->setY(p[3]->y() + ((f & 1) ? 2 : -2));
    p[4]->setAlpha(0.5 + 0.5 * ((f % 20) / 20.0));
  });
}

// Every picture moves, a third of them turn, one glows.
void BM_FullChangeFrame(benchmark::State& state) {
  // Local to this call, as the scene is: each run builds new pictures and sets the glow again, on
  // its first frame only.
  bool glowSet = false;
  runFrames(state, "full_vs_copy", [&](Scene& s, long f) {
    if (!glowSet) {
      s.pictures[7]->setFilters({fry::Filter::makeGlow({0xFFD66B, 1, 10, 10, 2})});
      glowSet = true;
    }
    for (std::size_t i = 0; i < s.pictures.size(); ++i) {
      auto& p = s.pictures[i];
      p->setX(p->x() + ((f & 1) ? 1 : -1));
      // Indices 0, 3, ... 51 make 18 turning pictures, and adding i gives them different angles.
      if (i % 3 == 0) p->setRotation(double((f * 3 + long(i)) % 360));
    }
  });
}

void BM_UnchangedFrame(benchmark::State& state) {
  runFrames(state, "unchanged_vs_copy", [](Scene&, long) {});
}

}  // namespace

BENCHMARK(BM_FrameCopy);
BENCHMARK(BM_TypicalFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullChangeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);
