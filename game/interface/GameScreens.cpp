/*
 * Holds the one Session, made on first use with empty functions.
 */
#include "interface/GameScreens.h"

GameScreens::Session& GameScreens::session() {
    static Session actions;
    return actions;
}
