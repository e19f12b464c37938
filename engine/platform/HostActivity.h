// The host activity's static methods, answered on the desktop.
//
// The game asks its host for a few device facts by class name, method name and type
// signature. On the desktop the answers come from the command line: "isTablet" "()Z" from
// `--tablet`, "getDeviceScreenBorderRadio" "()F" from `--corner-radius` (0 unless set),
// "minimizeApp" "()V" minimises the window and "closeGameEvent" "()V" ends the director's loop.
// A method that is not known under that name and signature yields false, 0 or nothing.
#pragma once

#include <string>

namespace engine {

class HostActivity {
public:
    /// Desktop settings behind the answers; the executable sets them from its options.
    static void setTablet(bool tablet);
    static bool isTablet();
    /// Radius of the screen's rounded corners, pixels; 0 for square corners.
    static void setCornerRadius(float radius);
    /// Back to the defaults (phone, square corners); for tests.
    static void reset();

    /// A "()Z" method; false when unknown.
    static bool callStaticBool(const std::string& className, const std::string& method,
                               const std::string& signature);
    /// A "()F" method; 0 when unknown.
    static float callStaticFloat(const std::string& className, const std::string& method,
                                 const std::string& signature);
    /// A "()V" method; nothing happens when unknown.
    static void callStaticVoid(const std::string& className, const std::string& method,
                               const std::string& signature);
    /// Whether `method` with `signature` is one the desktop host answers.
    static bool hasMethod(const std::string& method, const std::string& signature);
};

}  // namespace engine
