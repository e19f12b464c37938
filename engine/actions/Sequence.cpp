/*
 * Plays a list of actions back to back by mapping the sequence's 0 to 1 fraction onto running end
 * times. Initialisation stores the actions with their cumulative ends, startWithTarget only
 * rewinds the cursor, and update starts, drives, finishes and stops the actions as time passes
 * them. The cursor and its started flag are shared with stop, which ends the action in progress.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
// Slack on "has this action's end been reached", seconds (float frame times, see ActionInterval).
constexpr double kEndSlack = 1e-6;
}  // namespace

Sequence* Sequence::create(std::span<FiniteTimeAction* const> actions) {
    auto* sequence = new Sequence();
    if (!sequence->initWithActions(actions)) {
        delete sequence;
        return nullptr;
    }
    sequence->autorelease();
    return sequence;
}

bool Sequence::initWithActions(std::span<FiniteTimeAction* const> actions) {
    actions_.clear();
    actions_.reserve(actions.size());
    ends_.clear();
    ends_.reserve(actions.size());
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        total += static_cast<double>(action->getDuration());
        // Durations 1, 0 and 2 give ends 1, 1 and 3, so a zero-length action shares the end of the
        // one before it.
        ends_.push_back(total);
    }
    if (actions_.empty()) return false;
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_ && actions_[current_]->isRunning())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float time) {
    const double now = static_cast<double>(time) * static_cast<double>(duration_);
    while (current_ < actions_.size()) {
        // Hold a reference: a call-back may stop the sequence and its owner may let go of it.
        RefPtr<FiniteTimeAction> action = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        // A time of 1 finishes the remaining actions whatever rounding did to now. With ends 1 and
        // 3 and duration_ 3, time 0.5 gives now = 1.5: the first is finished and the second gets
        // (1.5 - 1) / 2 = 0.25.
        const bool finished = time >= 1.0f || now + kEndSlack >= ends_[current_];
        if (!finished) {
            const double length = ends_[current_] - start;
            action->update(length > 0.0 ? static_cast<float>((now - start) / length) : 1.0f);
            return;
        }
        action->update(1.0f);
        if (!isRunning()) return;  // stopped from inside (its node removed, say)
        if (action->isRunning()) action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> backs;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        // Has to fail here, because create skips null entries and would return a shorter sequence
        // instead.
        if (!back) return nullptr;
        backs.push_back(back);
    }
    return Sequence::create(backs);
}

}  // namespace engine
