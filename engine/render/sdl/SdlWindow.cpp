/*
 * Opens a desktop window, hands the Renderer a backend that draws into it, and turns SDL events
 * into engine input, focus and pause calls. The preferred path draws with the CPU into the
 * window's surface and sends changed rectangles; failing that, an SDL renderer presents whole
 * frames. Both paths write the output size to Screen, which pointer conversion later reads. The
 * window, renderer and backend depend on each other in that order, so they are built that way and
 * torn down in reverse.
 */
#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// Presents after the renderer drew the frame.
class WindowBackend final : public SdlRenderBackend {
 public:
  using SdlRenderBackend::SdlRenderBackend;
  // The inherited constructor leaves keepPicture false here, because a presented back buffer can't
  // be relied on to hold the last frame.
  void End() override { SDL_RenderPresent(renderer()); }
};

// Draws into the window's own surface, which keeps its pixels between frames: a frame redraws
// only the rectangles that changed and sends only those to the display.
class SurfaceWindowBackend final : public SdlRenderBackend {
 public:
  // Passing the surface lets the base blend straight into its pixels, and true marks the picture
  // as kept between frames.
  SurfaceWindowBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
      : SdlRenderBackend(renderer, surface, true), window_(window) {}
  void End() override {
    // SDL batches draw calls, so without the flush the surface could be sent before the last of
    // them reached its pixels.
    SDL_RenderFlush(renderer());
    SDL_UpdateWindowSurface(window_);
  }
  void EndRegions(const std::vector<PixelRect>& rects) override {
    // The base finishes its regions first, since the update below sends the surface's pixels as
    // they stand at that moment.
    SdlRenderBackend::EndRegions(rects);
    std::vector<SDL_Rect> shown;
    shown.reserve(rects.size());
    for (const PixelRect& r : rects) shown.push_back({r.x, r.y, r.w, r.h});
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
  }

 private:
  // Not owned: SdlWindow destroys the window after this backend.
  SDL_Window* window_;
};

// Maps by the key's symbol, which follows the keyboard layout, not its position. Letters and
// digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9 contiguous: SDLK_c
// is 2 past SDLK_a and gives A + 2. Keys without a mapping give None.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, const std::string& title,
                                           std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Only a real display counts; SDL's offscreen and dummy drivers would hide that there is none.
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver name may be null, which std::string can't be built from.
  std::string d = driver ? driver : "";
  if (d != "x11" && d != "wayland" && d != "cocoa" && d != "windows") {
    error = d.empty() ? "no video driver" : "no display (video driver " + d + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (!w->AttachToSurface()) {
    // No surface to keep: a renderer of the window's own, drawing every frame in full.
    Debug::LogWarning(std::string("Render - no window surface (") + SDL_GetError() +
                      "); every frame is drawn in full");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
      // Copied before returning, because destroying w makes further SDL calls that could replace
      // the error text.
      error = SDL_GetError();
      return nullptr;
    }
    w->backend_ = std::make_unique<WindowBackend>(w->renderer_);
    w->UpdateScreenSize();
    Renderer::SetBackend(w->backend_.get());
  }
  // SDL_TEXTINPUT events, which PumpEvents forwards as text, come only while text input is on.
  SDL_StartTextInput();
  return w;
}

// Also runs again after a resize, when the old surface is no longer valid. The Renderer is
// detached first, then the backend goes, then the SDL renderer it points to, so that nothing is
// left using a freed object.
bool SdlWindow::AttachToSurface() {
  if (Renderer::backend() == backend_.get()) Renderer::SetBackend(nullptr);
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  // The display's own framebuffer, which shows just the rectangles sent: SDL would otherwise
  // put the surface behind an OpenGL texture (drawn by the CPU where there is no GPU) and redraw
  // the whole window for every rectangle. The environment's SDL_FRAMEBUFFER_ACCELERATION wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface);
  if (!renderer_) return false;
  backend_ = std::make_unique<SurfaceWindowBackend>(renderer_, surface, window_);
  onSurface_ = true;
  UpdateScreenSize();
  Renderer::SetBackend(backend_.get());
  // The new surface holds none of the earlier picture, so redrawing only changed rectangles would
  // leave the rest unfilled.
  Renderer::Invalidate();
  return true;
}

// Sleeps until an event comes or the time is up, at most one second: 0.25 waits up to 250 ms, 5 up
// to 1000 ms, and 0.0004 truncates to 0 and returns at once.
void SdlWindow::WaitForEvent(double seconds) {
  const int ms = static_cast<int>(std::clamp(seconds, 0.0, 1.0) * 1000);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);  // leaves the event queued for PumpEvents
}

SdlWindow::~SdlWindow() {
  if (Renderer::backend() == backend_.get()) Renderer::SetBackend(nullptr);
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Reads the renderer's output in pixels, which can exceed the window's size on a high-DPI display.
// An empty size is ignored, keeping the last good one.
void SdlWindow::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w > 0 && h > 0) {
    Screen::width = w;
    Screen::height = h;
  }
}

// Drains the whole queue even after a close request, then returns false once the window has been
// closed.
bool SdlWindow::PumpEvents() {
  SDL_Event ev;
  // Mouse positions come in window units from the top, while Screen counts pixels from the bottom.
  // With an 800x600 window and a 1600x1200 Screen, (200, 150) scales by 2 and flips to (400, 900).
  auto toScreen = [&](int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = static_cast<float>(Screen::width) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(Screen::height) / static_cast<float>(std::max(1, wh));
    return Vector2{x * sx, static_cast<float>(Screen::height) - y * sy};
  };
  EventSystem* es = EventSystem::current();
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A new size drops the window's surface: draw on the new one, in full.
            if (!onSurface_)
              UpdateScreenSize();
            else if (!AttachToSurface())
              Debug::LogError(std::string("Render - the resized window has no surface: ") + SDL_GetError());
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // Uncovered: the kept picture goes back on the screen as it is.
            if (onSurface_) SDL_UpdateWindowSurface(window_);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::isFocused = true;
            if (Engine::Exists()) Engine::Get().SendApplicationFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::isFocused = false;
            if (Engine::Exists()) Engine::Get().SendApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            Application::isPaused = true;
            // The flag lets a pause through once, however many minimise events arrive.
            if (!minimized_ && Engine::Exists()) Engine::Get().SendApplicationPause(true);
            minimized_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            Application::isPaused = false;
            // SHOWN can also arrive for a window that was never minimised; the flag keeps a resume
            // from being sent without a pause before it.
            if (minimized_ && Engine::Exists()) Engine::Get().SendApplicationPause(false);
            minimized_ = false;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          es->QueuePointer(PointerAction::Down, toScreen(ev.button.x, ev.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // Movement counts only during a press that began with the left button, so hovering queues
        // nothing.
        if (mouseDown_) es->QueuePointer(PointerAction::Move, toScreen(ev.motion.x, ev.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // An Up is queued only after a Down seen here, keeping the two paired.
        if (ev.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          es->QueuePointer(PointerAction::Up, toScreen(ev.button.x, ev.button.y));
        }
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped so that a held key gives one key down; repeated characters still
        // arrive through SDL_TEXTINPUT.
        if (!ev.key.repeat) Input::QueueKeyDown(MapKey(ev.key.keysym.sym));
        break;
      case SDL_KEYUP:
        Input::QueueKeyUp(MapKey(ev.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        Input::QueueText(ev.text.text);
        break;
      default:
        break;
    }
  }
  return !closed_;
}

}  // namespace engine
