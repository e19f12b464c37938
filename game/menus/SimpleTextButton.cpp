/*
 * Wraps a node built by the caller in a menu item and tints that node on press and release, with
 * the times and colour of SimpleButton, so both kinds of button respond alike.
 */
#include "menus/SimpleTextButton.h"

#include "engine/actions/TintTo.h"
#include "menus/SimpleButton.h"

SimpleTextButton* SimpleTextButton::createSimpleTextButton(engine::Node* node,
                                                           const Callback& callback, int tag) {
    // Refused before anything is allocated, as the node is the button's only image.
    if (!node) return nullptr;
    auto* button = new SimpleTextButton();
    if (button->initWithImages(node, nullptr, nullptr, callback)) {
        button->setTag(tag);
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

void SimpleTextButton::selected() {
    if (Node* node = getNormalImage()) {
        node->stopAllActions();
        node->runAction(
            engine::TintTo::create(SimpleButton::PRESS_TINT_TIME, SimpleButton::PRESSED_COLOR));
    }
    MenuItemSprite::selected();
}

void SimpleTextButton::unselected() {
    // Looked up at each release, so the image the item holds now is the one tinted back.
    if (Node* node = getNormalImage()) {
        node->stopAllActions();
        node->runAction(
            engine::TintTo::create(SimpleButton::RELEASE_TINT_TIME, engine::Color3B::white()));
    }
    MenuItemSprite::unselected();
}
