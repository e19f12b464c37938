list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Airplane.cpp
  ${MODULE_DIR}/AirplaneDamage.cpp
  ${MODULE_DIR}/AirplaneTakeOff.cpp
  ${MODULE_DIR}/Airport.cpp
  ${MODULE_DIR}/Collision.cpp
  ${MODULE_DIR}/GameObject.cpp
  ${MODULE_DIR}/GameObjectTexture.cpp
  ${MODULE_DIR}/Geometrics.cpp
  ${MODULE_DIR}/Obstacle.cpp
  ${MODULE_DIR}/Rotor.cpp
  ${MODULE_DIR}/Runway.cpp
  ${MODULE_DIR}/TarmivaMotionStreak.cpp
)
