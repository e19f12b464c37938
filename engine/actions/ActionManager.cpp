// ActionManager: the running actions of every node.
//
// Each target with actions has a record holding a strong reference to the target and to each
// of its actions. The frame walk works on a snapshot of the targets and retains every action
// for the length of its step, so actions (of any target) added, removed or finished from inside
// a step (a call-back that removes its own node, say) never leave the walk with a dangling
// pointer: removals mark the action dead, and dead actions and empty records are dropped after
// the walk.
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

struct RunningAction {
    RefPtr<Action> action;
    bool dead = false;
};

struct TargetRecord {
    RefPtr<Node> target;
    std::vector<RunningAction> actions;  // order of adding
    bool paused = false;
    uint64_t order = 0;  // when the record was made, so the walk goes in a stable order
};

}  // namespace

struct ActionManager::Impl {
    std::unordered_map<const Node*, TargetRecord> records;
    uint64_t nextOrder = 0;
    int walking = 0;
    bool anyDead = false;

    TargetRecord* find(const Node* target) {
        auto it = records.find(target);
        return it == records.end() ? nullptr : &it->second;
    }
    /// Marks `ra` dead and stops its action (once).
    void kill(RunningAction& ra) {
        if (ra.dead) return;
        ra.dead = true;
        anyDead = true;
        RefPtr<Action> keep = ra.action;
        if (keep->isRunning()) keep->stop();
    }
    void settle() {
        if (walking > 0 || !anyDead) return;
        anyDead = false;
        for (auto it = records.begin(); it != records.end();) {
            std::erase_if(it->second.actions, [](const RunningAction& ra) { return ra.dead; });
            if (it->second.actions.empty()) {
                // Erasing drops the record's reference to the target, which may delete it; move
                // the reference out first so the map is consistent when that happens.
                RefPtr<Node> target = std::move(it->second.target);
                it = records.erase(it);
            } else {
                ++it;
            }
        }
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Impl& m = *impl_;
    TargetRecord* record = m.find(target);
    if (!record) {
        TargetRecord fresh;
        fresh.target = target;
        fresh.paused = paused;
        fresh.order = m.nextOrder++;
        record = &m.records.emplace(target, std::move(fresh)).first->second;
    }
    record->actions.push_back(RunningAction{RefPtr<Action>(action), false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    Impl& m = *impl_;
    for (auto& [node, record] : m.records)
        for (auto& ra : record.actions) m.kill(ra);
    m.settle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl& m = *impl_;
    if (TargetRecord* record = m.find(target)) {
        for (size_t i = 0; i < record->actions.size(); ++i) m.kill(record->actions[i]);
    }
    m.settle();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Impl& m = *impl_;
    Node* target = action->getOriginalTarget();
    if (TargetRecord* record = target ? m.find(target) : nullptr) {
        for (auto& ra : record->actions) {
            if (ra.action.get() == action && !ra.dead) {
                m.kill(ra);
                break;
            }
        }
    }
    m.settle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl& m = *impl_;
    if (TargetRecord* record = m.find(target)) {
        for (auto& ra : record->actions) {
            if (!ra.dead && ra.action->getTag() == tag) {
                m.kill(ra);
                break;
            }
        }
    }
    m.settle();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Impl& m = *impl_;
    if (TargetRecord* record = m.find(target)) {
        for (size_t i = 0; i < record->actions.size(); ++i) {
            RunningAction& ra = record->actions[i];
            if (!ra.dead && ra.action->getTag() == tag) m.kill(ra);
        }
    }
    m.settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (TargetRecord* record = impl_->find(target)) {
        for (auto& ra : record->actions)
            if (!ra.dead && ra.action->getTag() == tag) return ra.action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetRecord* record = impl_->find(target);
    if (!record) return 0;
    return static_cast<size_t>(std::count_if(record->actions.begin(), record->actions.end(),
                                             [](const RunningAction& ra) { return !ra.dead; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetRecord* record = impl_->find(target)) record->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetRecord* record = impl_->find(target)) record->paused = false;
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    // Snapshot of the targets in the order their records were made.
    std::vector<std::pair<uint64_t, RefPtr<Node>>> targets;
    targets.reserve(m.records.size());
    for (auto& [node, record] : m.records) targets.emplace_back(record.order, record.target);
    std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    ++m.walking;
    for (auto& [order, target] : targets) {
        // Actions added to this target during the walk wait for the next frame.
        TargetRecord* record = m.find(target.get());
        if (!record || record->order != order) continue;
        size_t count = record->actions.size();
        for (size_t i = 0; i < count; ++i) {
            record = m.find(target.get());  // a step may have removed every action (and the record stays)
            if (!record || record->paused || i >= record->actions.size()) break;
            RunningAction& ra = record->actions[i];
            if (ra.dead) continue;
            RefPtr<Action> action = ra.action;
            action->step(dt);
            record = m.find(target.get());
            if (!record || i >= record->actions.size()) break;
            RunningAction& after = record->actions[i];
            if (!after.dead && action->isDone()) m.kill(after);
        }
    }
    --m.walking;
    m.settle();
}

}  // namespace engine
