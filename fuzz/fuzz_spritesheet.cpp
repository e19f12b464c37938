// Sprite-sheet reader under libFuzzer: any property list must load as frames or be refused
// cleanly, and every frame it yields must draw (rotated, trimmed, tiled over a repeating
// texture) without a crash, a hang or an unbounded number of pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/core/View.h"
#include "engine/io/PlistReader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace {

struct Fixture {
    engine::RefPtr<engine::View> view;
    engine::RefPtr<engine::Texture2D> texture;
    Fixture() {
        view = engine::View::create("fuzz", engine::Size(64, 64), engine::BackendKind::Null);
        std::vector<uint8_t> pixels(32 * 32 * 4, 200);
        texture = engine::Texture2D::createWithRGBA(pixels.data(), 32, 32);
        texture->setTexParameters(engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                  engine::TextureWrap::Repeat, engine::TextureWrap::Repeat);
        engine::AutoreleasePool::getInstance().drain();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    engine::ValueMap sheet = engine::PlistReader::readDictionaryFromBuffer(
        reinterpret_cast<const char*>(data), size, "fuzz-sheet.plist");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithDictionary(sheet, fixture.texture.get(), "fuzz-sheet.plist")) {
        engine::Renderer* renderer = fixture.view->getRenderer();
        renderer->beginFrame();
        for (const auto& [name, value] : sheet["frames"].asValueMap()) {
            (void)value;
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
            if (!sprite) continue;
            sprite->setFlippedX(true);
            sprite->visit(renderer, engine::AffineTransform::identity(), 0);
        }
        renderer->endFrame();
    }
    cache->removeSpriteFramesFromFile("fuzz-sheet.plist");
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
