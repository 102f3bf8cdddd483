#pragma once
#include <string>
#include <string_view>

namespace frybloom {

// Every diagnostic of the popup script interpreter starts with this.
inline constexpr std::string_view CTRL_EU_LOG_PREFIX = "\t!!!\t[CtrlEU]:";

// Logs one diagnostic line with the prefix.
void logCtrlEU(std::string_view message);

// A piece of outside text short enough for a log line (control characters shown as '?').
std::string logExcerpt(std::string_view text, std::size_t max = 160);

}  // namespace frybloom
