# Widgets: menus and menu items, scroll and table views, draw node, motion streak, strips.
list(APPEND ENGINE_SOURCES
  ${MODULE_DIR}/DrawNode.cpp
  ${MODULE_DIR}/LineStrip.cpp
  ${MODULE_DIR}/Menu.cpp
  ${MODULE_DIR}/MenuItem.cpp
  ${MODULE_DIR}/MenuItemSprite.cpp
  ${MODULE_DIR}/MotionStreak.cpp
  ${MODULE_DIR}/ScrollView.cpp
  ${MODULE_DIR}/StripCommand.cpp
  ${MODULE_DIR}/TableView.cpp
  ${MODULE_DIR}/TableViewCell.cpp
)
