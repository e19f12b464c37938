// Textures by file, each loaded once. Owned by the Director; the textures it hands out stay
// alive while the cache holds them (retain one to keep it past a removal).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of the image `name` (an asset name, resolved through the file search
    /// paths), loaded on first use. Null, with one line on stderr, when missing or unreadable.
    Texture2D* addImage(const std::string& name);
    /// Puts `texture` in the cache under `key` (replacing any other); returns it.
    Texture2D* addTexture(Texture2D* texture, const std::string& key);
    /// The cached texture of `name`, or null; never loads.
    Texture2D* getTextureForKey(const std::string& name) const;

    void removeTexture(Texture2D* texture);
    /// Drops the textures nobody else holds.
    void removeUnusedTextures();

    /// Full path of `name` the way addImage resolves it; empty when not found.
    static std::string resolvePath(const std::string& name);

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;  // by full path (or key)
};

}  // namespace engine
