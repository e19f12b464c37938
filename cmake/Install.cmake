# Desktop install: the binary, the assets next to it under share/, a .desktop entry and an icon.
#
#   cmake --install build/release --prefix ~/.local
#
# gives PREFIX/bin/tarmiva, PREFIX/share/tarmiva/assets/2.0/..., the menu entry
# PREFIX/share/applications/tarmiva.desktop and the icon
# PREFIX/share/icons/hicolor/scalable/apps/tarmiva.svg. The installed binary finds its assets
# as ../share/tarmiva/assets from its own folder (engine FileUtils), so the prefix can be
# anywhere. The data folder stays the platform's preference folder (or --data-dir).
include(GNUInstallDirs)
install(TARGETS tarmiva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The binary looks for ../share/tarmiva/assets: keep that layout whatever the data dir is called.
install(DIRECTORY assets/ DESTINATION share/tarmiva/assets)
install(FILES dist/tarmiva.desktop DESTINATION share/applications)
install(FILES dist/tarmiva.svg DESTINATION share/icons/hicolor/scalable/apps)
