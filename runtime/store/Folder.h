#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/store/Status.h"

namespace fry::store {

enum class FileState { Ok, Missing, Unreadable, Refused };

struct FileRead {
  FileState state = FileState::Missing;
  std::string bytes;
  bool ok() const { return state == FileState::Ok; }
};

// Files under one root folder. Callers name files by relative paths ("vadu/agree.ptx"); a
// path that could leave the root ("..", absolute, backslash, a link pointing out) is refused
// (FileState::Refused, or a failed Status naming the path). Writes go to a temporary file
// that is renamed over the target, so a killed process leaves the old or the new content.
class Folder {
 public:
  Folder() = default;
  explicit Folder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  // The sub-folder at a safe relative path; nullopt when the path is refused.
  std::optional<Folder> sub(std::string_view relative) const;
  // Absolute path of a safe relative path; nullopt when refused.
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;

  FileRead read(std::string_view relative, std::size_t maxBytes = 64u << 20) const;
  Status write(std::string_view relative, std::string_view bytes) const;
  // Creates (or empties) a file; the probe "can this folder be written?".
  Status createEmpty(std::string_view relative) const { return write(relative, {}); }
  bool exists(std::string_view relative) const;
  Status remove(std::string_view relative) const;

 private:
  Status prepareParent(const std::filesystem::path& target) const;
  std::filesystem::path root_;
};

}  // namespace fry::store
