list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Achievements.cpp
  ${MODULE_DIR}/AppData.cpp
  ${MODULE_DIR}/AppLevel.cpp
  ${MODULE_DIR}/AppLevelGroup.cpp
  ${MODULE_DIR}/AppLevels.cpp
  ${MODULE_DIR}/Collision.cpp
  ${MODULE_DIR}/GameColors.cpp
  ${MODULE_DIR}/GameObjectTexture.cpp
  ${MODULE_DIR}/GameStatistics.cpp
  ${MODULE_DIR}/PlaneData.cpp
)
