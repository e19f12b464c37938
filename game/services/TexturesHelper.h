// Builds sprites that tile one texture over the whole visible screen.
#pragma once

#include <string>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace orv {

class TexturesHelper {
public:
    /// A sprite (autoreleased) tiling image `file` over the visible screen: its content size is
    /// the visible size divided by `scale`, it is scaled by `scale`, anchored at its
    /// bottom-left corner at (0, 0), and its texture repeats across it. Null when the image
    /// cannot be loaded.
    [[nodiscard]] static engine::Sprite* fillScreenWithTexture(const std::string& file,
                                                               float scale);
    /// The same with a texture already made; null when `texture` is.
    [[nodiscard]] static engine::Sprite* fillScreenWithTexture(engine::Texture2D* texture,
                                                               float scale);
};

}  // namespace orv
