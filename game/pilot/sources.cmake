list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Autopilot.cpp
  ${MODULE_DIR}/ScreenTour.cpp
)
