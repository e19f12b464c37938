list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/Layer.cpp
  ${MODULE_DIR}/LayerColor.cpp
  ${MODULE_DIR}/Node.cpp
  ${MODULE_DIR}/Scene.cpp
)

# Labels over SDL_ttf and their font cache (eevents)
list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/FontCache.cpp
  ${MODULE_DIR}/Label.cpp
)
