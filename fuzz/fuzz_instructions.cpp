// Feeds arbitrary bytes to the instruction loader as "tutorials/level-tutorials.xml" (the
// page pictures are the shipped sheets), builds the all-instructions pages and the pages due
// before the first level, and steps through every page: nothing may crash, hang or read out
// of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGameSetup.h"
#include "pages/LevelInstructionsLayer.h"

namespace {

void walk(LevelInstructionsLayer* layer) {
    if (!layer) return;
    orv::AppScene::getInstance()->addLayer(layer);
    fuzzgame::step(2, 0.1f);
    // Every page, then a little past the last (the end fades the layer out).
    for (std::int64_t i = 0; i < layer->getPageCount() && i < 64; ++i) {
        layer->gotoNext();
        fuzzgame::step(1, 0.1f);
    }
    layer->removeFromParent();
    fuzzgame::step(1, 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = fuzzgame::setUp("fuzz_instructions", {"tutorials"});
    fuzzgame::writeFile(root + "/" + LevelInstructionsLayer::INSTRUCTIONS_FILE,
                        std::string(reinterpret_cast<const char*>(data), size));
    walk(LevelInstructionsLayer::createAllInstructionsLayer());
    walk(LevelInstructionsLayer::createLevelInstructionsLayer(1));
    return 0;
}
