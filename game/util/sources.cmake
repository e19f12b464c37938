list(APPEND GAME_SOURCES
  ${MODULE_DIR}/SafeFormat.cpp
  ${MODULE_DIR}/StringUtils.cpp
)
