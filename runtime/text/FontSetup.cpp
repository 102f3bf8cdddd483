#include "runtime/text/FontSetup.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>

namespace fry::text {
namespace {

// Only the fonts we ship with are visible, so a missing glyph is missing everywhere and the fallback
// is never a font that happens to sit on the developer's machine. Every request gets the fallback list
// appended with a strong binding: the order below beats the language-based ranking of fontconfig.
// Quicksand has no Cyrillic or Greek: those are drawn by Comfortaa, the other rounded face; Arabic by
// Lemonada (semi-bold stands for bold: its bold outweighs Quicksand's). Noto covers what they lack.
constexpr const char* kBuiltInConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/quicksand</dir>
  <dir>/usr/share/fonts/truetype/comfortaa</dir>
  <dir>/usr/share/fonts/opentype/lemonada</dir>
  <dir>/usr/share/fonts/truetype/noto</dir>
  <dir>/usr/share/fonts/truetype/wqy</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>

  <selectfont>
    <rejectfont><glob>*</glob></rejectfont>
    <acceptfont>
      <glob>*/quicksand/Quicksand-Regular.ttf</glob>
      <glob>*/quicksand/Quicksand-Bold.ttf</glob>
      <glob>*/comfortaa/Comfortaa-Regular.ttf</glob>
      <glob>*/comfortaa/Comfortaa-Bold.ttf</glob>
      <glob>*/lemonada/Lemonada-Regular.otf</glob>
      <glob>*/lemonada/Lemonada-SemiBold.otf</glob>
      <glob>*/noto/NotoSans-Regular.ttf</glob>
      <glob>*/noto/NotoSans-Bold.ttf</glob>
      <glob>*/noto/NotoSansArabic-Regular.ttf</glob>
      <glob>*/noto/NotoSansArabic-Bold.ttf</glob>
      <glob>*/noto/NotoSansThai-Regular.ttf</glob>
      <glob>*/noto/NotoSansThai-Bold.ttf</glob>
      <glob>*/noto/NotoSansDevanagari-Regular.ttf</glob>
      <glob>*/noto/NotoSansDevanagari-Bold.ttf</glob>
      <glob>*/wqy/wqy-microhei.ttc</glob>
    </acceptfont>
  </selectfont>

  <match target="pattern">
    <edit name="family" mode="append_last" binding="strong">
      <string>Quicksand</string>
      <string>Comfortaa</string>
      <string>Noto Sans</string>
      <string>Lemonada</string>
      <string>Noto Sans Arabic</string>
      <string>Noto Sans Thai</string>
      <string>Noto Sans Devanagari</string>
      <string>WenQuanYi Micro Hei</string>
    </edit>
  </match>

  <!-- The CJK font has one weight: bold is drawn emboldened. -->
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>

  <!-- Comfortaa draws the Cyrillic and Greek beside Quicksand: its capitals stand a tenth taller and its
       bold is lighter, so it is drawn at nine tenths and its bold emboldened to sit in a Quicksand line. -->
  <match target="font">
    <test name="family"><string>Comfortaa</string></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>0.9</double><double>0</double><double>0</double><double>0.9</double></matrix></times>
    </edit>
  </match>
  <match target="font">
    <test name="family"><string>Comfortaa</string></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
  </match>

  <!-- Unhinted grey anti-aliasing: the stage is scaled to the window, so outlines must scale too. -->
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
  </match>
</fontconfig>
)";

std::string& configFileOverride() {
  static std::string path;
  return path;
}

bool& fontMapBuilt() {
  static bool built = false;
  return built;
}

FcConfig* buildConfig() {
  FcConfig* config = FcConfigCreate();
  const std::string& file = configFileOverride();
  FcBool ok = file.empty()
                  ? FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kBuiltInConfig), FcTrue)
                  : FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue);
  if (!ok || !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    throw std::runtime_error("font configuration could not be loaded" + (file.empty() ? "" : ": " + file));
  }
  return config;
}

PangoFontMap* buildFontMap() {
  FcConfig* config = buildConfig();
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);  // the font map holds its own reference
  fontMapBuilt() = true;
  return map;
}

}  // namespace

// Lives for the whole run; its references are dropped at exit so leak checks see pango's caches go.
struct FontMapHolder {
  PangoFontMap* map = buildFontMap();
  ~FontMapHolder() { g_object_unref(map); }
};

PangoFontMap* fontMap() {
  static FontMapHolder holder;
  return holder.map;
}

PangoContext* createContext() {
  PangoContext* context = pango_font_map_create_context(fontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_language(context, pango_language_from_string("en"));
  return context;
}

bool useFontConfigFile(const std::string& path) {
  if (fontMapBuilt()) return false;
  configFileOverride() = path;
  return true;
}

const char* builtInFontConfig() { return kBuiltInConfig; }

}  // namespace fry::text

// fontconfig stores its patterns behind encoded offsets, so the leak checker cannot follow what pango's
// caches hold and reports it lost. Weak: a program that brings its own suppressions keeps them.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
