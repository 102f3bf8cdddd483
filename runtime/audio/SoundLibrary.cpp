/*
 * Reads wave files, converts them to the mixer's format and keeps them in a map by name, from
 * which lookups hand out shared pointers to constant sounds.
 */
#include "runtime/audio/SoundLibrary.h"

#include <algorithm>

#include "runtime/audio/Wav.h"

namespace fry::audio {

std::vector<std::string> SoundLibrary::loadFolder(const std::filesystem::path& folder) {
  std::vector<std::string> problems;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // The comparison is case-sensitive, so "oil.WAV" is passed over without a problem entry.
    if (entry.is_regular_file(ec) && entry.path().extension() == ".wav") files.push_back(entry.path());
  }
  if (ec) {
    problems.push_back("cannot list " + folder.string() + ": " + ec.message());
    return problems;
  }
  // Directory order is unspecified; sorting makes the list of problems repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    auto read = readWav(file);
    if (!read.ok) {
      problems.push_back(file.filename().string() + ": " + read.error);
      continue;
    }
    auto sound = Sound::fromPcm16(read.pcm.samples, read.pcm.channels, read.pcm.sampleRate);
    // The name is the file name without its extension: "oil.wav" is found as "oil".
    if (!add(file.stem().string(), std::move(sound))) problems.push_back(file.filename().string() + ": name already loaded");
  }
  return problems;
}

bool SoundLibrary::add(std::string name, Sound sound) {
  // Replacing an entry could free a sound that a mixer voice still points at.
  if (contains(name)) return false;
  sounds_.emplace(std::move(name), std::make_shared<const Sound>(std::move(sound)));
  return true;
}

std::shared_ptr<const Sound> SoundLibrary::find(std::string_view name) const {
  auto it = sounds_.find(name);
  // An unknown name gives a null pointer, which callers have to check.
  return it == sounds_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, sound] : sounds_) out.push_back(name);
  return out;
}

std::map<std::string, double, std::less<>> SoundLibrary::lengthsMs() const {
  std::map<std::string, double, std::less<>> out;
  for (const auto& [name, sound] : sounds_) out.emplace(name, sound->lengthMs());
  return out;
}

}  // namespace fry::audio
