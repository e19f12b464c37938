// Feeds arbitrary bytes to the translation loader. The input, cut at lines "====", is the
// English translation file, the language list and the font list (a part that is not there is
// the whole input). Then every look-up the texts make is run on what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGameSetup.h"
#include "services/AppLanguage.h"

namespace {

std::vector<std::string> split(const std::string& input) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t cut; (cut = input.find("\n====\n", from)) != std::string::npos; from = cut + 6)
        parts.push_back(input.substr(from, cut - from));
    parts.push_back(input.substr(from));
    while (parts.size() < 3) parts.push_back(input);
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root =
        fuzzgame::setUp("fuzz_translation", {"languages", "fonts"}, false);
    const std::vector<std::string> parts =
        split(std::string(reinterpret_cast<const char*>(data), size));
    fuzzgame::writeFile(root + "/languages/english.xml", parts[0]);
    fuzzgame::writeFile(root + "/languages/list.xml", parts[1]);
    fuzzgame::writeFile(root + "/fonts/list.xml", parts[2]);
    orv::AppLanguage::destroyInstance();
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    language->init();
    std::size_t sum = 0;
    for (const char* section : {"start-page", "settings", "tutorial-page", "game", ""})
        for (const char* text : {"PLAY", "SETTINGS", "", "%s"})
            sum += language->getString(section, text).size();
    for (const auto& entry : language->getLanguages()) {
        sum += language->getLanguageString(entry.type).size();
        sum += language->getFontsAssetsFolder(entry.type).size();
        for (const auto& font : language->getFonts())
            sum += language->getFontFamily(font.name, entry.type).size();
    }
    sum += language->getLanguageString().size();
    volatile std::size_t sink = sum;
    (void)sink;
    return 0;
}
