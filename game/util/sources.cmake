list(APPEND GAME_SOURCES
  ${MODULE_DIR}/StringUtils.cpp
)
