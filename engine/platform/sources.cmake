list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/Application.cpp
  ${MODULE_DIR}/HostActivity.cpp
  ${MODULE_DIR}/InputInjector.cpp
  ${MODULE_DIR}/ProcessMemory.cpp
)
