list(APPEND GAME_SOURCES
  ${MODULE_DIR}/GameColors.cpp
)
