// [SECTION] Instance  [SECTION] Text parsing  [SECTION] Sheets  [SECTION] Look-up and removal
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Macros.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// [SECTION] Instance

namespace {
SpriteFrameCache* gInstance = nullptr;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gInstance) gInstance = new SpriteFrameCache();
    return gInstance;
}

void SpriteFrameCache::destroyInstance() {
    // Deleting null does nothing, so this may run before the first getInstance() or twice in a
    // row.
    delete gInstance;
    gInstance = nullptr;
}

// [SECTION] Text parsing

namespace {

// Reads exactly `count` comma-separated numbers from a brace-nested text such as
// "{{1,2},{3,4}}"; the braces must balance and enclose everything.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Braces turn into commas here, which leaves a flat list: "{{1,2},{3,4}}" becomes
    // ",,1,2,,,3,4,,".
    std::string flat;
    int depth = 0;
    bool sawBrace = false;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') continue;
        if (ch == '{') {
            ++depth;
            sawBrace = true;
            flat.push_back(',');
        } else if (ch == '}') {
            if (--depth < 0) return false;
            flat.push_back(',');
        } else {
            // Outside the braces even a comma is refused, so "{1,2},{3,4}" fails at the comma
            // between its two groups.
            if (depth == 0) return false;
            flat.push_back(ch);
        }
    }
    if (!sawBrace || depth != 0) return false;
    int found = 0;
    size_t pos = 0;
    while (pos < flat.size()) {
        size_t end = flat.find(',', pos);
        if (end == std::string::npos) end = flat.size();
        // Touching separators leave empty pieces, which are skipped; what counts is how many
        // numbers there are, not how they are grouped.
        if (end > pos) {
            // Refusing a surplus number before it is stored keeps the writes within the caller's
            // array of `count` floats.
            if (found == count) return false;
            std::string token = flat.substr(pos, end - pos);
            char* stop = nullptr;
            float value = std::strtof(token.c_str(), &stop);
            // The whole token must be a number: "12px" stops at the "p" and fails. The finite
            // check turns away "nan", "inf" and values too large for a float, such as "1e99".
            if (stop == token.c_str() || *stop != '\0' || !std::isfinite(value)) return false;
            out[found++] = value;
        }
        pos = end + 1;
    }
    return found == count;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/hero.plist" gives "ui/",
    // and a name without a folder gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string resolveSheetPath(const std::string& plist) {
    return TextureCache::resolvePath(plist);
}

}  // namespace

bool SpriteFrameCache::parseRect(const std::string& text, Rect* out) {
    float v[4];
    // The numbers land in a local array first, so *out keeps its old value when parsing fails.
    // parseVec2() and parseSize() work the same way.
    if (!parseNumbers(text, v, 4)) return false;
    *out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool SpriteFrameCache::parseVec2(const std::string& text, Vec2* out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    *out = Vec2(v[0], v[1]);
    return true;
}

bool SpriteFrameCache::parseSize(const std::string& text, Size* out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    *out = Size(v[0], v[1]);
    return true;
}

// [SECTION] Sheets

std::string SpriteFrameCache::sheetKeyFor(const std::string& plist) const {
    std::string full = resolveSheetPath(plist);
    // A name that resolves gives the same key that addSpriteFramesWithFile() stores. One that does
    // not is used as it stands, which lets sheets added from a dictionary under a made-up key be
    // found again.
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string full = resolveSheetPath(plist);
    if (full.empty()) {
        logError("sprite sheet '%s' not found", plist.c_str());
        return false;
    }
    // The key is the resolved path, so two names leading to the same file count as one sheet. A
    // texture passed for a sheet already added has no effect.
    if (sheets_.count(full)) return true;
    // Read by the path just resolved (the name was checked there); malformed files are
    // reported by the reader and come back empty.
    ValueMap dictionary = FileUtils::getValueMapFromPath(full);
    const Value* frames = findValue(dictionary, "frames");
    if (!frames || frames->getType() != Value::Type::Map) {
        logError("sprite sheet '%s' has no \"frames\" dictionary", full.c_str());
        return false;
    }
    if (!texture) {
        std::string textureName;
        if (const Value* metadata = findValue(dictionary, "metadata")) {
            const ValueMap& meta = metadata->asValueMap();
            if (const Value* real = findValue(meta, "realTextureFileName"))
                textureName = real->asString();
            if (textureName.empty())
                if (const Value* name = findValue(meta, "textureFileName"))
                    textureName = name->asString();
        }
        if (textureName.empty()) {
            textureName = plist;
            size_t dot = textureName.find_last_of('.');
            // The dot starts an extension only if no slash follows it: "ui/hero.plist" becomes
            // "ui/hero.png", while "ui.v2/hero" keeps its folder and becomes "ui.v2/hero.png".
            if (dot != std::string::npos && textureName.find('/', dot) == std::string::npos)
                textureName.erase(dot);
            textureName += ".png";
        } else {
            // The folder comes from the name as passed in, not from the resolved path, so the
            // texture cache is given the same kind of name as the caller used.
            textureName = folderOf(plist) + textureName;
        }
        texture = Director::getInstance()->getTextureCache()->addImage(textureName);
        // Nothing has been entered in sheets_ up to here, so after a failure the same call can be
        // tried again.
        if (!texture) {
            logError("sprite sheet '%s': its texture '%s' cannot be loaded", full.c_str(),
                     textureName.c_str());
            return false;
        }
    }
    return addSpriteFramesWithDictionary(dictionary, texture, full);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& sheetKey) {
    const Value* framesValue = findValue(dictionary, "frames");
    if (!texture || !framesValue || framesValue->getType() != Value::Type::Map) {
        logError("sprite sheet '%s': no frames or no texture", sheetKey.c_str());
        return false;
    }
    // From here the sheet counts as loaded, even if all its frames turn out malformed. The
    // reference stays valid while add() uses sheets_, because inserting into an unordered_map does
    // not move its elements.
    std::vector<std::string>& names = sheets_[sheetKey];
    auto add = [&](const std::string& name, SpriteFrame* frame) {
        Entry& entry = frames_[name];
        // The last sheet to add a name owns it. If sheet A and then sheet B add "coin", the name
        // leaves A's list and the entry points to B, so removing A keeps the frame. This must
        // happen before entry.sheet is overwritten.
        if (!entry.sheet.empty() && entry.sheet != sheetKey) std::erase(sheets_[entry.sheet], name);
        entry.frame = frame;
        entry.sheet = sheetKey;
        names.push_back(name);
    };

    for (const auto& [name, value] : framesValue->asValueMap()) {
        const ValueMap& f = value.asValueMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        bool ok = true;
        auto text = [&f](const char* key) -> std::string {
            const Value* v = findValue(f, key);
            return v ? v->asString() : std::string();
        };
        // The format is recognised for each frame by the keys it has; a format number in the
        // metadata is not consulted. An optional key may be absent and then leaves its default,
        // but one that is present and malformed rejects the frame.
        if (findValue(f, "textureRect")) {  // format 3
            ok = parseRect(text("textureRect"), &rect);
            if (findValue(f, "spriteOffset")) ok = ok && parseVec2(text("spriteOffset"), &offset);
            if (const Value* r = findValue(f, "textureRotated")) rotated = r->asBool();
            original = rect.size;
            if (findValue(f, "spriteSourceSize"))
                ok = ok && parseSize(text("spriteSourceSize"), &original);
        } else if (findValue(f, "frame")) {  // formats 1 and 2
            ok = parseRect(text("frame"), &rect);
            if (findValue(f, "offset")) ok = ok && parseVec2(text("offset"), &offset);
            if (const Value* r = findValue(f, "rotated")) rotated = r->asBool();
            original = rect.size;
            if (findValue(f, "sourceSize")) {
                ok = ok && parseSize(text("sourceSize"), &original);
            } else if (findValue(f, "sourceColorRect")) {
                Rect color;
                ok = ok && parseRect(text("sourceColorRect"), &color);
            }
        } else if (findValue(f, "width") && findValue(f, "height")) {  // format 0
            auto number = [&f](const char* key) {
                const Value* v = findValue(f, key);
                return v ? v->asFloat() : 0.0f;
            };
            rect = Rect(number("x"), number("y"), number("width"), number("height"));
            offset = Vec2(number("offsetX"), number("offsetY"));
            // Original sizes count by magnitude, so -64 is read as 64. A missing one reads as 0,
            // and the frame is then treated as untrimmed.
            original =
                Size(std::fabs(number("originalWidth")), std::fabs(number("originalHeight")));
            if (original.width <= 0 || original.height <= 0) original = rect.size;
        } else {
            ok = false;
        }
        // Whatever the format, both sizes must be positive. Positions and offsets are not tested,
        // since an offset may well be negative.
        if (ok && (rect.size.width <= 0 || rect.size.height <= 0 || original.width <= 0 ||
                   original.height <= 0))
            ok = false;
        if (!ok) {
            logError("sprite sheet '%s': frame '%s' is malformed; skipped", sheetKey.c_str(),
                     name.c_str());
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        add(name, frame);
        // Aliases are read for frames of any format. They share one frame object, so a change such
        // as setOffset() made through one name shows under the others too.
        if (const Value* aliases = findValue(f, "aliases")) {
            for (const Value& alias : aliases->asValueVector()) {
                std::string aliasName = alias.asString();
                if (!aliasName.empty() && aliasName != name) add(aliasName, frame);
            }
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    Entry& entry = frames_[name];
    // The former sheet gives up the name before its key is cleared. With an empty key the new
    // frame survives the removal of any sheet.
    if (!entry.sheet.empty()) std::erase(sheets_[entry.sheet], name);
    entry.frame = frame;
    entry.sheet.clear();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(sheetKeyFor(plist)) != 0;
}

// [SECTION] Look-up and removal

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets_.find(sheetKeyFor(plist));
    if (sheet == sheets_.end()) return;
    for (const std::string& name : sheet->second) {
        auto found = frames_.find(name);
        // The owner is compared again so that a frame now held under another key stays. A name can
        // be listed twice, for instance when an alias matches another frame of the sheet; the
        // second look-up then finds nothing and is skipped.
        if (found != frames_.end() && found->second.sheet == sheet->first) frames_.erase(found);
    }
    // Erased last, because the loop above reads the names and the key from this element.
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    if (!found->second.sheet.empty()) {
        auto sheet = sheets_.find(found->second.sheet);
        // The sheet stays registered even when its last name goes, so addSpriteFramesWithFile()
        // does not bring the frame back until the sheet itself has been removed.
        if (sheet != sheets_.end()) std::erase(sheet->second, name);
    }
    frames_.erase(found);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps go together: a sheet left registered would make a later addSpriteFramesWithFile()
    // return true without adding its frames.
    frames_.clear();
    sheets_.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found != frames_.end() ? found->second.frame.get() : nullptr;
}

}  // namespace engine
