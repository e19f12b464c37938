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
    m_pInstance = nullptr;
}

DeviceInformation::DeviceInformation() {
    screenRoundRadius = engine::HostActivity::callStaticFloatMethod("getDeviceScreenBorderRadio", "()F");
    tablet = engine::HostActivity::callStaticBooleanMethod("isTablet", "()Z");
}

void DeviceInformation::minimizeApp() { engine::HostActivity::callStaticVoidMethod("minimizeApp", "()V"); }

}  // namespace orv
