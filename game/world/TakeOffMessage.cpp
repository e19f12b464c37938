/*
 * Builds a bubble from three child nodes and animates it as the seconds run down. After creation,
 * setTime may be called every frame, since it acts only when the shown number changes; remove then
 * plays the exit and detaches the message from its parent. Tints run on the balloon sprite alone,
 * while pulses and the fade run on the message and so move all its children together.
 */
#include "world/TakeOffMessage.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "util/SafeFormat.h"

namespace {
constexpr float TINT_TIME = 0.3f;

engine::Sprite* frameSprite(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setSpriteFrame(frame);  // a missing frame leaves it empty
    return sprite;
}

engine::FiniteTimeAction* pulse() {
    return engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleTo::create(0.1f, 1.3f), 1.0f),
        engine::ScaleTo::create(0.2f, 1.0f));
}
}  // namespace

TakeOffMessage* TakeOffMessage::createTakeOffMessage() {
    auto* message = new TakeOffMessage();
    if (!message->init()) {
        delete message;
        return nullptr;
    }
    message->setup();
    message->autorelease();
    return message;
}

void TakeOffMessage::setup() {
    balloonSprite = frameSprite("message-ballons/rectangular.png");
    balloonSprite->setPosition(engine::Vec2(0.0f, 0.0f));
    iconSprite = frameSprite("icons/take-off.png");
    iconSprite->setPosition(engine::Vec2(16.0f, 5.0f));
    timeLabel = engine::Label::createWithTTF("", "fonts/LilitaOne.ttf", 18.0f);
    // Without the font a plain label takes its place, so the calls below and in setTime have a
    // label to work on.
    if (!timeLabel) timeLabel = engine::Label::create();
    timeLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
    timeLabel->setPosition(engine::Vec2(-7.0f, 5.0f));
    addChild(balloonSprite);
    addChild(iconSprite);
    addChild(timeLabel);
    // Lets the fade in remove, which runs on the message itself, reach the balloon, icon and
    // label.
    setCascadeOpacityEnabled(true);
}

void TakeOffMessage::setBgColor(const engine::Color3B& color) {
    balloonSprite->setColor(color);
}

void TakeOffMessage::setTime(int seconds) {
    // The last second shows 1 until the roll starts: the bubble never reads 0 (nor less) while
    // it waits or pops away.
    seconds = std::max(seconds, 1);
    // The clamp comes before this test, so 1, 0 and -1 all count as 1 and pulse once. The initial
    // -1 can never equal a clamped value, so the first call always gets through.
    if (seconds == shownTime) return;
    shownTime = seconds;
    if (seconds <= 3) {
        balloonSprite->runAction(engine::TintTo::create(TINT_TIME, RED));
    } else if (seconds <= 5) {
        balloonSprite->runAction(engine::TintTo::create(TINT_TIME, AMBER));
    }
    if (seconds > 10) {
        timeLabel->setString("!!!");
    } else {
        timeLabel->setString(safeFormat("%d", {seconds}));
        runAction(pulse());
    }
}

void TakeOffMessage::remove() {
    stopAllActions();
    runAction(engine::FadeOut::create(0.3f));
    // The two scale steps last 0.1 + 0.2 = 0.3 s, the same as the fade, so the message leaves its
    // parent only once it has faded out.
    runAction(
        engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.1f, 1.3f), 1.0f),
                                 engine::ScaleTo::create(0.2f, 1.0f),
                                 engine::CallFunc::create([this] { animateOutDone(); })));
}

void TakeOffMessage::animateOutDone() {
    // The parent may hold the last reference, so no member may be used after this.
    removeFromParentAndCleanup(true);
}
