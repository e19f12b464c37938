list(APPEND GAME_SOURCES
  ${MODULE_DIR}/CommandLine.cpp
)
