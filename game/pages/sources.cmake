list(APPEND GAME_SOURCES
  ${MODULE_DIR}/LevelInstructionsLayer.cpp
  ${MODULE_DIR}/LoadingGameLayer.cpp
  ${MODULE_DIR}/MeetTheFleet.cpp
  ${MODULE_DIR}/MeetTheFleetCell.cpp
  ${MODULE_DIR}/TutorialPage.cpp
)
