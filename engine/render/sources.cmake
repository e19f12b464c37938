# Rendering: the renderer and its backends, textures, sprite frames. The Sprite node and the
# View (frame and design resolution) belong to this module too, though they live in scene/
# and core/, so they are listed here.
list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/FillCounter.cpp
  ${MODULE_DIR}/NullBackend.cpp
  ${MODULE_DIR}/RenderBackend.cpp
  ${MODULE_DIR}/Renderer.cpp
  ${MODULE_DIR}/RepeatSplitter.cpp
  ${MODULE_DIR}/SdlBackend.cpp
  ${MODULE_DIR}/SpriteFrame.cpp
  ${MODULE_DIR}/SpriteFrameCache.cpp
  ${MODULE_DIR}/Texture2D.cpp
  ${MODULE_DIR}/TextureCache.cpp
  ${MODULE_DIR}/../core/View.cpp
  ${MODULE_DIR}/../scene/Sprite.cpp
)
