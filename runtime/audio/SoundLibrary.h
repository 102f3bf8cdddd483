#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/Sound.h"

namespace fry::audio {

// Sounds by name. Filled on the UI thread before or while playing; a sound, once added, is never
// changed or freed while the library lives, so playbacks can keep pointing at it.
class SoundLibrary {
 public:
  // Adds every "<name>.wav" in the folder (not below it); a file that cannot be read is skipped
  // and described in the returned list.
  std::vector<std::string> loadFolder(const std::filesystem::path& folder);
  // Replaces nothing: a second sound under a name already taken is refused (returns false).
  bool add(std::string name, Sound sound);

  std::shared_ptr<const Sound> find(std::string_view name) const;
  bool contains(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }
  std::vector<std::string> names() const;
  std::map<std::string, double, std::less<>> lengthsMs() const;

 private:
  std::map<std::string, std::shared_ptr<const Sound>, std::less<>> sounds_;
};

}  // namespace fry::audio
