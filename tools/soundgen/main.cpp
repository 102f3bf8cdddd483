// frybloom-soundgen OUTDIR: synthesizes the game's sounds and writes them as WAV files.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/audio/Wav.h"
#include "tools/soundgen/Sounds.h"

// Creates the output directory, then takes each recipe through synthesis, conversion to 16-bit
// PCM, writing as NAME.wav and one printed line of figures. A recipe whose file can't be written
// is counted and skipped, so the others still get made. The exit status is 0 when all were
// written, 1 on a directory or write failure and 2 for a wrong argument count.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "frybloom-soundgen");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "frybloom-soundgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  int failures = 0;
  for (const auto& recipe : fry::soundgen::soundRecipes()) {
    const auto begun = std::chrono::steady_clock::now();
    const fry::soundgen::Track track = recipe.make();
    // Taken before the PCM conversion and the write, so the printed milliseconds cover synthesis
    // only.
    const double synthMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    fry::audio::Pcm16 pcm{2, fry::soundgen::kRate, track.toPcm16()};
    const auto file = out / (recipe.name + ".wav");
    std::string error;
    if (!fry::audio::writeWav(file, pcm, &error)) {
      std::fprintf(stderr, "frybloom-soundgen: %s\n", error.c_str());
      ++failures;
      continue;
    }
    std::printf("%-10s %6.3f s %s peak %.2f %9ju bytes %5.0f ms\n", recipe.name.c_str(),
                static_cast<double>(track.frames()) / fry::soundgen::kRate, track.loops() ? "loop" : "once",
                track.peak(), static_cast<std::uintmax_t>(std::filesystem::file_size(file)), synthMs);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  std::printf("frybloom-soundgen: wrote %s in %.0f ms\n", out.c_str(), ms);
  // Folded to 1 because a raw count could wrap in the exit status: on POSIX, 256 failures would
  // read as 0.
  return failures ? 1 : 0;
}
