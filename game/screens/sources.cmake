list(APPEND GAME_SOURCES
  ${MODULE_DIR}/ScreenSetup.cpp
)
