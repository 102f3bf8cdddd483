#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fry::audio {

// 16-bit PCM WAV: the one file format our sounds use.
struct Pcm16 {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

struct WavReadResult {
  bool ok = false;
  std::string error;  // what was wrong, when not ok
  Pcm16 pcm;
};

WavReadResult parseWav(std::span<const std::uint8_t> bytes);
WavReadResult readWav(const std::filesystem::path& file);

std::vector<std::uint8_t> encodeWav(const Pcm16& pcm);
// Writes through a temporary file, so a reader never sees half a sound.
bool writeWav(const std::filesystem::path& file, const Pcm16& pcm, std::string* error = nullptr);

}  // namespace fry::audio
