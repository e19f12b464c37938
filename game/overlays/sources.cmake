list(APPEND GAME_SOURCES
  ${MODULE_DIR}/CollisionWarningAnimation.cpp
  ${MODULE_DIR}/CrashExplosion.cpp
  ${MODULE_DIR}/GameScore.cpp
  ${MODULE_DIR}/GameSpeedControl.cpp
  ${MODULE_DIR}/IncomingWarning.cpp
  ${MODULE_DIR}/LandingLabel.cpp
)
