list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/EventDispatcher.cpp
  ${MODULE_DIR}/EventListener.cpp
  ${MODULE_DIR}/Touch.cpp
)
