#pragma once
#include <string_view>

namespace fry::store {

// Store names become file names: letters, digits, '_', '-' and '.', not starting with '.',
// at most 100 characters. Anything else is refused rather than escaped.
bool isSafeStoreName(std::string_view name);

// A caller's relative file path: '/'-separated parts, none empty, none "." or "..", no
// backslash, no control character, not absolute. Keeps every file inside its folder.
bool isSafeRelativePath(std::string_view path);

// One part of such a path (a single file name, no '/').
bool isSafeFileName(std::string_view name);

}  // namespace fry::store
