list(APPEND GAME_SOURCES
  ${MODULE_DIR}/AppInformation.cpp
  ${MODULE_DIR}/AppLanguage.cpp
  ${MODULE_DIR}/AppSound.cpp
  ${MODULE_DIR}/DeviceInformation.cpp
  ${MODULE_DIR}/NumberFormat.cpp
  ${MODULE_DIR}/TexturesHelper.cpp
)
