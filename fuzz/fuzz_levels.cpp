// Feeds arbitrary bytes to the level catalogue loader: the input, cut at the first line
// "====", is the group file and the "classic" group's index file (the whole input is both
// when there is no such line). Then every look-up the game makes is run on what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/AppLevels.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "util/SafeFormat.h"

namespace {

std::string setUp() {
    char pattern[] = "/tmp/fuzz_levels.XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    const std::string root(dir);
    std::filesystem::create_directories(root + "/levels/classic");
    engine::UserDefault::setDataPath(root);
    engine::FileUtils::getInstance()->setSearchPaths({root});
    return root;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = setUp();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find("\n====\n");
    writeFile(root + "/levels/groups.xml", input.substr(0, cut));
    writeFile(root + "/levels/classic/index.xml",
              cut == std::string::npos ? input : input.substr(cut + 6));

    AppLevels* levels = AppLevels::getInstance();
    levels->readData();
    std::size_t sum = 0;
    for (const AppLevelGroup& group : levels->groups) {
        sum += static_cast<std::size_t>(levels->getNumberOfLevels(group.id));
        sum += levels->getGroupKey(group.id).size();
        for (const AppLevel& level : group.levels) {
            const AppLevel copy = levels->getLevelData(level.id);
            sum += levels->getLevelFullFolder(copy.id, "level.xml").size();
            sum += static_cast<std::size_t>(levels->getLevelGroupId(copy.id));
            sum += levels->isLevelForTablets(copy.id) ? 1 : 0;
            sum += safeFormat(levels->getLevelScoreStr(copy.id), {1LL, 2LL}).size();
        }
    }
    sum += levels->getLevelData(-1).folder.size();
    volatile std::size_t sink = sum;
    (void)sink;
    return 0;
}
