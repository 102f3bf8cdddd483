/*
 * Gives a test its own uniquely named directory for as long as one object lives.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace frybloom::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the X characters in place, so the pattern must be a modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "fry-loc-XXXXXX").string();
    _path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // Selects the overload that reports errors here instead of throwing from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace frybloom::testing
