// Runs actions at the same time; its duration is the longest of theirs. Each action gets its
// own fraction of time and is finished (update(1.0), stop()) when its own duration has passed.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    /// Null entries are skipped; null when no action is left.
    [[nodiscard]] static Spawn* create(std::span<FiniteTimeAction* const> actions);
    [[nodiscard]] static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::span<FiniteTimeAction* const>(actions.begin(), actions.size()));
    }
    /// Spawn::create(a, b, c): any number of actions (a trailing nullptr is allowed).
    template <typename... Actions>
    [[nodiscard]] static Spawn* create(FiniteTimeAction* first, Actions... rest) {
        FiniteTimeAction* const list[] = {first, rest...};
        return create(std::span<FiniteTimeAction* const>(list));
    }
    bool initWithActions(std::span<FiniteTimeAction* const> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    [[nodiscard]] Spawn* clone() const override;
    [[nodiscard]] Spawn* reverse() const override;

protected:
    Spawn() = default;

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
