// The process-wide cache of sprite frames by name, fed by sprite-sheet property lists.
//
// A sheet is a property list with a "frames" dictionary (frame name → frame description) and a
// "metadata" dictionary naming the texture. The common packer formats 0 to 3 are read:
//   format 0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight;
//   formats 1, 2: frame, offset, rotated (2), sourceColorRect, sourceSize;
//   format 3: textureRect, spriteOffset, textureRotated, spriteSourceSize (aliases ignored).
// Rectangles are strings "{{x,y},{w,h}}", points and sizes "{x,y}". The texture comes from
// metadata "realTextureFileName" or "textureFileName", relative to the sheet's folder; without
// either, the sheet's name with ".png" in place of ".plist".
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    /// Drops every frame and the cache itself (the next getInstance() starts afresh).
    static void destroyInstance();

    /// Adds the frames of the sheet `plist` (an asset name, resolved through the file search
    /// paths) with the texture its metadata names. A sheet already added is not read
    /// again. False, with one line on stderr naming the file, when the sheet or its texture is
    /// missing or malformed; frames with malformed entries are skipped with a line each.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// As above with the texture given (the metadata's texture name is ignored).
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Adds the frames of an already-read sheet dictionary; `sheetKey` names it for removal.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                       const std::string& sheetKey);
    /// Adds (or replaces) one frame under `name`; it belongs to no sheet.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Whether the sheet `plist` has been added (and not removed since).
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    /// Removes the frames that the sheet `plist` added (frames since replaced by another sheet
    /// stay). Unknown sheets are ignored.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    /// The frame called `name`, or null when the cache has none. Owned by the cache; retain it
    /// to keep it past a removal.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return frames_.size(); }

    /// Parses "{{x,y},{w,h}}"; false when malformed.
    static bool parseRect(const std::string& text, Rect* out);
    /// Parses "{x,y}" into a point; false when malformed.
    static bool parseVec2(const std::string& text, Vec2* out);
    /// Parses "{w,h}" into a size; false when malformed.
    static bool parseSize(const std::string& text, Size* out);

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;
    std::string sheetKeyFor(const std::string& plist) const;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // key of the sheet that added it; empty for single frames
    };
    std::unordered_map<std::string, Entry> frames_;
    std::unordered_map<std::string, std::vector<std::string>> sheets_;  // sheet key → frame names
};

}  // namespace engine
