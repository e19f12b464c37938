// Input made up by code (the built-in pilot, end-to-end tests), sent the way real input comes.
//
// Each call pushes a real SDL event onto SDL's queue; the application's pump handles it at
// the start of the next frame exactly like input from a mouse, a touch screen or a keyboard.
// Points are design points (origin bottom-left), turned into window pixels with the view.
// Touch 0 is sent as mouse button 1; other ids as fingers (the pump numbers fingers itself,
// 1, 2, ... in order of arrival, so an injected finger keeps its place, not its number).
// Needs SDL's events subsystem (Application::run starts it); false when the push fails.
#pragma once

#include "engine/base/Math.h"

namespace engine {

class InputInjector {
public:
    static bool touchBegan(int id, Vec2 designPoint);
    static bool touchMoved(int id, Vec2 designPoint);
    static bool touchEnded(int id, Vec2 designPoint);
    /// The back key (Escape) pressed and released.
    static bool backKey();
    /// The window's close button.
    static bool quit();
};

}  // namespace engine
