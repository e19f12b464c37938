// Test helpers: a node that records what it is told, in order, into a shared log, and a
// fixture that gives every test a fresh director with a running scene and no view.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace probe {

using Log = std::vector<std::string>;

class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(const std::string& name, Log* log) {
        auto* node = new ProbeNode();
        node->setName(name);
        node->log_ = log;
        node->autorelease();
        return node;
    }
    ~ProbeNode() override {
        if (destroyed_) *destroyed_ = true;
        if (log_) log_->push_back(getName() + ".destroyed");
    }
    void onEnter() override {
        engine::Node::onEnter();
        record("enter");
    }
    void onExit() override {
        record("exit");
        engine::Node::onExit();
    }
    void update(float) override {
        record("update");
        if (onUpdate) onUpdate();
    }
    void draw(engine::Renderer*, const engine::AffineTransform&, uint32_t) override {
        record("draw");
        if (onDraw) onDraw();
    }

    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    bool* destroyed_ = nullptr;

private:
    void record(const char* what) {
        if (log_) log_->push_back(getName() + "." + what);
    }
    Log* log_ = nullptr;
};

/// A fresh director per test, running an empty scene; no view, so step() draws nothing.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        engine::AutoreleasePool::getInstance().drain();
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    /// `frames` steps of `dt` seconds.
    void run(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) director->step(dt);
    }

    Log log;  // outlives every node of the test (TearDown frees them first)
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;  // held by the director
};

}  // namespace probe
