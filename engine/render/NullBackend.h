// The backend without pixels: takes every frame and draws nothing. For logic tests and
// benchmarks, where only the Renderer's counts matter.
#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    NullBackend(int pixelWidth, int pixelHeight) : width_(pixelWidth), height_(pixelHeight) {}

    BackendKind getKind() const override { return BackendKind::Null; }
    std::string getName() const override { return "null"; }
    bool hasPixels() const override { return false; }
    int getPixelWidth() const override { return width_; }
    int getPixelHeight() const override { return height_; }
    void resize(int pixelWidth, int pixelHeight) override;
    void beginFrame(const Color4F& color) override;
    void setClipRect(const PixelRect* rect) override;
    void drawGeometry(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                      int vertexCount, const int* indices, int indexCount) override;
    void endFrame() override {}
    bool readPixel(int x, int y, Color4B* out) override;
    bool saveScreenshot(const std::string& path) override;

private:
    int width_;
    int height_;
    int drawCalls_ = 0;
};

}  // namespace engine
