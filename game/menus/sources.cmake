list(APPEND GAME_SOURCES
  ${MODULE_DIR}/BlinkButton.cpp
  ${MODULE_DIR}/CircularButton.cpp
  ${MODULE_DIR}/InterfaceUtils.cpp
  ${MODULE_DIR}/SafeAreaButton.cpp
  ${MODULE_DIR}/SimpleButton.cpp
  ${MODULE_DIR}/SimpleTextButton.cpp
)
