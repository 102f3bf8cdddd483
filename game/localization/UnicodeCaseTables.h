#pragma once
#include <span>

namespace frybloom {

// One simple case mapping; tables are sorted by `from`.
struct CaseMapping {
  char32_t from;
  char32_t to;
};

std::span<const CaseMapping> upperCaseMappings();
std::span<const CaseMapping> lowerCaseMappings();

}  // namespace frybloom
