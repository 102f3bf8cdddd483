/*
 * Shows the runtime's Cairo picture in an SDL window and feeds the window's input to the stage.
 * open() has to succeed before run(), which loops until the window is closed, the app asks to exit
 * or the caller's stop function says so. Each pass pumps SDL events into the pointer router,
 * advances the game once a frame's worth of time has built up, copies the changed parts of the
 * picture to a texture and sleeps for the rest of the frame.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/base/Device.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/render/Renderer.h"
#include "runtime/time/Runtime.h"

namespace fry {

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int stageW = 1280, stageH = 768;
  bool fullScreen = false;
  bool cursorHidden = false;
  bool handShown = false;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  std::function<void(int, int)> resized;

  // Frees what depends on something else first: the texture belongs to the renderer and the
  // renderer to the window. The null checks let an open() that stopped half way be cleaned up here
  // too.
  ~Impl() {
    if (hand) SDL_FreeCursor(hand);
    if (arrow) SDL_FreeCursor(arrow);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // Window pixels to stage units (exact fit: each axis stretched on its own).
  Point toStage(double wx, double wy) const {
    // In a 640 by 384 window, the point (320, 96) becomes (640, 192) on the 1280 by 768 stage. The
    // lower bound of 1 avoids a division by zero.
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {wx * stageW / std::max(1, w), wy * stageH / std::max(1, h)};
  }

  void pump(Runtime& rt, bool& quit) {
    auto& ptr = rt.stage().pointer();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: {
          ptr.queue({PointerRouter::Kind::Exiting});
          quit = true;
          break;
        }
        case SDL_MOUSEMOTION:
          // SDL also sends made-up mouse events for touches. They are skipped here and below
          // because the finger events are handled themselves, and a touch would otherwise count
          // twice.
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          {
            Point p = toStage(e.motion.x, e.motion.y);
            ptr.pointerMove(p.x, p.y);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          {
            Point p = toStage(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) ptr.pointerDown(p.x, p.y);
            else ptr.pointerUp(p.x, p.y);
          }
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
          // As the desktop reports it, natural scrolling included.
          ptr.wheel(e.wheel.y);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          // Touch coordinates are normalised to the window.
          Point p{e.tfinger.x * stageW, e.tfinger.y * stageH};
          if (e.type == SDL_FINGERDOWN) ptr.pointerDown(p.x, p.y);
          else if (e.type == SDL_FINGERUP) ptr.pointerUp(p.x, p.y);
          else ptr.pointerMove(p.x, p.y);
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // 0 means the key isn't passed on, which is how F11 stays with the window. Keys without
          // a case keep SDL's own code, for example 97 for the A key.
          int code = 0;
          switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK: code = key::BACK; break;
            case SDLK_MENU:
            case SDLK_APPLICATION: code = key::MENU; break;
            case SDLK_AC_SEARCH: code = key::SEARCH; break;
            case SDLK_VOLUMEUP: code = key::VOLUME_UP; break;
            case SDLK_VOLUMEDOWN: code = key::VOLUME_DOWN; break;
            case SDLK_MUTE:
            case SDLK_AUDIOMUTE: code = key::VOLUME_MUTE; break;
            case SDLK_AUDIOPLAY: code = key::MEDIA_PLAY_PAUSE; break;
            case SDLK_AUDIOSTOP: code = key::MEDIA_STOP; break;
            case SDLK_AUDIONEXT: code = key::MEDIA_NEXT; break;
            case SDLK_AUDIOPREV: code = key::MEDIA_PREVIOUS; break;
            case SDLK_AUDIOREWIND: code = key::MEDIA_REWIND; break;
            case SDLK_AUDIOFASTFORWARD: code = key::MEDIA_FAST_FORWARD; break;
            case SDLK_F11:
              if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                fullScreen = !fullScreen;
                SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
              }
              break;
            default: code = static_cast<int>(e.key.keysym.sym); break;
          }
          // Auto-repeat is dropped, so a held key gives one keyDown and one keyUp.
          if (code && !e.key.repeat) {
            if (e.type == SDL_KEYDOWN) ptr.keyDown(code);
            else ptr.keyUp(code);
          }
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ptr.queue({PointerRouter::Kind::Deactivate});
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ptr.queue({PointerRouter::Kind::Activate});
          else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // The window needs a full repaint here even if the game has drawn nothing new; a
            // partial present would return early when nothing is dirty.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && resized) resized(e.window.data1, e.window.data2);
            present(rt, true);
          }
          break;
        default: break;
      }
    }
  }

  void present(Runtime& rt, bool whole) {
    auto& r = rt.renderer();
    const auto& dirty = r.lastDirty();
    // With nothing changed, the window keeps its last picture. Otherwise the changed areas go into
    // the texture, which still holds the rest, and the whole texture is stretched over the window,
    // matching the mapping in toStage().
    if (!whole && dirty.empty()) return;
    unsigned char* data = cairo_image_surface_get_data(r.surface());
    int stride = cairo_image_surface_get_stride(r.surface());
    if (whole) {
      SDL_UpdateTexture(texture, nullptr, data, stride);
    } else {
      for (const auto& d : dirty) {
        SDL_Rect rect{int(d.x), int(d.y), int(d.w), int(d.h)};
        // The source pointer has to start at the rectangle's first pixel, at 4 bytes a pixel: with
        // a stride of 5120, x 10 and y 2 give offset 10280.
        SDL_UpdateTexture(texture, &rect, data + rect.y * stride + rect.x * 4, stride);
      }
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}
SdlWindow::~SdlWindow() = default;

bool SdlWindow::open(const std::string& title, int width, int height) {
  // Set before the window, renderer and texture exist, since SDL reads these hints when it creates
  // them. The second asks for linear filtering when the stage is scaled.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot open a window: ") + SDL_GetError() +
             " (no display? run under a desktop session or xvfb-run, or use --headless)";
    return false;
  }
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // The screen the window opened on, for the game's device facts.
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  // Each value is replaced only if SDL can supply it; otherwise the device keeps what it had. The
  // simulated banner works out its height from these.
  SDL_DisplayMode mode;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
    device().screenWidthPx = mode.w;
    device().screenHeightPx = mode.h;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) device().screenDpi = ddpi;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  // Falls back to whichever renderer SDL picks when the software one can't be made.
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
  if (!impl_->renderer) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  impl_->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  impl_->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  // Cairo's ARGB32 is native-endian 32-bit ARGB, which SDL calls ARGB8888.
  impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     impl_->stageW, impl_->stageH);
  if (!impl_->texture) {
    error_ = std::string("cannot create the stage texture: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlWindow::run(Runtime& rt, const std::function<bool()>& stop) {
  bool quit = false;
  // onIdle and onResize are copied at the start, so changing them during the run has no effect on
  // this loop.
  std::function<bool()> idle = onIdle;
  impl_->resized = onResize;
  // SDL reports size changes only, so the starting size is passed on here, before the first frame.
  if (onResize) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    onResize(w, h);
  }
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double carry = 0;
  present(rt, true);
  while (!quit && !rt.app().exitRequested() && !(stop && stop())) {
    impl_->pump(rt, quit);
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = double(now - last) * 1000.0 / double(freq);
    last = now;
    carry += elapsed;
    double frame = rt.frameMs();
    if (carry >= frame) {
      // A stall (window dragged, machine busy) moves the clock at most a few frames.
      double dt = std::min(carry, frame * 4);
      // Time above the cap stays for the following passes: at 40 ms a frame, a 1000 ms stall gives
      // a step of 160 and leaves 840. Below the cap everything is used, so 45 ms is passed on as
      // one step of 45.
      carry = std::max(0.0, carry - dt);
      rt.frame(dt);
      bool hide = rt.stage().pointer().cursorHidden();
      if (hide != impl_->cursorHidden) {
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
        impl_->cursorHidden = hide;
      }
      bool wantHand = rt.stage().pointer().wantsHandCursor();
      // Either system cursor may have failed to load, so the switch is made only when both exist.
      if (wantHand != impl_->handShown && impl_->hand && impl_->arrow) {
        SDL_SetCursor(wantHand ? impl_->hand : impl_->arrow);
        impl_->handShown = wantHand;
      }
      // One dirty rectangle as wide as the stage is sent as a full update. That is correct even if
      // it is less than full height, since the surface holds the complete picture.
      impl_->present(rt, rt.renderer().lastDirty().size() == 1 &&
                             rt.renderer().lastDirty()[0].w >= impl_->stageW);
      // Counted from after the event pump, so it covers the game's frame and the present but not
      // input handling.
      lastFrameWorkMs_ = double(SDL_GetPerformanceCounter() - now) * 1000.0 / double(freq);
    }
    auto spentMs = [&] { return double(SDL_GetPerformanceCounter() - now) * 1000.0 / double(freq); };
    // Idle work runs only with more than half a frame left: at 40 ms a frame with no carry, 12 ms
    // spent leaves 28 and it runs, 25 ms leaves 15 and it waits. Once it returns false it isn't
    // called again.
    if (idle && frame - carry - spentMs() > frame / 2 && !idle()) idle = nullptr;
    // Worked out afresh because the idle call may have used some of the time. With 1 ms or less
    // left the loop goes round without sleeping.
    double wait = frame - carry - spentMs();
    if (wait > 1) SDL_Delay(static_cast<Uint32>(wait));
  }
}

void SdlWindow::present(Runtime& rt, bool whole) { impl_->present(rt, whole); }

}  // namespace fry
