/*
 * Reads, writes, tests and removes files below one root folder. Each operation first turns the
 * caller's relative path into a full one through resolve, which checks the text of the path and
 * then where its links really lead; a refused path never reaches the file calls. Writing also
 * creates the parent folders, checks the path again, fills a temporary file and renames it over
 * the target. Failures come back as a FileState or a Status, and a Folder without a root refuses
 * every path.
 */
#include "runtime/store/Folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/store/SafeNames.h"

namespace fry::store {
namespace {

namespace fs = std::filesystem;

// Reads errno, so call it before anything else that may change it.
std::string errnoText(const std::string& what, const fs::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 go out, p moves on by 4 and the loop offers
// the remaining 6. A signal that interrupts the call just repeats it.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A symbolic link inside the root could still point outside it: compare real paths.
bool staysInside(const fs::path& root, const fs::path& p) {
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists and keeps the rest as text, so a
  // file that is yet to be created can be checked too.
  fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path realP = fs::weakly_canonical(p, ec);
  if (ec) return false;
  auto q = realP.begin();
  // Compared part by part, not as strings: "/a/bc" begins with the text "/a/b" but is not inside
  // that folder.
  for (const auto& part : realRoot) {
    if (part.empty()) continue;  // a trailing '/' of the root
    if (q == realP.end() || part != *q) return false;
    ++q;
  }
  return true;
}

}  // namespace

std::optional<fs::path> Folder::resolve(std::string_view relative) const {
  if (root_.empty() || !isSafeRelativePath(relative)) return std::nullopt;
  fs::path p = root_ / fs::path(std::string(relative));
  if (!staysInside(root_, p)) return std::nullopt;
  return p;
}

std::optional<Folder> Folder::sub(std::string_view relative) const {
  auto p = resolve(relative);
  if (!p) return std::nullopt;
  return Folder(*p);
}

FileRead Folder::read(std::string_view relative, std::size_t maxBytes) const {
  FileRead result;
  auto p = resolve(relative);
  if (!p) {
    result.state = FileState::Refused;
    return result;
  }
  // O_NONBLOCK: a pipe placed under the name must not hang the reader; files ignore it.
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is a plain file, so the wanted file cannot exist
    // either.
    result.state = (errno == ENOENT || errno == ENOTDIR) ? FileState::Missing : FileState::Unreadable;
    return result;
  }
  struct stat st {};
  // Checks the opened descriptor rather than the path, so the type and size belong to the very
  // file that is read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    result.state = FileState::Unreadable;
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < result.bytes.size()) {
    ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // The file shrank or a read failed; half a file is never handed out as content.
  if (got != result.bytes.size()) {
    result.bytes.clear();
    result.state = FileState::Unreadable;
    return result;
  }
  result.state = FileState::Ok;
  return result;
}

Status Folder::prepareParent(const fs::path& target) const {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return Status::failure("cannot create folder " + target.parent_path().string() + ": " + ec.message());
  // The folders now exist, so a link among them is resolved for real.
  if (!staysInside(root_, target)) return Status::failure("refused path leaving its folder: " + target.string());
  return Status::success();
}

Status Folder::write(std::string_view relative, std::string_view bytes) const {
  auto p = resolve(relative);
  if (!p) return Status::failure("refused path \"" + std::string(relative) + "\"");
  if (Status s = prepareParent(*p); !s) return s;

  // The temporary file sits beside the target because rename replaces in one step only within a
  // file system. mkstemp writes the unique name into this string and creates the file for the
  // owner alone, so the mode is widened afterwards.
  std::string temp = p->string() + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Status::failure(errnoText("cannot create", temp));
  ::fchmod(fd, 0644);
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // The text is built before close, which could overwrite errno.
  std::string error = ok ? "" : errnoText("cannot write", temp);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errnoText("cannot close", temp);
  }
  if (ok && ::rename(temp.c_str(), p->c_str()) != 0) {
    ok = false;
    error = errnoText("cannot rename onto", *p);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Status::failure(error);
  }
  return Status::success();
}

bool Folder::exists(std::string_view relative) const {
  auto p = resolve(relative);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

Status Folder::remove(std::string_view relative) const {
  auto p = resolve(relative);
  if (!p) return Status::failure("refused path \"" + std::string(relative) + "\"");
  std::error_code ec;
  // A file that is already gone sets no error, so removing it twice succeeds.
  fs::remove(*p, ec);
  if (ec) return Status::failure("cannot remove " + p->string() + ": " + ec.message());
  return Status::success();
}

}  // namespace fry::store
