/*
 * Drives several actions at once from one fraction. Starting the group starts its children in list
 * order; update turns the group's time into seconds and then into each child's own fraction. A
 * child that reaches 1 is marked in finished_, which keeps later updates and stop away from it
 * until the next start clears the marks.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::span<FiniteTimeAction* const> actions) {
    auto* spawn = new Spawn();
    if (!spawn->initWithActions(actions)) {
        delete spawn;
        return nullptr;
    }
    spawn->autorelease();
    return spawn;
}

bool Spawn::initWithActions(std::span<FiniteTimeAction* const> actions) {
    actions_.clear();
    actions_.reserve(actions.size());
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    if (actions_.empty()) return false;
    ActionInterval::initWithDuration(longest);
    // Sized here as well as at the start, since stop indexes finished_ and may come before any
    // start.
    finished_.assign(actions_.size(), false);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) {
        action->startWithTarget(target);
        // A child may stop the group from its own start; the children after it must then not
        // begin.
        if (!isRunning()) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->isRunning()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float time) {
    const double now = static_cast<double>(time) * static_cast<double>(duration_);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> action = actions_[i];
        const double length = static_cast<double>(action->getDuration());
        float local = 1.0f;
        // With children of 1 and 4 seconds and duration_ 4, time 0.5 gives now = 2: the first gets
        // 1 and ends, the second gets 0.5. A zero-length child goes straight to 1.
        if (time < 1.0f && length > 0.0 && now + 1e-6 < length)
            local = static_cast<float>(now / length);
        action->update(local);
        if (!isRunning()) return;  // stopped from inside
        if (local == 1.0f) {
            finished_[i] = true;
            if (action->isRunning()) action->stop();
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> backs;
    for (const auto& action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        backs.push_back(back);
    }
    return Spawn::create(backs);
}

}  // namespace engine
