list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Airplane.cpp
  ${MODULE_DIR}/AirplaneDamage.cpp
  ${MODULE_DIR}/AirplaneTakeOff.cpp
  ${MODULE_DIR}/Airport.cpp
  ${MODULE_DIR}/GameContext.cpp
  ${MODULE_DIR}/GameGlobals.cpp
  ${MODULE_DIR}/GameIndicator.cpp
  ${MODULE_DIR}/GameObject.cpp
  ${MODULE_DIR}/LabelIndicator.cpp
  ${MODULE_DIR}/Obstacle.cpp
  ${MODULE_DIR}/PathControl.cpp
  ${MODULE_DIR}/Rotor.cpp
  ${MODULE_DIR}/Runway.cpp
  ${MODULE_DIR}/RunwayShapes.cpp
  ${MODULE_DIR}/TakeOffMessage.cpp
  ${MODULE_DIR}/TarmivaMotionStreak.cpp
)
