// ActionManager: the running actions of every node.
//
// Each target with actions has a record holding a strong reference to the target and to each
// of its actions; the records sit in a list in the order they were made, with an index by
// node. Nothing is erased while the frame walk runs: removals mark an action dead (it is
// stopped at once and never stepped again), and dead actions and empty records are dropped
// after the walk. So actions (of any target) added, removed or finished from inside a step
// (a call-back that removes its own node, say) never leave the walk with a dangling pointer:
// the record keeps its target alive and its actions' references until the clean-up.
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
};

}  // namespace

struct ActionManager::Impl {
    std::vector<std::unique_ptr<TargetRecord>> records;  // order the records were made
    std::unordered_map<const Node*, TargetRecord*> byNode;
    int walking = 0;
    bool settling = false;
    bool anyDead = false;
    // What the clean-up leaves for later use, so that a running game whose nodes start and
    // finish actions all the time does not allocate for it: the clean-up's own lists, emptied
    // (a clean-up started while one runs takes fresh ones), and dropped records with their
    // index entries, emptied, for targets that start actions later.
    static constexpr size_t kSpareRecords = 64;
    std::vector<RefPtr<Action>> spareDeadActions;
    std::vector<std::unique_ptr<TargetRecord>> spareDropped;
    std::vector<std::unique_ptr<TargetRecord>> spareRecords;
    std::vector<decltype(byNode)::node_type> spareIndexEntries;

    TargetRecord* find(const Node* target) const {
        auto it = byNode.find(target);
        return it == byNode.end() ? nullptr : it->second;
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
        if (walking > 0 || settling || !anyDead) return;
        settling = true;
        anyDead = false;
        // Dead actions and empty records are moved out first and freed at the end: freeing
        // them may free nodes whose destructors call back into the manager, which must then
        // find consistent lists (and may settle again).
        std::vector<RefPtr<Action>> deadActions = std::move(spareDeadActions);
        std::vector<std::unique_ptr<TargetRecord>> dropped = std::move(spareDropped);
        deadActions.clear();
        dropped.clear();
        size_t kept = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            TargetRecord& record = *records[i];
            for (RunningAction& ra : record.actions)
                if (ra.dead) deadActions.push_back(std::move(ra.action));
            std::erase_if(record.actions, [](const RunningAction& ra) { return ra.dead; });
            if (record.actions.empty()) {
                auto entry = byNode.extract(record.target.get());
                if (entry && spareIndexEntries.size() < kSpareRecords)
                    spareIndexEntries.push_back(std::move(entry));
                dropped.push_back(std::move(records[i]));
            } else {
                if (kept != i) records[kept] = std::move(records[i]);
                ++kept;
            }
        }
        records.resize(kept);
        settling = false;
        deadActions.clear();
        for (std::unique_ptr<TargetRecord>& record : dropped) {
            record->target.reset();  // may free the node, which may call back in
            record->paused = false;
            if (spareRecords.size() < kSpareRecords) spareRecords.push_back(std::move(record));
        }
        dropped.clear();
        if (deadActions.capacity() > spareDeadActions.capacity())
            spareDeadActions = std::move(deadActions);
        if (dropped.capacity() > spareDropped.capacity()) spareDropped = std::move(dropped);
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Impl& m = *impl_;
    TargetRecord* record = m.find(target);
    if (!record) {
        std::unique_ptr<TargetRecord> fresh;
        if (m.spareRecords.empty()) {
            fresh = std::make_unique<TargetRecord>();
        } else {
            fresh = std::move(m.spareRecords.back());
            m.spareRecords.pop_back();
        }
        fresh->target = target;
        fresh->paused = paused;
        record = fresh.get();
        m.records.push_back(std::move(fresh));
        if (m.spareIndexEntries.empty()) {
            m.byNode.emplace(target, record);
        } else {
            auto entry = std::move(m.spareIndexEntries.back());
            m.spareIndexEntries.pop_back();
            entry.key() = target;
            entry.mapped() = record;
            m.byNode.insert(std::move(entry));
        }
    }
    record->actions.push_back(RunningAction{RefPtr<Action>(action), false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    Impl& m = *impl_;
    for (size_t i = 0; i < m.records.size(); ++i) {
        TargetRecord* record = m.records[i].get();
        for (size_t j = 0; j < record->actions.size(); ++j) m.kill(record->actions[j]);
    }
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
    ++m.walking;
    // Records and actions added during the walk wait for the next frame.
    const size_t recordCount = m.records.size();
    for (size_t i = 0; i < recordCount; ++i) {
        TargetRecord* record = m.records[i].get();  // stable: records only go in settle()
        const size_t count = record->actions.size();
        for (size_t j = 0; j < count && !record->paused; ++j) {
            if (record->actions[j].dead) continue;
            // The record keeps the action referenced until settle(), even if the list grows
            // (and moves) during the step.
            Action* action = record->actions[j].action.get();
            action->step(dt);
            RunningAction& after = record->actions[j];
            if (!after.dead && action->isDone()) m.kill(after);
        }
    }
    --m.walking;
    m.settle();
}

}  // namespace engine
