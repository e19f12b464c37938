// Desktop answers to the host activity's static methods.
#include "engine/platform/HostActivity.h"

#include "engine/core/Director.h"
#include "engine/core/View.h"

namespace engine {

namespace {

// Holds the values that the answers are read from. The member initialisers double as the defaults
// reset() restores, so changing one here changes both.
struct HostSettings {
    bool tablet = false;
    float cornerRadius = 0.0f;
};

// A function-local static is built on the first call, so a setter may run before other globals are
// ready; every method shares this one instance.
HostSettings& settings() {
    static HostSettings s;
    return s;
}

}  // namespace

void HostActivity::setTablet(bool tablet) {
    settings().tablet = tablet;
}
bool HostActivity::isTablet() {
    return settings().tablet;
}
void HostActivity::setCornerRadius(float radius) {
    // The comparison is false for NaN as well as for negatives, so both are stored as 0: -3
    // becomes 0, 12.5 stays 12.5.
    settings().cornerRadius = radius > 0.0f ? radius : 0.0f;
}
void HostActivity::reset() {
    settings() = HostSettings{};
}

// Repeats the name and signature pairs tested in the callStatic methods, so a new method must be
// added in both places. The pair has to match: "isTablet" with "()F" gives false.
bool HostActivity::hasMethod(const std::string& method, const std::string& signature) {
    if (signature == "()Z") return method == "isTablet";
    if (signature == "()F") return method == "getDeviceScreenBorderRadio";
    if (signature == "()V") return method == "minimizeApp" || method == "closeGameEvent";
    return false;
}

// The class name only tells the host which Java class holds the method; the desktop host is
// one object, so it answers by method and signature alone.

bool HostActivity::callStaticBool(const std::string& className, const std::string& method,
                                  const std::string& signature) {
    (void)className;
    if (signature == "()Z" && method == "isTablet") return settings().tablet;
    return false;
}

float HostActivity::callStaticFloat(const std::string& className, const std::string& method,
                                    const std::string& signature) {
    (void)className;
    if (signature == "()F" && method == "getDeviceScreenBorderRadio")
        return settings().cornerRadius;
    return 0.0f;
}

void HostActivity::callStaticVoid(const std::string& className, const std::string& method,
                                  const std::string& signature) {
    (void)className;
    if (signature != "()V") return;
    if (method == "minimizeApp") {
        // Without a view there is no window to minimise, and the call does nothing.
        if (View* view = Director::getInstance()->getView()) view->minimize();
    } else if (method == "closeGameEvent") {
        Director::getInstance()->end();
    }
}

}  // namespace engine
