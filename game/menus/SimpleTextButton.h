// A menu button whose face is any node the caller builds (usually a text in a box); that node
// darkens while a finger holds the button.
#pragma once

#include "engine/widgets/MenuItemSprite.h"

class SimpleTextButton : public engine::MenuItemSprite {
public:
    /// `node` becomes the button's image and the node that is tinted; `node` must not have a
    /// parent. Null when `node` is null.
    [[nodiscard]] static SimpleTextButton* createSimpleTextButton(engine::Node* node,
                                                                  const Callback& callback,
                                                                  int tag);

    void selected() override;
    void unselected() override;

protected:
    SimpleTextButton() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
};
