/*
 * Gives a test its own folder, made by mkdtemp and deleted with the object.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fry::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fry-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs a writable buffer. On failure path_
    // stays empty, and the destructor then deletes nothing.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fry::test
