/*
 * Shows the general instruction pages under a back button and leads back to the settings page. The
 * ways out meet in removeTutorialPage: the back key acts as the back button, which plays its sound
 * first, while the leave action of the instructions goes there directly, without the sound. The
 * state of the page's events guards them, so once a replacement has begun further input does
 * nothing.
 */
#include "pages/TutorialPage.h"

#include <cstdio>

#include "engine/events/Event.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/InterfaceUtils.h"
#include "menus/SimpleTextButton.h"
#include "pages/LevelInstructionsLayer.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

TutorialPage* TutorialPage::createTutorialPage() {
    TutorialPage* page = engine::createAutoreleased<TutorialPage>();
    if (!page || !page->build()) return nullptr;
    return page;
}

bool TutorialPage::build() {
    setName(PAGE_NAME);
    // May be null; the page is then built without instructions, and later uses test for that.
    instructions = LevelInstructionsLayer::createAllInstructionsLayer();
    if (!instructions)
        std::fprintf(stderr,
                     "tutorial page: %s has no general pages; only the back button is shown\n",
                     LevelInstructionsLayer::INSTRUCTIONS_FILE);

    menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2(0.0f, 0.5f));

    SimpleTextButton* back = InterfaceUtils::getBackTitle(
        orv::AppLanguage::getInstance()->getString("tutorial-page", "TUTORIAL"),
        [this](engine::Ref* sender) { backBtnPress(sender); });
    if (!back) return false;
    back->setPosition(0.0f, 0.0f);
    menu->addChild(back);

    if (instructions) {
        instructions->setLeaveAction([this] { removeTutorialPage(); });
        addChild(instructions);
    }
    addChild(menu);
    addActiveNode(menu);
    resetLayout();
    return true;
}

void TutorialPage::removeTutorialPage() {
    if (!eventsActive()) return;
    // The next page is made before the events are turned off, so a failed link leaves this page
    // working and the player can try again.
    orv::AppLayer* next = Screens::make(Screens::table().settingsPage);
    if (!next) {
        std::fprintf(stderr, "tutorial page: no settings page to go back to; the page stays\n");
        return;
    }
    deactivateEvents();
    replaceAppLayer(next);
}

void TutorialPage::backBtnPress(engine::Ref* sender) {
    (void)sender;
    // removeTutorialPage tests this too, but only after the sound; without the test here a press
    // during the change of page would still click.
    if (!eventsActive()) return;
    orv::AppSound::getInstance()->playSound("btn-press");
    removeTutorialPage();
}

void TutorialPage::onKeyReleased(int keyCode, engine::Event* event) {
    if (keyCode != engine::EventKeyboard::KEY_BACK || !eventsActive()) return;
    (void)event;
    backBtnPress(nullptr);
}

void TutorialPage::resetLayout() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    // Without a scene there are no margins to place anything by, so the instructions are not laid
    // out either.
    if (!scene || !menu) return;
    const orv::AppScene::Margin margin = scene->getMargin();
    menu->setPosition(margin.left, margin.topEdge);
    // The pages are no layer of the scene: they follow the page's layout.
    if (instructions) instructions->resetLayout();
}
