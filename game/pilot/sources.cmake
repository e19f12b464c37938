list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Autopilot.cpp
  ${MODULE_DIR}/AutopilotMenus.cpp
  ${MODULE_DIR}/AutopilotTraffic.cpp
  ${MODULE_DIR}/PilotGeometry.cpp
  ${MODULE_DIR}/PilotRoutes.cpp
  ${MODULE_DIR}/ScreenLook.cpp
  ${MODULE_DIR}/ScreenTour.cpp
  ${MODULE_DIR}/TrafficPrediction.cpp
)
