list(APPEND GAME_SOURCES
  ${MODULE_DIR}/DataFile.cpp
  ${MODULE_DIR}/FaultReport.cpp
  ${MODULE_DIR}/Geometrics.cpp
  ${MODULE_DIR}/SafeFormat.cpp
  ${MODULE_DIR}/StringUtils.cpp
  ${MODULE_DIR}/ValueLookup.cpp
)
