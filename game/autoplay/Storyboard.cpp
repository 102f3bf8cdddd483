#include "game/autoplay/Storyboard.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "game/autoplay/Look.h"
#include "game/autoplay/TreeView.h"
#include "runtime/display/Node.h"
#include "runtime/render/Renderer.h"

namespace fry::autoplay {
namespace {

constexpr int kSettleFrames = 15;  // a scene's entrance has begun to show
constexpr int kLatestEntryFrames = 90;

// File names from instance names: letters, digits, '-' and '_' only.
std::string fileSafe(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += (std::isalnum(c) || c == '-' || c == '_') ? char(c) : '_';
  return out.empty() ? "x" : out;
}

}  // namespace

Storyboard::Storyboard(std::string dir, Renderer& renderer) : dir_(std::move(dir)), renderer_(renderer) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) error_ = "cannot make the storyboard folder " + dir_ + ": " + ec.message();
}

void Storyboard::shoot(const std::string& what, double gameMs) {
  if (!error_.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "%04zu-", files_.size() + 1);
  std::string file = name + fileSafe(what) + ".png";
  std::string path = (std::filesystem::path(dir_) / file).string();
  if (!renderer_.writePng(path)) {
    error_ = "cannot write " + path;
    return;
  }
  // Both lists grow only after a successful write, because the contact sheet pairs them by index.
  files_.push_back(path);
  char at[32];
  std::snprintf(at, sizeof at, "  %.1f s", gameMs / 1000);
  captions_.push_back(what + at);
}

void Storyboard::observe(const Look& look, double gameMs) {
  if (look.sceneName != scene_) {
    // A scene that flashed by before it settled still gets its picture.
    if (!entryTaken_) shoot(scene_, gameMs);
    scene_ = look.sceneName;
    sceneFrames_ = 0;
    entryTaken_ = false;
    arrowKey_.clear();
  }
  ++sceneFrames_;
  // An advert that opens with the scene is pictured as such; the scene's own picture waits until it is gone.
  advertUp_ = look.cover == "advert";
  if (!entryTaken_ && advertUp_) {
    observeCover(look, gameMs);
    sceneFrames_ = 0;
    return;
  }
  bool settled = look.waitingFor.empty() || look.waitingFor == "boot";
  if (!entryTaken_ && ((settled && sceneFrames_ >= kSettleFrames) || sceneFrames_ >= kLatestEntryFrames)) {
    shoot(scene_, gameMs);
    entryTaken_ = true;
  }
  if (!entryTaken_) return;
  observeCover(look, gameMs);
  // What the child is asked to do now: the arrow's target, else the stroke to draw, else the next button.
  std::string key;
  if (look.arrow && look.target) key = "arrow-" + look.targetName;
  else if (look.strokeArea) key = "stroke-" + look.strokeAreas.front()->name();
  else if (look.next) key = "next";
  if (key.empty() || key == arrowKey_) return;
  // Once the arrow has come to rest on its new target.
  if (key != pendingArrowKey_) {
    pendingArrowKey_ = key;
    arrowStable_ = 0;
  }
  if (++arrowStable_ < 3) return;
  arrowKey_ = key;
  shoot(scene_ + "-" + key, gameMs);
}

// Forms, dialogs and adverts get a picture each time a new one opens.
void Storyboard::observeCover(const Look& look, double gameMs) {
  std::string key = look.cover;
  if (look.popup)
    for (const auto& c : look.popup->children()) key += "," + c->name();
  if (key == coverKey_) return;
  if (key != pendingCoverKey_) {
    pendingCoverKey_ = key;
    coverStable_ = 0;
  }
  // The more-games screen and the leave dialog's banner are taken once their icons have had a moment to
  // come in.
  int settle = look.cover == "more games" ? 100 : look.cover == "leave dialog" ? 45 : 3;
  if (++coverStable_ < settle) return;
  coverKey_ = key;
  if (!look.cover.empty()) shoot(scene_ + "-" + look.cover, gameMs);
}

void Storyboard::beforeAct(double gameMs) {
  if (entryTaken_ || scene_.empty() || advertUp_) return;
  shoot(scene_, gameMs);
  entryTaken_ = true;
}

void Storyboard::stuck(const Look& look, double gameMs) {
  if (!entryTaken_) shoot(scene_, gameMs);
  entryTaken_ = true;
  shoot(look.sceneName + "-stuck", gameMs);
}

bool Storyboard::finish() {
  if (!error_.empty()) return false;
  if (!entryTaken_ && !scene_.empty()) {
    shoot(scene_, 0);
    entryTaken_ = true;
  }
  std::string out = (std::filesystem::path(dir_) / "contact-sheet.png").string();
  if (!writeContactSheet(files_, captions_, "Frybloom storyboard: " + std::to_string(files_.size()) + " shots", out)) {
    error_ = "cannot write " + out;
    return false;
  }
  files_.push_back(out);
  return true;
}

bool writeContactSheet(const std::vector<std::string>& pngs, const std::vector<std::string>& captions,
                       const std::string& title, const std::string& out) {
  constexpr int cols = 5, thumbW = 320, thumbH = 192, captionH = 24, gap = 12, titleH = 44;
  int n = int(pngs.size());
  // Rounds up: 11 pictures take (11 + 4) / 5 = 3 rows and a height of 44 + 3 * 228 + 12 = 740; no
  // pictures still give one row.
  int rows = std::max(1, (n + cols - 1) / cols);
  int w = gap + cols * (thumbW + gap);
  int h = titleH + rows * (thumbH + captionH + gap) + gap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.12, 0.10);
  cairo_paint(cr);
  // A named Latin face: a generic one follows the run's language (a Devanagari or Thai face without the
  // Latin letters of the captions).
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 22);
  cairo_set_source_rgb(cr, 1, 0.93, 0.80);
  cairo_move_to(cr, gap, 30);
  cairo_show_text(cr, title.c_str());
  cairo_set_font_size(cr, 14);
  for (int i = 0; i < n; ++i) {
    double x = gap + (i % cols) * (thumbW + gap);
    double y = titleH + (i / cols) * (thumbH + captionH + gap);
    // cairo returns an error surface rather than null for an unreadable file, so the status
    // decides; the dark red box then keeps the grid place.
    cairo_surface_t* shot = cairo_image_surface_create_from_png(pngs[i].c_str());
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(shot) > 0) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // A 1280 x 768 shot scales by 0.25 both ways; other proportions are stretched to fit.
      cairo_scale(cr, double(thumbW) / cairo_image_surface_get_width(shot),
                  double(thumbH) / cairo_image_surface_get_height(shot));
      cairo_set_source_surface(cr, shot, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      cairo_set_source_rgb(cr, 0.4, 0.1, 0.1);
      cairo_rectangle(cr, x, y, thumbW, thumbH);
      cairo_fill(cr);
    }
    cairo_surface_destroy(shot);
    std::string caption = std::filesystem::path(pngs[i]).stem().string().substr(0, 4) + "  " +
                          (i < int(captions.size()) ? captions[i] : "");
    cairo_save(cr);
    cairo_rectangle(cr, x, y + thumbH, thumbW, captionH);
    // Cuts a long caption off at its thumbnail's width.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 0.93, 0.80);
    cairo_move_to(cr, x + 2, y + thumbH + 17);
    cairo_show_text(cr, caption.c_str());
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

}  // namespace fry::autoplay
