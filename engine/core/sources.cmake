list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/Director.cpp
  ${MODULE_DIR}/Random.cpp
  ${MODULE_DIR}/Scheduler.cpp
  ${MODULE_DIR}/View.cpp
)
