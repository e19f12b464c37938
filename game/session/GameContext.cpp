/*
 * Keeps a pointer to the newest living context, cleared by its destructor.
 */
#include "session/GameContext.h"

GameContext* GameContext::s_current = nullptr;

GameContext::GameContext() {
    s_current = this;
}

GameContext::~GameContext() {
    if (s_current == this) s_current = nullptr;
}
