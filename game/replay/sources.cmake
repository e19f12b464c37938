list(APPEND GAME_SOURCES
  ${MODULE_DIR}/ReplayFile.cpp
  ${MODULE_DIR}/ReplayRun.cpp
  ${MODULE_DIR}/ReplayWriter.cpp
  ${MODULE_DIR}/WorldHash.cpp
)
