list(APPEND GAME_SOURCES
  ${MODULE_DIR}/PathControl.cpp
)
