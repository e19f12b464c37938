/*
 * Keeps one integer in the user defaults and passes it through as given, with no range check in
 * either direction.
 */
#include "menus/DifficultyLayer.h"

#include "engine/io/UserDefault.h"

int DifficultyLayer::getDifficultyLevel() {
    return engine::UserDefault::getInstance()->getIntegerForKey(DIFFICULTY_KEY, DEFAULT_DIFFICULTY);
}

void DifficultyLayer::setDifficultyLevel(int level) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(DIFFICULTY_KEY, level);
    store->flush();
}
