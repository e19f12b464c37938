#include "pages/PageLinks.h"

namespace {

struct Links {
    PageLinks::PageFactory startPage;
    PageLinks::PageFactory settingsPage;
    PageLinks::GameFactory createGame;
    PageLinks::GameReady gameReady;
};

Links defaultLinks() {
    return Links{};
}

Links& links() {
    static Links instance = defaultLinks();
    return instance;
}

}  // namespace

PageLinks::PageFactory& PageLinks::startPage() {
    return links().startPage;
}

PageLinks::PageFactory& PageLinks::settingsPage() {
    return links().settingsPage;
}

PageLinks::GameFactory& PageLinks::createGame() {
    return links().createGame;
}

PageLinks::GameReady& PageLinks::gameReady() {
    return links().gameReady;
}

void PageLinks::resetLinks() {
    links() = defaultLinks();
}
