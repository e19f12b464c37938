#include "pages/MeetTheFleet.h"

#include <cstdio>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/InterfaceUtils.h"
#include "menus/SimpleTextButton.h"
#include "pages/MeetTheFleetCell.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {

constexpr float kBackgroundSide = 100.0f;

}  // namespace

MeetTheFleet* MeetTheFleet::createMeetTheFleet() {
    MeetTheFleet* page = engine::createAutoreleased<MeetTheFleet>();
    if (!page || !page->build()) return nullptr;
    return page;
}

MeetTheFleet::~MeetTheFleet() {
    if (!sheetLoaded) return;
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        scene->unloadSprites(MeetTheFleetCell::SHEET);
}

bool MeetTheFleet::build() {
    setName(LAYER_NAME);
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (scene) {
        scene->loadSprites(MeetTheFleetCell::SHEET);
        sheetLoaded = true;
    }

    menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    background =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), kBackgroundSide, kBackgroundSide);
    background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    logo = engine::Sprite::createWithSpriteFrameName(LOGO_FRAME);
    if (logo)
        logo->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    else
        std::fprintf(stderr, "%s: no frame \"%s\"; the page shows no logo\n",
                     MeetTheFleetCell::SHEET, LOGO_FRAME);
    cells = engine::Sprite::create();
    cells->setCascadeOpacityEnabled(true);
    MeetTheFleetCell::fillFleetRow(cells);
    const float width = scene ? scene->getMargin().width : FULL_ROW_WIDTH;
    if (width < FULL_ROW_WIDTH) cells->setScale(width / FULL_ROW_WIDTH);

    SimpleTextButton* back = InterfaceUtils::getBackTitle(
        orv::AppLanguage::getInstance()->getString("meet-the-fleet-page", "MEET THE FLEET"),
        [this](engine::Ref* sender) { btnPress(sender); });
    if (!back) return false;
    back->setPosition(0.0f, 0.0f);
    menu->addChild(back);
    addActiveNode(menu);

    addChild(background);
    addChild(cells);
    if (logo) addChild(logo);
    addChild(menu);
    setCascadeOpacityEnabled(true);
    background->setCascadeOpacityEnabled(true);
    resetLayout();
    return true;
}

void MeetTheFleet::btnPress(engine::Ref* sender) {
    (void)sender;
    if (!eventsActive()) return;
    deactivateEvents();
    orv::AppSound::getInstance()->playSound("btn-press");
    orv::AppLayer* next = Screens::make(Screens::table().startPage);
    if (!next) {
        std::fprintf(stderr, "fleet page: no start page to go back to; the page stays\n");
        activateEvents();
        return;
    }
    replaceAppLayer(next);
}

void MeetTheFleet::resetLayout() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene) return;
    const orv::AppScene::Margin margin = scene->getMargin();
    menu->setPosition(margin.left, margin.topEdge);
    cells->setPosition(margin.center);
    if (logo) logo->setPosition(margin.rightEdge, margin.topEdge);
    background->setScale(margin.width / kBackgroundSide, margin.height / kBackgroundSide);
    background->setPosition(0.0f, 0.0f);
}
