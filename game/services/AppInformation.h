// Device facts asked of the host activity on every call (no state is kept).
#pragma once

class AppInformation {
public:
    /// The host's "isTablet"; false when the host has no such method.
    static bool isTablet();
    /// Whether the host reports rounded screen corners ("getDeviceScreenBorderRadio" > 0).
    static bool isDeviceScreenRound();
    /// The initial safe-area setting (0 to 4), from the device: ROUND_SCREEN_SAFE_AREA where
    /// the host reports rounded corners or is a tablet, none on a screen with square corners
    /// (a desktop window), where a frame would only waste the field.
    static int getDefaultSafeArea();

    static constexpr int ROUND_SCREEN_SAFE_AREA = 3;
    static constexpr int SQUARE_SCREEN_SAFE_AREA = 0;
};
