// Reading image files into RGBA pixels, over SDL_image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA pixels, 4 bytes each, rows top-down.
struct ImagePixels {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};

/// Reads the image at `fullPath` (PNG and every other format SDL_image reads). False, with one
/// line on stderr naming the file and the problem, when it cannot be read, converted or is
/// empty; `out` is then left as it was.
[[nodiscard]] bool readImageFile(const std::string& fullPath, ImagePixels& out);

}  // namespace engine
