list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Collision.cpp
  ${MODULE_DIR}/GameObject.cpp
  ${MODULE_DIR}/GameObjectTexture.cpp
  ${MODULE_DIR}/Geometrics.cpp
  ${MODULE_DIR}/TarmivaMotionStreak.cpp
)
