/*
 * Keeps textures by string key: addImage files an image under its full path and also under the
 * name that first loaded it, so repeating that name skips path resolution. Lookups try the name as
 * given, then the resolved path, and only addImage goes on to load. Removal goes by texture rather
 * than by key, so it drops all the aliases of a texture at once.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Macros.h"
#include "engine/io/FileUtils.h"

namespace engine {

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

std::string TextureCache::resolvePath(const std::string& name) {
    if (name.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second.get();
    std::string full = resolvePath(name);
    if (full.empty()) {
        logError("texture '%s' not found", name.c_str());
        return nullptr;
    }
    // A second name for a file already loaded ends here, so the same image is not loaded twice.
    found = textures_.find(full);
    if (found != textures_.end()) return found->second.get();
    Texture2D* texture = Texture2D::createWithImageFile(full);
    if (!texture) return nullptr;  // reported by the loader
    textures_[full] = texture;
    if (name != full) textures_[name] = texture;
    return texture;
}

Texture2D* TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second.get();
    std::string full = resolvePath(name);
    if (full.empty()) return nullptr;
    found = textures_.find(full);
    return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    std::erase_if(textures_,
                  [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    // A texture held only by the cache has one reference per key it is stored under.
    std::vector<Texture2D*> unused;
    // Two keys and a reference count of 2 mean that only the cache holds the texture. Candidates
    // are collected first because erasing inside this loop would invalidate its iterator.
    for (const auto& [key, texture] : textures_) {
        unsigned int keys = 0;
        for (const auto& [otherKey, other] : textures_)
            keys += other.get() == texture.get() ? 1u : 0u;
        if (texture->getReferenceCount() <= keys) unused.push_back(texture.get());
    }
    for (Texture2D* texture : unused) removeTexture(texture);
}

}  // namespace engine
