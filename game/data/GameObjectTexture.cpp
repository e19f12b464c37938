/*
 * Turns texture dictionaries into layer records, filling in a default for each absent key. A
 * record is built by the constructor; getTexturesData() runs it over a whole "textures" array and
 * appends to the caller's list without clearing it.
 */
#include "data/GameObjectTexture.h"

#include "data/GameColors.h"
#include "util/SafeFormat.h"
#include "util/ValueLookup.h"

GameObjectTexture::GameObjectTexture(const engine::ValueMap& d, const std::string& pattern) {
    file = safeFormat(pattern, {stringOr(d, "texture", "")});
    group = intOr(d, "group", -1);
    defaultColor = GameColors::stringToColor(stringOr(d, "defaultColor", ""));
    offset = {floatOr(d, "offsetX", 0.0f), floatOr(d, "offsetY", 0.0f)};
    anchor = {floatOr(d, "anchorX", 0.5f), floatOr(d, "anchorY", 0.5f)};
    angle = floatOr(d, "angle", 0.0f);
    // "scale" is the fallback for both axes, and an axis key overrides it: "scale" 2 with "scaleX"
    // 3 gives (3, 2).
    const float uniform = floatOr(d, "scale", 1.0f);
    scale = {floatOr(d, "scaleX", uniform), floatOr(d, "scaleY", uniform)};
    name = stringOr(d, "name", "");
    zIndex = intOr(d, "zIndex", 0);
    opacity = intOr(d, "opacity", 255);
}

void GameObjectTexture::getTexturesData(std::vector<GameObjectTexture>& out,
                                        const engine::ValueMap& dictionary,
                                        const std::string& pattern) {
    const engine::Value* textures = engine::findValue(dictionary, "textures");
    if (!textures) return;
    const engine::ValueVector& list = textures->asValueVector();
    // Callers rely on this reversal: PlaneData::read() takes the last record as the file's first
    // layer.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        out.emplace_back(it->asValueMap(), pattern);
    }
}
