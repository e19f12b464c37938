# Rendering: the renderer and its backends, textures, sprite frames, the video system.
list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/FillCounter.cpp
  ${MODULE_DIR}/ImageFile.cpp
  ${MODULE_DIR}/NullBackend.cpp
  ${MODULE_DIR}/RenderBackend.cpp
  ${MODULE_DIR}/Renderer.cpp
  ${MODULE_DIR}/RepeatSplitter.cpp
  ${MODULE_DIR}/SdlBackend.cpp
  ${MODULE_DIR}/SpriteFrame.cpp
  ${MODULE_DIR}/SpriteFrameCache.cpp
  ${MODULE_DIR}/Texture2D.cpp
  ${MODULE_DIR}/TextureCache.cpp
  ${MODULE_DIR}/TrueTypeFont.cpp
  ${MODULE_DIR}/VideoSystem.cpp
)
