list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/FontCache.cpp
  ${MODULE_DIR}/Label.cpp
  ${MODULE_DIR}/Layer.cpp
  ${MODULE_DIR}/LayerColor.cpp
  ${MODULE_DIR}/Node.cpp
  ${MODULE_DIR}/Scene.cpp
  ${MODULE_DIR}/Sprite.cpp
)
