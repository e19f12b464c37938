/*
 * Answers questions about the device by calling static methods of the host activity through the
 * engine, and derives the initial safe-area setting from the answers.
 */
#include "services/AppInformation.h"

#include "engine/platform/HostActivity.h"
#include "services/DeviceInformation.h"

bool AppInformation::isTablet() {
    return engine::HostActivity::callStaticBool(orv::DeviceInformation::HOST_ACTIVITY_CLASS,
                                                "isTablet", "()Z");
}

bool AppInformation::isDeviceScreenRound() {
    return engine::HostActivity::callStaticFloat(orv::DeviceInformation::HOST_ACTIVITY_CLASS,
                                                 "getDeviceScreenBorderRadio", "()F") > 0.0f;
}

int AppInformation::getDefaultSafeArea() {
    // The corner test comes first, so a screen with rounded corners skips the tablet call.
    return isDeviceScreenRound() || isTablet() ? ROUND_SCREEN_SAFE_AREA : SQUARE_SCREEN_SAFE_AREA;
}
