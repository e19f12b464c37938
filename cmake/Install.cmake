# Desktop install: the binary, the assets next to it under share/, a .desktop entry and an icon.
include(GNUInstallDirs)
install(TARGETS tarmiva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarmiva/assets)
