list(APPEND GAME_SOURCES
  ${MODULE_DIR}/SafeArea.cpp
)
