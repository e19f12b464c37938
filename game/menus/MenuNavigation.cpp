/*
 * Keeps the installed page factories and runs them when a menu asks for a page. Each create
 * function first tests for an empty factory, because calling an empty std::function throws, and
 * then passes the result through checked, which logs a null page. Null is all the caller learns of
 * either failure.
 */
#include "menus/MenuNavigation.h"

#include <utility>

#include "engine/base/Macros.h"

namespace {

struct Roads {
    MenuNavigation::LoadingLayerFactory loading;
    MenuNavigation::PageFactory fleet;
    MenuNavigation::PageFactory tutorial;
};

// Built on first use, so a factory can be installed even while other files' static objects are
// still being constructed.
Roads& roads() {
    static Roads r;
    return r;
}

orv::AppLayer* checked(orv::AppLayer* page, const char* what) {
    if (!page) engine::logError("menus: the %s could not be built; staying on this page", what);
    return page;
}

}  // namespace

// A later call replaces the factory, and an empty one uninstalls it.
void MenuNavigation::setLoadingGameLayerFactory(LoadingLayerFactory factory) {
    roads().loading = std::move(factory);
}
void MenuNavigation::setMeetTheFleetFactory(PageFactory factory) {
    roads().fleet = std::move(factory);
}
void MenuNavigation::setTutorialPageFactory(PageFactory factory) {
    roads().tutorial = std::move(factory);
}

orv::AppLayer* MenuNavigation::createLoadingGameLayer(int level, const std::string& levelName) {
    if (!roads().loading) {
        engine::logError("menus: no loading layer is installed; staying on this page");
        return nullptr;
    }
    return checked(roads().loading(level, levelName), "loading layer");
}

orv::AppLayer* MenuNavigation::createMeetTheFleet() {
    if (!roads().fleet) {
        engine::logError("menus: no fleet page is installed; staying on this page");
        return nullptr;
    }
    return checked(roads().fleet(), "fleet page");
}

orv::AppLayer* MenuNavigation::createTutorialPage() {
    if (!roads().tutorial) {
        engine::logError("menus: no tutorial page is installed; staying on this page");
        return nullptr;
    }
    return checked(roads().tutorial(), "tutorial page");
}
