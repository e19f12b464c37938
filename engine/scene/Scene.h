// The root of a tree the director runs: a node as large as the visible area.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    /// An empty scene with the content size of the visible area (design points), anchor at its
    /// centre and the anchor ignored for the position, so (0, 0) is its bottom-left corner.
    [[nodiscard]] static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
