list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Game.cpp
  ${MODULE_DIR}/GameController.cpp
  ${MODULE_DIR}/GameControllerTakeOff.cpp
  ${MODULE_DIR}/GameTakeOff.cpp
  ${MODULE_DIR}/GameDraw.cpp
  ${MODULE_DIR}/GameFriendly.cpp
  ${MODULE_DIR}/GameSession.cpp
  ${MODULE_DIR}/GameTouch.cpp
  ${MODULE_DIR}/GameUpdate.cpp
  ${MODULE_DIR}/PathDrawing.cpp
  ${MODULE_DIR}/QuadTree.cpp
  ${MODULE_DIR}/GameRecording.cpp
  ${MODULE_DIR}/GameWatch.cpp
  ${MODULE_DIR}/RecordingPlayer.cpp
)
