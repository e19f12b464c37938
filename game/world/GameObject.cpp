// [SECTION] Creation and data   [SECTION] Motion   [SECTION] Screen edges   [SECTION] Textures
#include "world/GameObject.h"

#include <algorithm>
#include <cmath>

#include "data/AppData.h"
#include "engine/base/Math.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "frame/SafeArea.h"
#include "util/StringUtils.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"

std::int64_t GameObject::OBJECT_ID = 1;

namespace {

constexpr float PI_F = engine::kPi;
constexpr float TWO_PI_F = 2.0f * engine::kPi;

// An angle in radians read from an "initialRotation" value: "RANDOM" or degrees.
float readInitialRotation(const engine::Value& value) {
    // Dividing a 32-bit draw by 2^32 gives a fraction of a full turn: a draw of 2147483648 gives
    // 0.5, hence pi radians.
    if (value.getType() == engine::Value::Type::String && value.asString() == "RANDOM") {
        const double r = static_cast<double>(engine::arc4random());
        return static_cast<float>(r / 4294967296.0 * (2.0 * engine::kPiDouble));
    }
    return engine::degreesToRadians(value.asFloat());
}

}  // namespace

// [SECTION] Creation and data

GameObject* GameObject::createGameObject() {
    auto* object = new GameObject();
    // Starting comes before autorelease, so a failed object can be deleted here without the pool
    // releasing it a second time.
    if (!object->start()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

engine::Size GameObject::getSafeAreaInset() {
    return SafeArea::getInstance()->getSafeArea();
}

bool GameObject::start() {
    // The scale is settled first because every length read from data afterwards is multiplied by
    // objectScale.
    setHdScale();
    isZeppelin = false;
    isDynamic = false;
    isCollidable = false;
    showsWarnings = false;
    warnsOthers = false;
    hasCollisions = false;
    hasLeftScreen = false;
    targetOffset = engine::Vec2(0.0f, 0.0f);
    // The id is taken before the sprite initialises, so a failed start still uses one up and ids
    // can have gaps.
    objectId = OBJECT_ID++;
    speed = 0.0f;
    speedMultiplier = 1.0f;
    touchRadius = 0.0f;
    warningRadius = 0.0f;
    heading = 0.0f;
    targetHeading = 0.0f;
    angularVelocity = 0.0f;
    headingSpring = 0.0f;
    direction = engine::Vec2(1.0f, 0.0f);
    headingDamping = DEFAULT_HEADING_DAMPING;
    status = IDLE;
    return engine::Sprite::init();
}

void GameObject::setHdScale() {
    GameContext* game = GameContext::current();
    objectScale = (game == nullptr || game->isHdLevel) ? 1.0f : AppData::getInstance()->hdScale;
}

// Placement comes last because it measures the bounding box, which the frame, rotation and scale
// change. The rotation is added to the current heading and leaves targetHeading alone; with the
// spring still at 0, as start sets it, the object keeps that heading.
void GameObject::setObjectData(const engine::ValueMap& d) {
    if (const engine::Value* img = engine::findValue(d, "img")) setSpriteFrame(img->asString());
    if (const engine::Value* rotation = engine::findValue(d, "initialRotation"))
        rotate(readInitialRotation(*rotation));
    if (const engine::Value* scale = engine::findValue(d, "scale")) setScale(scale->asFloat());
    if (const engine::Value* alpha = engine::findValue(d, "alpha")) {
        setCascadeOpacityEnabled(true);
        // Clamping precedes the narrowing cast; without it an alpha of 300 would wrap round to 44.
        setOpacity(static_cast<uint8_t>(std::clamp(alpha->asInt(), 0, 255)));
    }
    setInitialPosition(d);
}

// An absent key leaves that axis at the middle of the visible area. Keywords use half the bounding
// box to keep the sprite's edge on the safe-area inset, while numbers place its position directly.
void GameObject::setInitialPosition(const engine::ValueMap& d) {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    const engine::Size inset = getSafeAreaInset();
    const engine::Size box = getBoundingBox().size;
    const float hw = box.width / 2.0f;
    const float hh = box.height / 2.0f;

    float x = v.width / 2.0f;
    if (const engine::Value* vx = engine::findValue(d, "x")) {
        const std::string word = vx->getType() == engine::Value::Type::String ? vx->asString() : "";
        if (word == "LEFT") {
            x = inset.width + hw;
        } else if (word == "CENTER") {
            x = v.width / 2.0f;
        } else if (word == "RIGHT") {
            x = v.width - hw - inset.width;
        } else {
            // Centre the design width on a wider (or narrower) screen; the shift floors.
            const int k = static_cast<int>(v.width - AppData::getInstance()->getDesignWidth()) >> 1;
            // With a visible width of 1101 and a design width of 1024, k is 38, so x = 100 at
            // scale 0.5 with no inset lands at (38 + 100) * 0.5 = 69. The centring shift is scaled
            // together with the coordinate.
            x = (static_cast<float>(k) + vx->asFloat()) * objectScale + inset.width;
        }
    }
    float y = v.height / 2.0f;
    if (const engine::Value* vy = engine::findValue(d, "y")) {
        const std::string word = vy->getType() == engine::Value::Type::String ? vy->asString() : "";
        if (word == "TOP") {
            y = v.height - hh - inset.height;
        } else if (word == "MIDDLE") {
            y = v.height / 2.0f;
        } else if (word == "BOTTOM") {
            y = hh + inset.height;
        } else {
            // Unlike x, y gets no centring shift; it is measured up from the bottom inset.
            y = vy->asFloat() * objectScale + inset.height;
        }
    }
    // Offsets are added after the keyword or number is resolved, so they also nudge an object
    // placed by "LEFT" or "TOP".
    if (const engine::Value* ox = engine::findValue(d, "offsetX")) x += ox->asFloat() * objectScale;
    if (const engine::Value* oy = engine::findValue(d, "offsetY")) y += oy->asFloat() * objectScale;
    setPosition(x, y);
}

// The sine is negated because headings grow clockwise while y points up: pi/2 gives (0, -1),
// straight down. The sprite's shown rotation changes only at the next rotate().
void GameObject::setInitialDirection(double angle) {
    heading = targetHeading = static_cast<float>(angle);
    direction =
        engine::Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(-std::sin(angle)));
}

void GameObject::setCollisions(const engine::ValueMap& d) {
    const engine::Value* list = engine::findValue(d, "collisions");
    if (list && list->getType() == engine::Value::Type::Vector) {
        const engine::ValueVector& circles = list->asValueVector();
        for (auto it = circles.rbegin(); it != circles.rend(); ++it) {
            // Entries that are not maps are skipped, and a missing x, y or r counts as 0.
            if (it->getType() != engine::Value::Type::Map) continue;
            const engine::ValueMap& c = it->asValueMap();
            auto number = [&c](const char* key) {
                const engine::Value* v = engine::findValue(c, key);
                return v ? v->asFloat() : 0.0f;
            };
            collisions.emplace_back(number("x") * objectScale, number("y") * objectScale,
                                    number("r") * objectScale);
        }
    }
    hasCollisions = !collisions.empty();
}

void GameObject::setCollisions(const std::vector<Collision>& circles) {
    // The circles are copied before scaling, so the caller's list keeps its unscaled values.
    collisions = circles;
    hasCollisions = !collisions.empty();
    if (objectScale != 1.0f) {
        for (Collision& c : collisions) c.scaleHD(AppData::getInstance()->hdScale);
    }
}

void GameObject::setQuadTreeBoundingBoxFromCollisions() {
    if (!hasCollisions) return;
    float e = 0.0f;
    // The square is centred on the position, so it holds the circles at whatever heading. Circles
    // with distance 10, radius 5 and distance 0, radius 12 give e = 15 and a box from -15 to 15.
    for (const Collision& c : collisions) e = std::max(e, c.distance + c.radius);
    quadTreeBox = Geometrics::Rectangle(-e, -e, e, e);
}

void GameObject::setQuadTreeBoundinBox(const engine::ValueMap& d) {
    const engine::Value* box = engine::findValue(d, "quadTreeBoundingBox");
    if (!box) return;
    std::vector<float> n = splitf(box->asString(), ',');
    // Padding makes the four reads below valid for a short list: "-20,-10,20" gets a maxY of 0.
    // Extra numbers are dropped.
    n.resize(4, 0.0f);
    quadTreeBox = Geometrics::Rectangle(n[0], n[1], n[2], n[3]);
}

// [SECTION] Motion

void GameObject::update(float dt) {
    frameTime = static_cast<float>(static_cast<double>(dt) * GameGlobals::GAME_SPEED_FAKTOR);
    // The unscaled dt is passed on because the motion applies PLANES_SPEED_FAKTOR itself; passing
    // frameTime would count the game speed twice.
    updateLineal(dt);
}

void GameObject::updateLineal(float dt) {
    // An object at rest skips the edge checks as well, so it neither bounces nor leaves the
    // screen, but its heading is still updated.
    if (speed != 0.0f) {
        const float d =
            static_cast<float>(dt * speed * GameGlobals::PLANES_SPEED_FAKTOR * speedMultiplier);
        // Motion follows direction, not heading. Heading only turns the sprite and may lag behind
        // after a change of course.
        setPosition(getPosition() + direction * d);
        if (player != USER)
            checkLeavingScreen();
        else
            checkScreenBoundaries();
    }
    updateRotation(dt);
}

void GameObject::updateRotation(float dt) {
    if (status == FALLING) {
        // A fall turns in game time, as it flies: the speed control hastens both alike.
        const float k =
            static_cast<float>(static_cast<double>(dt) * GameGlobals::GAME_SPEED_FAKTOR);
        // The helicopter's spin bypasses the spring and leaves targetHeading as it was. At game
        // speed 1 a dt of 0.02 turns it 6 * 0.02 = 0.12 radians.
        if (kind == HELICOPTER && !isZeppelin) {
            rotate(FALLING_HELICOPTER_SPIN * k);
            return;
        }
        // Here only the target moves and the spring below makes the heading follow, so the fall
        // shows no turn while headingSpring is 0. A zeppelin's target turns at half the rate.
        if (kind == PLANE) targetHeading += fallingTurnRate * k;
        if (kind == HELICOPTER && isZeppelin) targetHeading += fallingTurnRate * k * 0.5f;
    }
    const float e = static_cast<float>(Geometrics::angleDiff(targetHeading, heading));
    const float pull = static_cast<float>(static_cast<double>(headingSpring) * dt *
                                          GameGlobals::PLANES_SPEED_FAKTOR * speedMultiplier);
    // Damping multiplies the old velocity and the new pull together. From rest, an error of 1 with
    // a pull of 1 and damping 0.05 gives 0.05 radians for this frame. The result is already per
    // frame, so rotate() takes it without dt.
    angularVelocity = (angularVelocity + e * pull) * headingDamping;
    rotate(angularVelocity);
}

void GameObject::rotate(float delta) {
    heading += delta;
    // fmod leaves a value strictly within one full turn either way, so a single correction reaches
    // [-pi, pi]: 3.0 + 0.5 = 3.5 becomes about -2.78.
    heading = std::fmod(heading, TWO_PI_F);
    if (heading < -PI_F) heading += TWO_PI_F;
    if (heading > PI_F) heading -= TWO_PI_F;
    setRotation(engine::radiansToDegrees(heading));
}

// [SECTION] Screen edges

void GameObject::checkScreenBoundaries() {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    const engine::Size inset = getSafeAreaInset();
    const int x = static_cast<int>(getPositionX());
    const int y = static_cast<int>(getPositionY());
    const int sx = static_cast<int>(inset.width);
    const int sy = static_cast<int>(inset.height);
    auto mirrorX = [this] {
        // Reflecting the angle as pi - h negates the cosine and keeps the sine, which matches
        // flipping direction.x. Both must change together, or the sprite would turn away from its
        // course.
        targetHeading = std::fmod(PI_F - targetHeading, TWO_PI_F);
        direction.x = -direction.x;
    };
    auto mirrorY = [this] {
        // A full turn minus h negates the sine only, the counterpart of flipping direction.y.
        targetHeading = std::fmod(TWO_PI_F - targetHeading, TWO_PI_F);
        direction.y = -direction.y;
    };
    if (x > static_cast<int>(v.width - inset.width)) {
        // Only outward motion is mirrored. An object still beyond the edge on the next frame is
        // already heading back, and a second flip would trap it there. The axes are tested
        // separately, so a corner can reverse both in one call.
        if (direction.x > 0.0f) mirrorX();
    } else if (x < sx) {
        if (direction.x < 0.0f) mirrorX();
    }
    if (y > static_cast<int>(v.height - inset.height)) {
        if (direction.y > 0.0f) mirrorY();
    } else if (y < sy) {
        if (direction.y < 0.0f) mirrorY();
    }
}

void GameObject::checkLeavingScreen() {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    const engine::Size inset = getSafeAreaInset();
    // The margin lets the whole body pass out of sight before removal: with radius 20, no inset
    // and a width of 1000, the limits are -40 and 1040.
    const float m = 2.0f * sizeRadius;
    const float left = inset.width - m;
    const float right = v.width - inset.width + m;
    const float bottom = inset.height - m;
    const float top = v.height - inset.height + m;
    const float x = getPositionX();
    const float y = getPositionY();
    // Objects may start outside the margin, so leaving counts only after they have been inside
    // once; otherwise they would be removed on their first moving frame.
    if (!hasEnteredScreen) {
        if (left < x && x < right && bottom < y && y < top) hasEnteredScreen = true;
        return;
    }
    if (x > right || x < left || y > top || y < bottom) leaveScreen();
}

void GameObject::leaveScreen() {
    // The object is only marked here and stays in its containers until the layer's clean-up, so
    // this can run in the middle of its own update.
    status = REMOVED;
    hasLeftScreen = true;
}

// [SECTION] Textures

void GameObject::addTextures(const std::vector<Texture>& textures) {
    hasTextures = true;
    // A repeated call replaces the earlier layers instead of stacking new ones on them.
    if (textureContainer) textureContainer->removeFromParent();
    textureContainer = engine::Sprite::create();
    textureContainer->setScale(AppData::getInstance()->assetScale * objectScale);
    textureContainer->setCascadeOpacityEnabled(true);
    textureContainer->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // addTexture grows this size layer by layer, so it starts from zero and is handed to the
    // container only after the loop.
    textureSize = engine::Size(0.0f, 0.0f);
    for (auto it = textures.rbegin(); it != textures.rend(); ++it) addTexture(*it);
    textureContainer->setContentSize(textureSize);
    addChild(textureContainer);
}

void GameObject::addTexture(const Texture& texture) {
    if (!textureContainer) return;
    engine::Sprite* layer = engine::Sprite::createWithSpriteFrameName(texture.file);
    if (!layer) return;
    // Group numbers below 1 all share tag 0.
    layer->setTag(texture.group >= 1 ? texture.group : 0);
    layer->setAnchorPoint(texture.anchor);
    // Dividing by assetScale cancels that part of the container's scale: an offset of 10 at
    // assetScale 0.5 is stored as 20 and shows as 10 * objectScale.
    layer->setPosition(texture.offset * (1.0f / AppData::getInstance()->assetScale));
    layer->setCascadeColorEnabled(true);
    layer->setOpacity(static_cast<uint8_t>(std::clamp(texture.opacity, 0, 255)));
    // The sign flips because texture angles run counter-clockwise while the sprite's rotation runs
    // clockwise.
    if (texture.angle != 0.0f) layer->setRotation(-texture.angle);
    if (texture.scale.x != 1.0f) layer->setScaleX(texture.scale.x);
    if (texture.scale.y != 1.0f) layer->setScaleY(texture.scale.y);
    if (!(texture.defaultColor == engine::Color3B::white())) layer->setColor(texture.defaultColor);
    if (!texture.name.empty()) layer->setName(texture.name);
    textureContainer->addChild(layer, texture.zIndex);
    const engine::Size box = layer->getBoundingBox().size;
    // Width and height are maximised separately and offsets are ignored: layers of 40 by 10 and 20
    // by 30 give 40 by 30.
    textureSize = engine::Size(std::max(textureSize.width, box.width),
                               std::max(textureSize.height, box.height));
}
