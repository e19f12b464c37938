list(APPEND GAME_SOURCES
  ${MODULE_DIR}/GameInterface.cpp
  ${MODULE_DIR}/GameInterfacePause.cpp
  ${MODULE_DIR}/GameOverLayer.cpp
  ${MODULE_DIR}/GameOverScore.cpp
  ${MODULE_DIR}/GameOverNavigation.cpp
  ${MODULE_DIR}/GameWatchLayer.cpp
)
