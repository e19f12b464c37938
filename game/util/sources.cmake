list(APPEND GAME_SOURCES
  ${MODULE_DIR}/FaultReport.cpp
  ${MODULE_DIR}/SafeFormat.cpp
  ${MODULE_DIR}/StringUtils.cpp
)
