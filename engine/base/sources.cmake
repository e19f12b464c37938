list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/BlockPool.cpp
  ${MODULE_DIR}/DecimalText.cpp
  ${MODULE_DIR}/Macros.cpp
  ${MODULE_DIR}/Ref.cpp
  ${MODULE_DIR}/Value.cpp
)
