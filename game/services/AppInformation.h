// Device facts asked of the host activity on every call (no state is kept).
#pragma once

class AppInformation {
public:
    /// The host's "isTablet"; false when the host has no such method.
    static bool isTablet();
    /// Whether the host reports rounded screen corners ("getDeviceScreenBorderRadio" > 0).
    static bool isDeviceScreenRound();
    /// The initial safe-area setting (0 to 4).
    static int getDefaultSafeArea() { return DEFAULT_SAFE_AREA; }

    static constexpr int DEFAULT_SAFE_AREA = 3;
};
