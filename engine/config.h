// Engine-wide defaults, in one place.
#pragma once

namespace engine::config {

/// Default frame time of a headless run, seconds.
inline constexpr float kDefaultFixedDt = 1.0f / 60.0f;
/// Default window size in pixels (a 16:9 phone in landscape).
inline constexpr int kDefaultWindowWidth = 1136;
inline constexpr int kDefaultWindowHeight = 640;
/// The smallest size a window can be made, screen units.
inline constexpr int kMinWindowWidth = 480;
inline constexpr int kMinWindowHeight = 320;
/// Largest frame time the director hands to the scheduler, seconds (a stall or a debugger
/// break must not make the game jump).
inline constexpr float kMaxFrameDt = 0.25f;
/// Key code of the back key (Android's back, Escape on the desktop).
inline constexpr int kKeyCodeBack = 6;
/// Key code of the Escape key as delivered to listeners (same as back).
inline constexpr int kKeyCodeEscape = kKeyCodeBack;
/// Mixer channels for sound effects.
inline constexpr int kAudioChannels = 32;
/// Audio output rate, Hz.
inline constexpr int kAudioFrequency = 44100;

}  // namespace engine::config
