list(APPEND GAME_SOURCES
  ${MODULE_DIR}/Background.cpp
  ${MODULE_DIR}/BlinkButton.cpp
  ${MODULE_DIR}/CircularButton.cpp
  ${MODULE_DIR}/DifficultyLayer.cpp
  ${MODULE_DIR}/InterfaceUtils.cpp
  ${MODULE_DIR}/LanguageSelection.cpp
  ${MODULE_DIR}/SafeAreaButton.cpp
  ${MODULE_DIR}/SettingsPage.cpp
  ${MODULE_DIR}/SimpleButton.cpp
  ${MODULE_DIR}/SimpleTextButton.cpp
  ${MODULE_DIR}/SplashScreen.cpp
  ${MODULE_DIR}/StartPage.cpp
  ${MODULE_DIR}/StartPageCell.cpp
)
