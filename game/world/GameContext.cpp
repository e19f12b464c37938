#include "world/GameContext.h"

#include "data/AppData.h"

GameContext* GameContext::current() {
    // Every RunningGame is a GameContext (only this class may derive from it).
    return static_cast<GameContext*>(AppData::getInstance()->currentGame);
}

GameContext::GameContext() {
    AppData::getInstance()->currentGame = this;
}

GameContext::~GameContext() {
    AppData* data = AppData::getInstance();
    if (data->currentGame == this) data->currentGame = nullptr;
}
