#pragma once
// One way in for every asset and content file the game reads: a regular file (a pipe or a
// folder under the name is refused, never waited on), no larger than its kind allows, with an
// error that names the file. Header-only, so the libraries without the core can use it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

namespace fry {

enum class FileKind { LanguageFile, SymbolLibrary, Picture, Sound, Text };

// Far above what the game ships (a language file is under 10 kB, a library file under 40 kB,
// a picture under 30 kB, the longest sound under 6 MB) and far below what would hurt.
constexpr std::size_t maxBytesOf(FileKind kind) {
  switch (kind) {
    case FileKind::LanguageFile: return 1u << 20;
    case FileKind::SymbolLibrary: return 16u << 20;
    case FileKind::Picture: return 8u << 20;
    case FileKind::Sound: return 64u << 20;
    case FileKind::Text: return 8u << 20;
  }
  return 1u << 20;
}

constexpr const char* nameOf(FileKind kind) {
  switch (kind) {
    case FileKind::LanguageFile: return "language file";
    case FileKind::SymbolLibrary: return "symbol library";
    case FileKind::Picture: return "picture";
    case FileKind::Sound: return "sound";
    case FileKind::Text: return "text file";
  }
  return "file";
}

struct GuardedRead {
  bool ok = false;
  bool missing = false;  // nothing under the name (the caller may fall back quietly)
  std::string bytes;
  std::string error;     // "<kind> <path> ...": why it was not read
};

inline GuardedRead readGuardedFile(const std::filesystem::path& path, FileKind kind) {
  GuardedRead r;
  const std::string what = std::string(nameOf(kind)) + " " + path.string();
  // O_NONBLOCK: opening a pipe must not wait for a writer; regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    r.missing = errno == ENOENT || errno == ENOTDIR;
    r.error = what + (r.missing ? " is missing" : std::string(" cannot be opened: ") + std::strerror(errno));
    return r;
  }
  struct stat st {};
  const std::size_t limit = maxBytesOf(kind);
  if (::fstat(fd, &st) != 0) {
    r.error = what + " cannot be read: " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.error = what + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file") + ", not read";
  } else if (static_cast<std::size_t>(st.st_size) > limit) {
    r.error = what + " is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(limit) +
              " a " + nameOf(kind) + " may have";
  } else {
    r.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < r.bytes.size()) {
      ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == r.bytes.size()) {
      r.ok = true;
    } else {
      r.bytes.clear();
      r.error = what + " changed or failed while it was read";
    }
  }
  ::close(fd);
  return r;
}

}  // namespace fry
