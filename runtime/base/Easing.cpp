/*
 * Computes the easing curves and finds them by name. They are plain functions without state, so
 * byName can hand out bare pointers.
 */
#include "runtime/base/Easing.h"

#include <cmath>
#include <cstring>

namespace fry::ease {

double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return -t * (t - 2); }
double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
// The formula alone stops at 1 - 2^-10 at t = 1, so the end is pinned to land exactly.
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double backOut(double t) {
  const double s = 1.70158;
  double u = t - 1;
  // At t = 0, u is -1 and the sum is -(s + 1) + s + 1 = 0.
  return u * u * ((s + 1) * u + s) + 1;
}
double elasticOut(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // A shift of a quarter period starts the sine at -1, which cancels the + 1 at t = 0.
  const double p = 0.3, s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * (2 * M_PI) / p) + 1;
}
double sineInOut(double t) { return -0.5 * (std::cos(M_PI * t) - 1); }

Easing byName(const char* n) {
  struct Entry {
    const char* name;
    Easing fn;
  };
  static const Entry table[] = {{"linear", linear},     {"quadIn", quadIn},   {"quadOut", quadOut},
                                {"quadInOut", quadInOut}, {"expoOut", expoOut}, {"backOut", backOut},
                                {"elasticOut", elasticOut}, {"sineInOut", sineInOut}};
  for (const auto& e : table)
    if (std::strcmp(e.name, n) == 0) return e.fn;
  return nullptr;
}

}  // namespace fry::ease
