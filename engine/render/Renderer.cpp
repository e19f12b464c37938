// [SECTION] Queue  [SECTION] Submissions  [SECTION] Clipping  [SECTION] Hidden pixels
// [SECTION] Still underlay  [SECTION] Frame
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/Macros.h"
#include "engine/render/FillCounter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RepeatSplitter.h"
#include "engine/render/Texture2D.h"

namespace engine {

// [SECTION] Queue

// One draw call: consecutive submissions with the same texture, blend, wrap and clip.
struct Renderer::Batch {
    Texture2D* texture;  // not owned: the submitting node keeps it alive until the frame ends
    BlendFunc blend;
    bool repeatU;
    bool repeatV;
    int clip;  // index into Impl::clipRects, −1 for none
    size_t firstVertex;
    size_t firstIndex;
};

// Per batch at the end of the frame: the clip it is drawn with, or none.
struct Renderer::Scissor {
    PixelRect rect;
    bool on;
    bool operator==(const Scissor& o) const { return on == o.on && (!on || rect == o.rect); }
};

// An opaque axis-aligned rectangle drawn in batch `batch`: every pixel wholly inside it shows
// that rectangle, whatever an earlier batch drew there. Pixels, frame space, cut to its clip.
struct Occluder {
    size_t batch;
    float x0, y0, x1, y1;
};

struct Renderer::Impl {
    std::vector<Vertex> vertices;  // pixel space
    std::vector<int> indices;      // relative to the batch's first vertex
    std::vector<Batch> batches;
    std::vector<PixelRect> clipRects;
    std::vector<int> clipStack;
    std::vector<Occluder> occluders;
    using Scissor = Renderer::Scissor;
    std::vector<Scissor> scissors;
    // What a batch draws besides its vertices and indices: a frame whose stamps, vertices,
    // indices and clear colour all equal the last drawn frame's is the same picture.
    struct Stamp {
        Texture2D* texture;  // compared only, never followed: with its version it names a picture
        uint32_t version;
        TextureFilter filter;
        BlendFunc blend;
        bool repeatU, repeatV;
        Scissor scissor;
        size_t firstVertex, firstIndex;
        bool operator==(const Stamp& o) const {
            return texture == o.texture && version == o.version && filter == o.filter &&
                   blend == o.blend && repeatU == o.repeatU && repeatV == o.repeatV &&
                   scissor == o.scissor && firstVertex == o.firstVertex &&
                   firstIndex == o.firstIndex;
        }
    };
    std::vector<Stamp> stamps;
    // The last frame drawn.
    std::vector<Vertex> drawnVertices;
    std::vector<int> drawnIndices;
    std::vector<Stamp> drawnStamps;
    Color4F drawnClear;
    bool drawnValid = false;  // the backend holds that frame

    void stampBatches() {
        stamps.clear();
        for (size_t i = 0; i < batches.size(); ++i) {
            const Batch& b = batches[i];
            stamps.push_back(Stamp{b.texture, b.texture ? b.texture->getVersion() : 0,
                                   b.texture ? b.texture->getMagFilter() : TextureFilter::Linear,
                                   b.blend, b.repeatU, b.repeatV, scissors[i], b.firstVertex,
                                   b.firstIndex});
        }
    }
    bool sameAsDrawn(const Color4F& clear) const {
        static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B),
                      "vertices compare as bytes");
        return drawnValid && clear.r == drawnClear.r && clear.g == drawnClear.g &&
               clear.b == drawnClear.b && clear.a == drawnClear.a && stamps == drawnStamps &&
               indices == drawnIndices && vertices.size() == drawnVertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), drawnVertices.data(),
                                                vertices.size() * sizeof(Vertex)) == 0);
    }
    bool splitWarned = false;

    // The still underlay: the picture of the frame's first batches, kept by the backend while
    // those batches stay the same (see prepareUnderlay). What it holds, as the frame's own
    // stamps, vertices and indices of those batches.
    struct Underlay {
        bool valid = false;
        std::vector<Stamp> stamps;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // Per batch: the frames in a row it and every batch before it were the same as in the
        // frame before (never fewer for an earlier batch).
        std::vector<int> stillFrames;
        size_t judgedSize = 0, judgedFits = 0;  // the last prefix weighed (see prepareUnderlay)
        Color4F clear;                          // the colour it was cleared to
        uint32_t made = 0;                      // counts the underlays made
    } underlay;
    // The device's last frame, when it is the underlay numbered `frameUnderlay` with the later
    // batches drawn over it inside `frameDirty` (boxes that do not overlap); else
    // frameUnderlay is 0.
    uint32_t frameUnderlay = 0;
    std::vector<PixelRect> frameDirty;
    std::vector<PixelRect> dirty;      // the same for the frame being drawn
    bool backendKeepsUnderlay = true;  // cleared when the backend turns out to keep none
    Scissor underlayScissor;           // the underlay's copy in this frame

    size_t vertexEnd(size_t i) const {
        return i + 1 < batches.size() ? batches[i + 1].firstVertex : vertices.size();
    }
    size_t indexEnd(size_t i) const {
        return i + 1 < batches.size() ? batches[i + 1].firstIndex : indices.size();
    }
    // How many of this frame's first batches (at most `count`) are the same as the first
    // batches described by `other*`, whose last batch ends at the end of their vectors.
    size_t samePrefix(const std::vector<Stamp>& otherStamps,
                      const std::vector<Vertex>& otherVertices,
                      const std::vector<int>& otherIndices) const {
        const size_t count = std::min(stamps.size(), otherStamps.size());
        size_t same = 0;
        for (; same < count; ++same) {
            const Stamp& a = stamps[same];
            if (!(a == otherStamps[same])) break;
            const size_t otherVertexEnd = same + 1 < otherStamps.size()
                                              ? otherStamps[same + 1].firstVertex
                                              : otherVertices.size();
            const size_t otherIndexEnd = same + 1 < otherStamps.size()
                                             ? otherStamps[same + 1].firstIndex
                                             : otherIndices.size();
            if (vertexEnd(same) != otherVertexEnd || indexEnd(same) != otherIndexEnd) break;
            if (std::memcmp(vertices.data() + a.firstVertex, otherVertices.data() + a.firstVertex,
                            (otherVertexEnd - a.firstVertex) * sizeof(Vertex)) != 0 ||
                !std::equal(indices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex),
                            indices.begin() + static_cast<std::ptrdiff_t>(otherIndexEnd),
                            otherIndices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex)))
                break;
        }
        return same;
    }
    // The batches the underlay holds when they open this frame unchanged, else 0.
    size_t underlayFits(const Color4F& clear) const {
        if (!underlay.valid || !(clear == underlay.clear)) return 0;
        const size_t size = underlay.stamps.size();
        return samePrefix(underlay.stamps, underlay.vertices, underlay.indices) == size ? size : 0;
    }
    // The pixels batch `i` may touch: the box of its vertices out to whole pixels, cut to the
    // frame of `frameW` x `frameH` and to `clip`; empty (no width or height) when none.
    PixelRect pixelBox(size_t i, int frameW, int frameH, const Scissor& clip) const {
        const size_t end = vertexEnd(i);
        if (end == batches[i].firstVertex) return PixelRect{};
        float minX = vertices[batches[i].firstVertex].position.x, maxX = minX;
        float minY = vertices[batches[i].firstVertex].position.y, maxY = minY;
        for (size_t k = batches[i].firstVertex + 1; k < end; ++k) {
            const Vec2& p = vertices[k].position;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        int x0 = std::max(0, static_cast<int>(std::floor(minX)));
        int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        int x1 = std::min(frameW, static_cast<int>(std::ceil(maxX)));
        int y1 = std::min(frameH, static_cast<int>(std::ceil(maxY)));
        if (clip.on) {
            x0 = std::max(x0, clip.rect.x);
            y0 = std::max(y0, clip.rect.y);
            x1 = std::min(x1, clip.rect.x + clip.rect.w);
            y1 = std::min(y1, clip.rect.y + clip.rect.h);
        }
        return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // Adds `box` to the dirty boxes; boxes that overlap become the one box around them, so each
    // pixel is copied back at most once.
    void addDirty(PixelRect box) {
        if (box.w <= 0 || box.h <= 0) return;
        for (size_t k = 0; k < dirty.size();) {
            const PixelRect& d = dirty[k];
            if (d.x < box.x + box.w && box.x < d.x + d.w && d.y < box.y + box.h &&
                box.y < d.y + d.h) {
                const int x0 = std::min(d.x, box.x), y0 = std::min(d.y, box.y);
                const int x1 = std::max(d.x + d.w, box.x + box.w);
                const int y1 = std::max(d.y + d.h, box.y + box.h);
                box = PixelRect{x0, y0, x1 - x0, y1 - y0};
                dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(k));
                k = 0;  // the grown box may now overlap one already passed
            } else {
                ++k;
            }
        }
        dirty.push_back(box);
    }
    // Pixels batch `i` fills inside its scissor and the frame of `frameW` x `frameH`.
    double batchFill(size_t i, int frameW, int frameH) const {
        float x0 = 0.0f, y0 = 0.0f;
        float x1 = static_cast<float>(frameW), y1 = static_cast<float>(frameH);
        const Scissor& scissor = scissors[i];
        if (scissor.on) {
            x0 = std::max(x0, static_cast<float>(scissor.rect.x));
            y0 = std::max(y0, static_cast<float>(scissor.rect.y));
            x1 = std::min(x1, static_cast<float>(scissor.rect.x + scissor.rect.w));
            y1 = std::min(y1, static_cast<float>(scissor.rect.y + scissor.rect.h));
        }
        double filled = 0.0;
        const Vertex* v = vertices.data() + batches[i].firstVertex;
        for (size_t k = batches[i].firstIndex; k + 2 < indexEnd(i); k += 3)
            filled += clippedTriangleArea(v[indices[k]].position, v[indices[k + 1]].position,
                                          v[indices[k + 2]].position, x0, y0, x1, y1);
        return filled;
    }

    int currentClip() const { return clipStack.empty() ? -1 : clipStack.back(); }
    bool sameClip(int a, int b) const {
        if (a < 0 || b < 0) return a == b;
        return clipRects[static_cast<size_t>(a)] == clipRects[static_cast<size_t>(b)];
    }

    // The batch that takes a submission with this state: the last one when it matches.
    Batch& batchFor(Texture2D* texture, const BlendFunc& blend, bool repeatU, bool repeatV) {
        int clip = currentClip();
        if (!batches.empty()) {
            Batch& last = batches.back();
            if (last.texture == texture && last.blend == blend && last.repeatU == repeatU &&
                last.repeatV == repeatV && sameClip(last.clip, clip))
                return last;
        }
        batches.push_back(
            Batch{texture, blend, repeatU, repeatV, clip, vertices.size(), indices.size()});
        return batches.back();
    }
};

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), impl_(std::make_unique<Impl>()) {
    ENGINE_ASSERT(backend_, "a renderer needs a backend");
    pixelHeight_ = static_cast<float>(backend_->getPixelHeight());
    turnedQuadsAsTriangles_ = backend_->needsTurnedQuadsAsTriangles();
    impl_->vertices.reserve(4096);
    impl_->indices.reserve(6144);
}

Renderer::~Renderer() = default;

BackendKind Renderer::getBackendKind() const {
    return backend_->getKind();
}

void Renderer::setViewport(float scaleX, float scaleY, Vec2 origin, int pixelWidth,
                           int pixelHeight) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    originX_ = origin.x;
    originY_ = origin.y;
    if (pixelWidth != backend_->getPixelWidth() || pixelHeight != backend_->getPixelHeight()) {
        backend_->resize(pixelWidth, pixelHeight);
        impl_->drawnValid = false;      // a new frame buffer holds nothing yet
        impl_->underlay.valid = false;  // nor does the backend keep the underlay
        impl_->frameUnderlay = 0;
    }
    pixelHeight_ = static_cast<float>(pixelHeight);
}

// [SECTION] Submissions

namespace {

inline bool inUnitRange(const Vec2& t) {
    return t.x >= 0.0f && t.x <= 1.0f && t.y >= 0.0f && t.y <= 1.0f;
}

// The blend a submission is drawn with. A source that is opaque everywhere (full vertex alpha, a
// texture without a transparent pixel or none) under a blend that then keeps none of the
// destination is drawn with blending off: the same pixels, and the device reads no destination.
BlendFunc effectiveBlend(const Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                         size_t vertexCount) {
    if (!(blend == BlendFunc::alphaNonPremultiplied() || blend == BlendFunc::alphaPremultiplied()))
        return blend;
    if (texture && !texture->isOpaque()) return blend;
    for (size_t i = 0; i < vertexCount; ++i)
        if (vertices[i].color.a != 255) return blend;
    return BlendFunc::disable();
}

// Occluders smaller than this share of the frame hide too little to be worth recording.
constexpr float kMinOccluderShare = 1.0f / 64.0f;

}  // namespace

void Renderer::drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                             size_t vertexCount, const int* indices, size_t indexCount) {
    if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    indexCount -= indexCount % 3;
    bool repeatU = texture && texture->getWrapS() == TextureWrap::Repeat;
    bool repeatV = texture && texture->getWrapT() == TextureWrap::Repeat;
    for (size_t i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertexCount) {
            logError("renderer: triangle index %d out of range (%zu vertices); submission dropped",
                     indices[i], vertexCount);
            return;
        }
    }
    Impl& q = *impl_;
    Batch& batch = q.batchFor(texture, effectiveBlend(texture, blend, vertices, vertexCount),
                              repeatU, repeatV);

    bool allInRange = true;
    if (texture) {
        for (size_t i = 0; i < vertexCount && allInRange; ++i)
            allInRange = inUnitRange(vertices[i].texCoord);
    }

    if (allInRange) {
        int base = static_cast<int>(q.vertices.size() - batch.firstVertex);
        for (size_t i = 0; i < vertexCount; ++i) {
            Vertex v = vertices[i];
            v.position = worldToPixel(v.position);
            q.vertices.push_back(v);
        }
        for (size_t i = 0; i < indexCount; ++i) q.indices.push_back(base + indices[i]);
        return;
    }

    // Coordinates outside [0, 1]: cut the repeating axes at their period boundaries, clamp
    // the others. Triangles already inside a single period go through unchanged.
    int indexBase = -static_cast<int>(batch.firstVertex);
    for (size_t i = 0; i < indexCount; i += 3) {
        Vertex tri[3] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        for (Vertex& v : tri) v.position = worldToPixel(v.position);
        if (!RepeatSplitter::split(tri[0], tri[1], tri[2], repeatU, repeatV, q.vertices, q.indices,
                                   indexBase) &&
            !q.splitWarned) {
            q.splitWarned = true;
            logError("renderer: texture coordinates too far apart to repeat; clamped instead");
        }
    }
}

void Renderer::drawQuad(Texture2D* texture, const BlendFunc& blend, const Vertex* quad) {
    static constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    const BlendFunc drawn = effectiveBlend(texture, blend, quad, 4);
    if (texture && !(inUnitRange(quad[0].texCoord) && inUnitRange(quad[1].texCoord) &&
                     inUnitRange(quad[2].texCoord) && inUnitRange(quad[3].texCoord))) {
        drawTriangles(texture, drawn, quad, 4, kQuadIndices, 6);
    } else if (!(texture && turnedQuadsAsTriangles_ && drawTurnedQuad(texture, drawn, quad))) {
        // The common case, kept short: four vertices and six indices appended to the batch.
        bool repeatU = texture && texture->getWrapS() == TextureWrap::Repeat;
        bool repeatV = texture && texture->getWrapT() == TextureWrap::Repeat;
        Impl& q = *impl_;
        Batch& batch = q.batchFor(texture, drawn, repeatU, repeatV);
        int base = static_cast<int>(q.vertices.size() - batch.firstVertex);
        for (int i = 0; i < 4; ++i) {
            q.vertices.push_back(quad[i]);
            q.vertices.back().position = worldToPixel(quad[i].position);
        }
        for (int index : kQuadIndices) q.indices.push_back(base + index);
    }
    if (drawn == BlendFunc::disable() && !turnedQuadsAsTriangles_) noteOccluder(quad);
}

// An opaque quad that lies square on the frame hides what earlier batches drew below it.
void Renderer::noteOccluder(const Vertex* quad) {
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = worldToPixel(quad[i].position);
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    float x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    float y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    // Square on the frame: every corner on two of the box's sides (a quarter turn is fine);
    // bottom-left and top-right (and so the other two) in opposite corners.
    for (const Vec2& c : p)
        if ((c.x != x0 && c.x != x1) || (c.y != y0 && c.y != y1)) return;
    if (p[0].x == p[3].x || p[0].y == p[3].y || p[1].x == p[2].x || p[1].y == p[2].y) return;
    Impl& q = *impl_;
    const int clip = q.currentClip();
    if (clip >= 0) {
        const PixelRect& r = q.clipRects[static_cast<size_t>(clip)];
        x0 = std::max(x0, static_cast<float>(r.x));
        y0 = std::max(y0, static_cast<float>(r.y));
        x1 = std::min(x1, static_cast<float>(r.x + r.w));
        y1 = std::min(y1, static_cast<float>(r.y + r.h));
    }
    const float frameW = static_cast<float>(backend_->getPixelWidth());
    const float frameH = static_cast<float>(backend_->getPixelHeight());
    // Only the part on the frame matters (and keeps the numbers small).
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, frameW);
    y1 = std::min(y1, frameH);
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < kMinOccluderShare * frameW * frameH) return;
    q.occluders.push_back(Occluder{q.batches.size() - 1, x0, y0, x1, y1});
}

// A quad square on the screen whose texture runs a quarter turn from the screen's axes goes as
// four triangles around its centre, which pair into no rectangle. False for any other quad.
bool Renderer::drawTurnedQuad(Texture2D* texture, const BlendFunc& blend, const Vertex* quad) {
    Vec2 bl = worldToPixel(quad[0].position), br = worldToPixel(quad[1].position),
         tl = worldToPixel(quad[2].position);
    constexpr float kSquare = 1e-3f;
    bool turned;
    if (std::fabs(br.y - bl.y) < kSquare && std::fabs(tl.x - bl.x) < kSquare)
        turned = quad[0].texCoord.x == quad[1].texCoord.x;  // bottom edge along x: u should vary
    else if (std::fabs(br.x - bl.x) < kSquare && std::fabs(tl.y - bl.y) < kSquare)
        turned = quad[0].texCoord.x == quad[2].texCoord.x;  // left edge along x
    else
        return false;
    if (!turned) return false;
    Vertex fan[5] = {quad[0], quad[1], quad[2], quad[3], quad[0]};
    Vertex& centre = fan[4];
    centre.position =
        (quad[0].position + quad[1].position + quad[2].position + quad[3].position) * 0.25f;
    centre.texCoord =
        (quad[0].texCoord + quad[1].texCoord + quad[2].texCoord + quad[3].texCoord) * 0.25f;
    auto mix = [&](uint8_t Color4B::*channel) {
        return static_cast<uint8_t>((quad[0].color.*channel + quad[1].color.*channel +
                                     quad[2].color.*channel + quad[3].color.*channel + 2) /
                                    4);
    };
    centre.color = Color4B(mix(&Color4B::r), mix(&Color4B::g), mix(&Color4B::b), mix(&Color4B::a));
    static constexpr int kFan[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
    drawTriangles(texture, blend, fan, 5, kFan, 12);
    return true;
}

void Renderer::drawTriangleStrip(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                                 size_t count) {
    if (!vertices || count < 3) return;
    std::vector<int>& indices = stripIndices_;
    indices.clear();
    for (size_t i = 0; i + 2 < count; ++i) {
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
        indices.push_back(static_cast<int>(i + 2));
    }
    drawTriangles(texture, blend, vertices, count, indices.data(), indices.size());
}

// [SECTION] Clipping

void Renderer::pushClipRect(const Rect& worldRect) {
    Vec2 a = worldToPixel(worldRect.origin);
    Vec2 b = worldToPixel(Vec2(worldRect.getMaxX(), worldRect.getMaxY()));
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    Impl& q = *impl_;
    int parent = q.currentClip();
    if (parent >= 0) {
        const PixelRect& p = q.clipRects[static_cast<size_t>(parent)];
        x0 = std::max(x0, p.x);
        y0 = std::max(y0, p.y);
        x1 = std::min(x1, p.x + p.w);
        y1 = std::min(y1, p.y + p.h);
    }
    q.clipRects.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    q.clipStack.push_back(static_cast<int>(q.clipRects.size() - 1));
}

void Renderer::popClipRect() {
    ENGINE_ASSERT(!impl_->clipStack.empty(), "popClipRect without a matching pushClipRect");
    if (!impl_->clipStack.empty()) impl_->clipStack.pop_back();
}

// [SECTION] Hidden pixels

// Cuts the pixel box x0..x1, y0..y1 drawn by batch `batch` by the opaque rectangles of later
// batches; true when it was cut.
bool Renderer::cutByLaterOccluders(size_t batch, int& x0, int& y0, int& x1, int& y1) const {
    const Impl& q = *impl_;
    if (q.occluders.empty() || q.occluders.back().batch <= batch) return false;
    bool hidden = false;
    // Cut until no rectangle cuts more: one may span the box only once another has cut it.
    for (bool cut = true; cut && x0 < x1 && y0 < y1;) {
        cut = false;
        for (const Occluder& o : q.occluders) {
            if (o.batch <= batch) continue;
            // The whole pixels inside the rectangle.
            const int ox0 = static_cast<int>(std::ceil(o.x0));
            const int ox1 = static_cast<int>(std::floor(o.x1));
            const int oy0 = static_cast<int>(std::ceil(o.y0));
            const int oy1 = static_cast<int>(std::floor(o.y1));
            if (ox0 <= x0 && ox1 >= x1) {  // spans the box's width: cut rows
                if (oy0 <= y0 && oy1 > y0) {
                    y0 = std::min(oy1, y1);
                    cut = true;
                } else if (oy1 >= y1 && oy0 < y1) {
                    y1 = std::max(oy0, y0);
                    cut = true;
                }
            }
            if (oy0 <= y0 && oy1 >= y1 && y0 < y1) {  // spans its height: cut columns
                if (ox0 <= x0 && ox1 > x0) {
                    x0 = std::min(ox1, x1);
                    cut = true;
                } else if (ox1 >= x1 && ox0 < x1) {
                    x1 = std::max(ox0, x0);
                    cut = true;
                }
            }
            hidden = hidden || cut;
            if (x0 >= x1 || y0 >= y1) break;
        }
    }
    return hidden;
}

// Each batch is drawn inside the pixel box its vertices may touch, cut to its clip; an opaque
// rectangle of a later batch that spans the box from side to side hides a band of it, and the
// box is cut down to the rest (to nothing when the rectangles cover it). Only pixels lying wholly
// inside a rectangle count as hidden, so the pixels that stay are drawn exactly as before: the
// frame is the same, with fewer pixels filled. A batch whose box was not cut keeps its own clip.
void Renderer::findHiddenPixels() {
    Impl& q = *impl_;
    q.scissors.resize(q.batches.size());
    const int frameW = backend_->getPixelWidth(), frameH = backend_->getPixelHeight();
    for (size_t i = 0; i < q.batches.size(); ++i) {
        const Batch& batch = q.batches[i];
        Impl::Scissor& scissor = q.scissors[i];
        scissor.on = batch.clip >= 0;
        if (scissor.on) scissor.rect = q.clipRects[static_cast<size_t>(batch.clip)];
        if (q.occluders.empty() || q.occluders.back().batch <= i) continue;
        if (q.vertexEnd(i) == batch.firstVertex) continue;
        const PixelRect box = q.pixelBox(i, frameW, frameH, scissor);
        int x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
        if (!cutByLaterOccluders(i, x0, y0, x1, y1)) continue;
        scissor.on = true;
        scissor.rect = x0 < x1 && y0 < y1 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
    }
}

// [SECTION] Frame

void Renderer::beginFrame() {
    Impl& q = *impl_;
    q.vertices.clear();
    q.indices.clear();
    q.batches.clear();
    q.clipRects.clear();
    q.clipStack.clear();
    q.occluders.clear();
}

// [SECTION] Still underlay

// The still underlay. In play most of a frame's fill is the field: the ground, the level's
// picture, runways and pads, drawn again every frame though they stand still while only the
// aircraft and their paths move over them. The first batches of a frame that stay the same from
// frame to frame are drawn once into a picture the backend keeps, and each frame copies that
// picture over the frame (one opaque fill) and draws only the batches after them. The copy is
// the very pixels those batches drew onto the same clear colour, so the frame is the same.
//
// The underlay is made once the first batches have stood still for kUnderlaySettleFrames frames
// and fill at least kUnderlayMinFill frames' worth of pixels (the copy fills one), or made again
// with more batches when those fill kUnderlayMinGain more; it is used while the frame opens
// with the batches it holds. Each prefix is weighed once, not every frame.
namespace {
constexpr int kUnderlaySettleFrames = 30;
constexpr double kUnderlayMinFill = 1.25;
constexpr double kUnderlayMinGain = 0.05;
}  // namespace

size_t Renderer::prepareUnderlay(double* composedFill, uint32_t* composedCalls) {
    Impl& q = *impl_;
    *composedFill = 0.0;
    *composedCalls = 0;
    if (!keepsUnderlay_ || !q.backendKeepsUnderlay) return 0;
    Impl::Underlay& u = q.underlay;
    const size_t still =
        q.drawnValid ? q.samePrefix(q.drawnStamps, q.drawnVertices, q.drawnIndices) : 0;
    u.stillFrames.resize(q.batches.size(), 0);
    size_t settled = 0;  // the batches that have stood still long enough
    for (size_t i = 0; i < u.stillFrames.size(); ++i) {
        u.stillFrames[i] = i < still ? u.stillFrames[i] + 1 : 0;
        if (u.stillFrames[i] >= kUnderlaySettleFrames) settled = i + 1;
    }
    if (settled < u.judgedSize) u.judgedSize = 0;  // what was weighed changed since
    const size_t fits = q.underlayFits(clearColor_);
    if (settled <= fits || (settled == u.judgedSize && fits == u.judgedFits)) return fits;
    u.judgedSize = settled;
    u.judgedFits = fits;
    const int frameW = backend_->getPixelWidth(), frameH = backend_->getPixelHeight();
    const double framePixels = static_cast<double>(frameW) * frameH;
    double fillHeld = 0.0, fillSettled = 0.0;
    for (size_t i = 0; i < settled; ++i) {
        const double fill = q.batchFill(i, frameW, frameH);
        fillSettled += fill;
        if (i < fits) fillHeld += fill;
    }
    const bool worth = fits > 0 ? fillSettled - fillHeld >= kUnderlayMinGain * framePixels
                                : fillSettled >= kUnderlayMinFill * framePixels;
    if (!worth) return fits;
    if (!backend_->beginUnderlay(clearColor_)) {
        q.backendKeepsUnderlay = false;
        u.valid = false;
        return 0;
    }
    const Scissor* current = nullptr;
    for (size_t i = 0; i < settled; ++i) *composedCalls += drawBatch(i, &current) ? 1 : 0;
    backend_->endUnderlay();
    *composedFill = fillSettled;
    u.stamps.assign(q.stamps.begin(), q.stamps.begin() + static_cast<std::ptrdiff_t>(settled));
    u.vertices.assign(q.vertices.begin(),
                      q.vertices.begin() + static_cast<std::ptrdiff_t>(q.vertexEnd(settled - 1)));
    u.indices.assign(q.indices.begin(),
                     q.indices.begin() + static_cast<std::ptrdiff_t>(q.indexEnd(settled - 1)));
    u.clear = clearColor_;
    u.valid = true;
    ++u.made;
    return settled;
}

// Draws batch `i` inside its scissor; `current` is the scissor set on the backend (null: none)
// and becomes the batch's. False when the batch draws nothing.
bool Renderer::drawBatch(size_t i, const Scissor** current) {
    const Impl& q = *impl_;
    const Batch& batch = q.batches[i];
    const Impl::Scissor& scissor = q.scissors[i];
    const size_t vertexEnd = q.vertexEnd(i), indexEnd = q.indexEnd(i);
    if (indexEnd == batch.firstIndex) return false;
    if (scissor.on && (scissor.rect.w <= 0 || scissor.rect.h <= 0)) return false;  // all hidden
    const bool same = *current ? **current == scissor : !scissor.on;
    if (!same) backend_->setClipRect(scissor.on ? &scissor.rect : nullptr);
    *current = &scissor;
    backend_->drawGeometry(batch.texture, batch.blend, q.vertices.data() + batch.firstVertex,
                           static_cast<int>(vertexEnd - batch.firstVertex),
                           q.indices.data() + batch.firstIndex,
                           static_cast<int>(indexEnd - batch.firstIndex));
    return true;
}

void Renderer::endFrame() {
    Impl& q = *impl_;
    findHiddenPixels();
    q.stampBatches();
    // The same picture as the last frame drawn: the device keeps showing it, nothing is drawn.
    lastRepeated_ = q.sameAsDrawn(clearColor_) && backend_->repeatFrame();
    if (lastRepeated_) {
        lastDrawCalls_ = 0;
        lastFilledPixels_ = 0.0;
        lastVertices_ = static_cast<uint32_t>(q.vertices.size());
        q.clipStack.clear();
        return;
    }
    // Filled and drawn when the underlay is made in this frame, then in the frame itself.
    double filled = 0.0;
    uint32_t calls = 0;
    const size_t underlaid = prepareUnderlay(&filled, &calls);
    const int frameW = backend_->getPixelWidth(), frameH = backend_->getPixelHeight();
    const Scissor* current = nullptr;  // the scissor set on the backend
    size_t first = 0;                  // the first batch drawn
    lastUnderlaid_ = 0;
    q.dirty.clear();
    // On the last frame's pixels, when they are the same underlay with later batches over it:
    // only where those batches drew is the underlay copied back.
    bool continued =
        underlaid > 0 && q.frameUnderlay == q.underlay.made && backend_->continueFrame();
    if (continued) {
        Scissor& restore = q.underlayScissor;
        restore.on = true;
        for (const PixelRect& box : q.frameDirty) {
            restore.rect = box;
            backend_->setClipRect(&box);
            current = &restore;
            if (!backend_->drawUnderlay()) {
                // The underlay is gone: the frame starts afresh, drawn layer by layer.
                q.underlay.valid = false;
                continued = false;
                break;
            }
            ++calls;
            if (countsFill_) filled += static_cast<double>(box.w) * box.h;
        }
        if (continued) first = underlaid;
    }
    if (!continued) {
        backend_->beginFrame(clearColor_);  // also turns the clip off
        current = nullptr;
    }
    if (!continued && underlaid > 0 && q.underlay.valid) {
        // The copy covers the frame, less what the opaque rectangles after its batches hide.
        int x0 = 0, y0 = 0, x1 = frameW, y1 = frameH;
        Scissor& scissor = q.underlayScissor;
        scissor.on = cutByLaterOccluders(underlaid - 1, x0, y0, x1, y1);
        scissor.rect = x0 < x1 && y0 < y1 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
        if (scissor.on) backend_->setClipRect(&scissor.rect);
        current = &scissor;
        if (backend_->drawUnderlay()) {
            first = underlaid;
            ++calls;
            if (countsFill_) filled += static_cast<double>(scissor.rect.w) * scissor.rect.h;
        } else {
            q.underlay.valid = false;  // lost (a resize): the batches are drawn as they are
        }
    }
    if (first > 0) lastUnderlaid_ = static_cast<uint32_t>(first);
    for (size_t i = first; i < q.batches.size(); ++i) {
        if (!drawBatch(i, &current)) continue;
        ++calls;
        if (countsFill_) filled += q.batchFill(i, frameW, frameH);
        if (first > 0) q.addDirty(q.pixelBox(i, frameW, frameH, q.scissors[i]));
    }
    q.frameUnderlay = first > 0 ? q.underlay.made : 0;
    std::swap(q.frameDirty, q.dirty);
    if (current && current->on) backend_->setClipRect(nullptr);
    backend_->endFrame();
    lastDrawCalls_ = calls;
    lastFilledPixels_ = countsFill_ ? filled : 0.0;
    lastVertices_ = static_cast<uint32_t>(q.vertices.size());
    q.clipStack.clear();
    // Kept for the next frame's comparison (the swapped-out storage is reused by the next one).
    std::swap(q.vertices, q.drawnVertices);
    std::swap(q.indices, q.drawnIndices);
    std::swap(q.stamps, q.drawnStamps);
    q.drawnClear = clearColor_;
    q.drawnValid = true;
}

double Renderer::getOverdraw() const {
    const double pixels =
        static_cast<double>(backend_->getPixelWidth()) * backend_->getPixelHeight();
    return pixels > 0.0 ? lastFilledPixels_ / pixels : 0.0;
}

bool Renderer::screenshot(const std::string& path) {
    return backend_->saveScreenshot(path);
}

bool Renderer::readPixel(int x, int y, Color4B* out) {
    return backend_->readPixel(x, y, out);
}

}  // namespace engine
