// A menu item drawn by up to three images: the normal one, one shown while selected and one
// shown while disabled. Any node can be an image (sprite, label, colour layer, container).
//
// Setting an image adds it as a child, anchored at its bottom-left (0, 0) and placed at the
// item's origin (0, 0); the caller may move or re-anchor it afterwards. The item's content
// size becomes the normal image's content size (callers may set another one afterwards).
// While selected the selected image shows (the normal one when there is none); while
// disabled the disabled image shows (the normal one when there is none). Colour and opacity
// cascade from the item to its images.
#pragma once

#include "engine/widgets/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    [[nodiscard]] static MenuItemSprite* create(Node* normalImage, Node* selectedImage,
                                                Node* disabledImage, const Callback& callback);
    [[nodiscard]] static MenuItemSprite* create(Node* normalImage, Node* selectedImage,
                                                const Callback& callback = Callback());
    /// Any image may be null (a null normal image gives an item of size zero).
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                        const Callback& callback);

    /// Replaces an image (the old one is removed from the item); null removes it.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    /// Shows the image that fits the enabled and selected state, hides the others.
    void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image, int zOrder);

    // Children of this item (kept alive by the child list).
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace engine
