list(APPEND GAME_SOURCES
  ${MODULE_DIR}/AppLayer.cpp
  ${MODULE_DIR}/AppScene.cpp
  ${MODULE_DIR}/CommandLine.cpp
  ${MODULE_DIR}/GameApplication.cpp
  ${MODULE_DIR}/SafeArea.cpp
  ${MODULE_DIR}/Screens.cpp
)
