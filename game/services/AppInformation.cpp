#include "services/AppInformation.h"

#include "engine/platform/HostActivity.h"

bool AppInformation::isTablet() { return engine::HostActivity::callStaticBooleanMethod("isTablet", "()Z"); }

bool AppInformation::isDeviceScreenRound() {
    return engine::HostActivity::callStaticFloatMethod("getDeviceScreenBorderRadio", "()F") > 0.0f;
}
