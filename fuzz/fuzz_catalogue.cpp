// Feeds arbitrary bytes to the aircraft catalogue loader as the catalogue file, then reads
// every record the way aircraft do. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/AppData.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

// The scratch folder is the only search path, so the loader meets the fuzzed catalogue and no
// shipped one. The subfolder is made here because ofstream creates files but not folders.
std::string setUp() {
    char pattern[] = "/tmp/fuzz_catalogue.XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    const std::string root(dir);
    std::filesystem::create_directories(root + "/planes");
    engine::UserDefault::setDataPath(root);
    engine::FileUtils::getInstance()->setSearchPaths({root});
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = setUp();
    {
        // The inner block closes the stream, which flushes the bytes before loadData() reads them;
        // trunc drops the previous, perhaps longer, input.
        std::ofstream out(root + "/" + AppData::CATALOGUE_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A new object for each input, so no records carry over from the last one.
    AppData app;
    app.loadData();
    float sum = 0.0f;
    for (const auto& [id, record] : app.planes) {
        // Looks the record up again by id, to run getPlaneData() as well as the loader.
        const PlaneData copy = app.getPlaneData(id);
        for (const Collision& c : copy.collisions) sum += c.radiusSquared + c.distance + c.angle;
        for (const RotorData& r : copy.rotors) sum += r.speed + static_cast<float>(r.sprite.size());
        for (const GameObjectTexture& t : copy.textures)
            sum += t.scale.x + static_cast<float>(t.file.size());
        sum += static_cast<float>(copy.damageTrail.positions.size() + copy.damageTrail.maxTrails);
    }
    // The volatile store keeps the compiler from dropping the reads above as unused.
    volatile float sink = sum;
    (void)sink;
    return 0;
}
