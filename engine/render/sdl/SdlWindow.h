#pragma once
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderBackend;

// The game's window: draws the UI each frame and feeds the mouse (as the one finger),
// the keyboard, resizing, focus, minimising and closing into the engine.
class SdlWindow {
 public:
  // Null, with the reason in `error`, when no window can be opened (no display).
  static std::unique_ptr<SdlWindow> Open(int width, int height, const std::string& title, std::string& error);
  ~SdlWindow();
  // Handles the pending window events; false once the window was closed.
  bool PumpEvents();
  bool closed() const { return closed_; }
  // Sleeps until an event arrives or the time is up (at most a second).
  void WaitForEvent(double seconds);
  // The mouse button is held (a drag may be moving something every frame).
  bool pointerDown() const { return mouseDown_; }

 private:
  SdlWindow() = default;
  void UpdateScreenSize();
  // Draws on the window's surface, made anew (at first, and after a resize); false if it has none.
  bool AttachToSurface();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  bool closed_ = false;
  bool mouseDown_ = false;
  bool minimized_ = false;
  bool onSurface_ = false;
};

}  // namespace engine
