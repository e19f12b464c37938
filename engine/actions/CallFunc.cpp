/*
 * Holds a callable and runs it from update, whatever the progress value.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->initWithFunction(std::move(function));
    action->autorelease();
    return action;
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (function_) function_();
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(function_);
}

// A call has no opposite, so the reverse is a copy.
CallFunc* CallFunc::reverse() const {
    return clone();
}

}  // namespace engine
