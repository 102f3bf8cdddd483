#pragma once

namespace fry {

// Easing functions map progress 0..1 to eased progress (may overshoot for back and elastic).
using Easing = double (*)(double);

namespace ease {
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double expoOut(double t);
double backOut(double t);  // overshoot 1.70158
double elasticOut(double t);
double sineInOut(double t);
// By name as the symbol library writes it ("linear", "quadOut", ...); nullptr when unknown.
Easing byName(const char* name);
}  // namespace ease

}  // namespace fry
