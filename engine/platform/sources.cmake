list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/Application.cpp
  ${MODULE_DIR}/HostActivity.cpp
)
