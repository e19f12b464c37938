// What a ScrollView tells its owner.
#pragma once

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (a drag, a deceleration step, an animated or a direct set).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
};

}  // namespace engine
