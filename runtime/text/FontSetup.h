#pragma once
#include <string>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace fry::text {

// The app's own font configuration: only the fonts we ship with, in a fixed fallback order, so a text
// looks and measures the same on every machine. Built on first use.
PangoFontMap* fontMap();

// A fresh Pango context on our font map: metric hinting off and unrounded glyph positions, so widths
// scale with the size; language "en" until a layout says otherwise. The caller owns the reference.
PangoContext* createContext();

// Uses a fontconfig file of our format instead of the built-in one (for other platforms' font paths).
// Only takes effect before the first text is laid out; returns false once the font map exists.
bool useFontConfigFile(const std::string& path);

// The built-in configuration, for tools that want to look at it.
const char* builtInFontConfig();

}  // namespace fry::text
