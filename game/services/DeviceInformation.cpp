/*
 * Lazily creates one heap object whose constructor fills its fields through static calls to the
 * host activity; later reads use those stored values.
 */
#include "services/DeviceInformation.h"

#include "engine/platform/HostActivity.h"

namespace orv {

DeviceInformation* DeviceInformation::m_pInstance = nullptr;

DeviceInformation* DeviceInformation::getInstance() {
    if (!m_pInstance) m_pInstance = new DeviceInformation();
    return m_pInstance;
}

void DeviceInformation::destroyInstance() {
    delete m_pInstance;
    // Without this reset, getInstance() would return the deleted object; with it, a second call
    // here merely deletes null, which does nothing.
    m_pInstance = nullptr;
}

DeviceInformation::DeviceInformation() {
    screenRoundRadius = engine::HostActivity::callStaticFloat(HOST_ACTIVITY_CLASS,
                                                              "getDeviceScreenBorderRadio", "()F");
    tablet = engine::HostActivity::callStaticBool(HOST_ACTIVITY_CLASS, "isTablet", "()Z");
}

void DeviceInformation::minimizeApp() {
    engine::HostActivity::callStaticVoid(HOST_ACTIVITY_CLASS, "minimizeApp", "()V");
}

}  // namespace orv
