#pragma once
#include <compare>
#include <cstdint>
#include <functional>

namespace fry::audio {

// One playback of a sound. Id 0 is "no playback" (unknown sound).
struct Channel {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  auto operator<=>(const Channel&) const = default;
};

}  // namespace fry::audio

template <>
struct std::hash<fry::audio::Channel> {
  std::size_t operator()(fry::audio::Channel c) const noexcept { return std::hash<std::uint64_t>{}(c.id); }
};
