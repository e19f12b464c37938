list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/AudioEngine.cpp
)
