/*
 * Converts one catalogue entry into an aircraft record. read() first checks that the required keys
 * exist, then copies the figures with defaults for optional ones, and last walks the nested lists
 * for textures, collision circles, rotors and damage trails. Those lists are walked from the end,
 * so the record holds them in reverse file order.
 */
#include "data/PlaneData.h"

#include "data/GameColors.h"
#include "util/StringUtils.h"
#include "util/ValueLookup.h"

namespace {

// read() dereferences "id", "type" and "collisions" without a further null check, so those three
// must stay in this list.
const char* const REQUIRED_KEYS[] = {"id",
                                     "type",
                                     "rTouch",
                                     "rWarning",
                                     "rSize",
                                     "speed",
                                     "warningScale",
                                     "forwardAngleDamping",
                                     "forwardAngleSpring",
                                     "collisions"};

}  // namespace

// An unknown name gives 0 and does not make read() reject the entry.
int PlaneData::typeFromString(const std::string& name) {
    if (name == "ALIEN_MOTHERSHIP") return 2;
    if (name == "PLANE") return 3;
    if (name == "HELICOPTER") return 4;
    return 0;
}

// The result is the position in NAMES plus one, so "FIGHTER" at index 3 gives 4. Reordering the
// array would change the codes; a new role belongs at the end, with the loop bound raised to
// match.
int PlaneData::extraTypeFromString(const std::string& name) {
    static const char* const NAMES[] = {"HEAVY_BOMBER", "DIVE_BOMBER", "TORPEDO_BOMBER",
                                        "FIGHTER",      "AIR_TANKER",  "RESCUE"};
    for (int i = 0; i < 6; ++i) {
        if (name == NAMES[i]) return i + 1;
    }
    return 0;
}

bool PlaneData::read(const engine::ValueMap& e, PlaneData& out, std::string& problem) {
    // Only the presence of a key is tested, not its value. The first missing key ends the read
    // before `out` is touched.
    for (const char* key : REQUIRED_KEYS) {
        if (!engine::findValue(e, key)) {
            problem = std::string("lacks the required key \"") + key + "\"";
            return false;
        }
    }
    // Resetting the record matters because the lists below are appended to: a reused `out` would
    // otherwise keep the previous model's circles and rotors.
    out = PlaneData();
    out.id = engine::findValue(e, "id")->asString();
    const engine::Value* sprite = engine::findValue(e, "sprite");
    out.sprite = sprite ? sprite->asString() : out.id;

    out.speed = floatOr(e, "speed", 0.0f);
    out.forwardAngleDamping = floatOr(e, "forwardAngleDamping", 0.0f);
    // Stored at 60 times the file's figure: 0.5 in the catalogue becomes 30.
    out.forwardAngleSpring = floatOr(e, "forwardAngleSpring", 0.0f) * 60.0f;
    out.rTouch = floatOr(e, "rTouch", 0.0f);
    out.rWarning = floatOr(e, "rWarning", 0.0f);
    out.rSize = floatOr(e, "rSize", 0.0f);
    out.warningScale = floatOr(e, "warningScale", 0.0f);
    out.pathRearDistance = floatOr(e, "pathRearDistance", 10.0f);
    out.pathFrontalDistance = floatOr(e, "pathFrontalDistance", 10.0f);
    out.damage = floatOr(e, "damage", 100.0f);
    const engine::Value* engines = engine::findValue(e, "engines-required-to-fly");
    out.enginesRequiredToFly = engines ? engines->asInt() : 1;
    out.enginesDamageTimeOut = floatOr(e, "engines-damage-time-out", 2.0f);

    out.type = typeFromString(engine::findValue(e, "type")->asString());
    const engine::Value* extra = engine::findValue(e, "extra-type");
    out.extraType = extra ? extraTypeFromString(extra->asString()) : 0;

    GameObjectTexture::getTexturesData(out.textures, e, TEXTURE_PATTERN);
    // Texture layers take precedence over the "sprite" key and the id fallback set above. The list
    // is reversed, so back() is the layer written first.
    if (!out.textures.empty()) out.sprite = out.textures.back().file;  // first in the file

    const engine::ValueVector& collisions = engine::findValue(e, "collisions")->asValueVector();
    for (auto it = collisions.rbegin(); it != collisions.rend(); ++it) {
        out.collisions.emplace_back(it->asString());
    }

    if (const engine::Value* rotors = engine::findValue(e, "rotors")) {
        const engine::ValueVector& list = rotors->asValueVector();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const std::vector<std::string> fields = split(it->asString(), ',');
            // Color is the optional fifth field. A shorter rotor fails the whole entry, leaving
            // `out` partly filled.
            if (fields.size() < 4) {
                problem = "has a rotor \"" + it->asString() +
                          "\" with fewer than four fields (x,y,sprite,speed[,color])";
                return false;
            }
            RotorData rotor;
            rotor.position = {parseDecimalFloat(fields[0]), parseDecimalFloat(fields[1])};
            // "WHITE" has no entry in the aircraft palette; it comes out white through the
            // lookup's fallback, as does an unknown fifth field.
            rotor.color = GameColors::stringToColor(fields.size() >= 5 ? fields[4] : "WHITE");
            rotor.sprite = fields[2];
            rotor.speed = parseDecimalFloat(fields[3]);
            out.rotors.push_back(rotor);
        }
    }

    if (const engine::Value* trails = engine::findValue(e, "damage-trails")) {
        const engine::ValueMap& t = trails->asValueMap();
        const engine::Value* maxTrails = engine::findValue(t, "max-trails");
        out.damageTrail.maxTrails = maxTrails ? maxTrails->asInt() : 1;
        // Removes the default centre point, which would otherwise add a trail to those listed. An
        // entry that has "damage-trails" but no "positions" therefore ends with an empty list.
        out.damageTrail.positions.clear();
        if (const engine::Value* positions = engine::findValue(t, "positions")) {
            const engine::ValueVector& list = positions->asValueVector();
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                const engine::ValueMap& p = it->asValueMap();
                out.damageTrail.positions.emplace_back(floatOr(p, "x", 0.0f),
                                                       floatOr(p, "y", 0.0f));
            }
        }
    } else {
        out.damageTrail = DamageTrailData();  // one trail from the centre
    }
    return true;
}
