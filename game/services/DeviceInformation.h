// Device facts asked of the host activity once, when the singleton is created: tablet or
// phone, rounded screen corners, a notch. Also asks the host to minimise the application.
#pragma once

namespace orv {

class DeviceInformation {
public:
    /// The host activity's class, in the native bridge's notation.
    static constexpr const char* HOST_ACTIVITY_CLASS = "org/orv/tarmiva/AppActivity";

    /// The singleton; on first use it asks the host for its facts.
    static DeviceInformation* getInstance();
    /// Drops the singleton, so the next getInstance() asks the host again (tests).
    static void destroyInstance();

    /// Asks the host to move the application to the background.
    void minimizeApp();
    bool isTablet() const { return tablet; }
    bool hasNotch() const { return notch; }
    /// Whether the screen has rounded corners (radius > 0).
    bool isScreenRound() const { return screenRoundRadius > 0.0f; }
    /// Radius of the screen's rounded corners, points; 0 for square corners.
    float getScreenRoundRadio() const { return screenRoundRadius; }

private:
    DeviceInformation();

    static DeviceInformation* m_pInstance;

    float screenRoundRadius = 0.0f;
    bool notch = true;  // the game always keeps room for a notch on this platform
    bool tablet = false;
};

}  // namespace orv
