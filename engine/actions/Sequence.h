// Runs actions one after the other; its duration is the sum of theirs.
//
// Each action is started when the sequence's time reaches it and gets update(1.0) and stop()
// before the next one starts, also when one frame passes several of them, so every action of
// the sequence (instant call-backs included) runs exactly once per run of the sequence. When an
// action stops the sequence from inside (a call-back that removes the node, say), the rest is
// not run.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    /// Null entries are skipped; null when no action is left.
    [[nodiscard]] static Sequence* create(std::span<FiniteTimeAction* const> actions);
    [[nodiscard]] static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::span<FiniteTimeAction* const>(actions.begin(), actions.size()));
    }
    /// Sequence::create(a, b, c): any number of actions (a trailing nullptr is allowed).
    template <typename... Actions>
    [[nodiscard]] static Sequence* create(FiniteTimeAction* first, Actions... rest) {
        FiniteTimeAction* const list[] = {first, rest...};
        return create(std::span<FiniteTimeAction* const>(list));
    }
    bool initWithActions(std::span<FiniteTimeAction* const> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    [[nodiscard]] Sequence* clone() const override;
    /// The reversed actions in the reverse order; null when one has no reverse.
    [[nodiscard]] Sequence* reverse() const override;

protected:
    Sequence() = default;

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // end time of each action, seconds from the sequence's start
    size_t current_ = 0;        // the action running now (actions before it are finished)
    bool currentStarted_ = false;
};

}  // namespace engine
