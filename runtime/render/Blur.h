#pragma once
#include <cairo.h>

namespace fry {

// Three box-blur passes with running sums (close to a Gaussian), in place, on an ARGB32 or A8 surface.
void boxBlur(cairo_surface_t* surface, double radiusX, double radiusY);

}  // namespace fry
