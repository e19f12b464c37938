// The platform's video system and the game's window, behind calls that name no SDL type.
//
// The View starts the video system for the software and window backends and opens the window;
// the SDL render backend draws into that window. Main thread only.
#pragma once

#include <string>

namespace engine {

/// The platform's window (an SDL window); only the backend files see inside it.
struct NativeWindow;

namespace video {

/// Starts the video system; a headless start without a driver chosen in SDL_VIDEODRIVER gets
/// the "offscreen" driver, which needs no display. False when it cannot start (a windowed
/// start then says why in one line on stderr).
[[nodiscard]] bool start(bool headless);
/// Stops what `start` started.
void stop();

/// A window of `width` × `height` pixels titled `title`, centred and resizable (down to
/// config::kMinWindowWidth × config::kMinWindowHeight), covering the desktop when `fullscreen`;
/// null with one line on stderr when it cannot open.
[[nodiscard]] NativeWindow* openWindow(const std::string& title, int width, int height,
                                       bool fullscreen);
void closeWindow(NativeWindow* window);
/// Covers the desktop with the window (`fullscreen`) or gives it back its own size; false when
/// the system refuses (one line on stderr).
bool setFullscreen(NativeWindow* window, bool fullscreen);
bool isFullscreen(NativeWindow* window);
/// The window's size in the system's screen units (not pixels on a dense screen).
void getWindowSize(NativeWindow* window, int& width, int& height);
void setWindowTitle(NativeWindow* window, const std::string& title);
void minimizeWindow(NativeWindow* window);

}  // namespace video
}  // namespace engine
