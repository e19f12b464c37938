list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/FileUtils.cpp
  ${MODULE_DIR}/PlistReader.cpp
  ${MODULE_DIR}/PlistWriter.cpp
  ${MODULE_DIR}/SystemFolders.cpp
  ${MODULE_DIR}/UserDefault.cpp
)
