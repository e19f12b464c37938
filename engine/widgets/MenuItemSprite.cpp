/*
 * Shows one of up to three child nodes according to the item's enabled and selected flags. Every
 * setter and hook first changes its slot or flag and then calls updateImagesVisibility(), which
 * works out the visible image afresh, so the order of changes does not matter.
 */
#include "engine/widgets/MenuItemSprite.h"

#include "engine/base/Macros.h"

namespace engine {

namespace {
// Drawing order of the images inside the item: all below anything a button adds itself.
constexpr int kImageZOrder = 0;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    MenuItemSprite* item = new MenuItemSprite();
    if (item->initWithImages(normalImage, selectedImage, disabledImage, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage,
                                       const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    const Callback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

// Each slot needs a node of its own: one passed for two slots already has a parent when the second
// is set and trips the assertion. The slots are plain pointers, so the slot is overwritten as soon
// as its old image leaves the child list that kept it alive.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    if (slot == image) return;
    if (image) {
        ENGINE_ASSERT(image->getParent() == nullptr, "a menu item image must not have a parent");
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        image->setPosition(Vec2(0.0f, 0.0f));
        addChild(image, zOrder);
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image, kImageZOrder);
    // Only the normal image sets the size, which is also the touch area; removing it leaves the
    // last size in place.
    if (normalImage_) setContentSize(normalImage_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, kImageZOrder);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image, kImageZOrder);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled takes precedence over selected: an item disabled while pressed shows the disabled
    // image or, without one, the normal image, never the selected one. With no normal image
    // either, shown is null and nothing is visible.
    Node* shown = normalImage_;
    if (!enabled_) {
        if (disabledImage_) shown = disabledImage_;
    } else if (selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    if (normalImage_) normalImage_->setVisible(shown == normalImage_);
    if (selectedImage_) selectedImage_->setVisible(shown == selectedImage_);
    if (disabledImage_) disabledImage_->setVisible(shown == disabledImage_);
}

}  // namespace engine
