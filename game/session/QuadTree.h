// One node of a region quadtree over the screen, rebuilt every playing frame so that
// collisions are tested only between an object and the objects stored near its box.
//
// Regions are whole design points (ints) with the origin at the bottom-left. A node stores
// objects until it holds MAX_OBJECTS, then splits once into four children and moves down every
// object whose box fits inside one child; objects that straddle a middle line stay at the node.
// Objects are not owned: the tree only lives for one frame's collision pass.
//
// The tree is rebuilt every frame, so clearing it keeps what it allocated: the children's
// storage and every node's object list stay for the next build (a split node's children are
// only marked unused), and a steady game rebuilds its tree without touching the heap.
#pragma once

#include <array>
#include <memory>
#include <vector>

class GameObject;

class QuadTree {
public:
    // A query box, design points.
    struct Rectangle {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
    };

    // A node splits when it holds this many objects or more.
    static constexpr int MAX_OBJECTS = 4;
    // Deepest level that may still split; nodes below it never split.
    static constexpr int MAX_LEVELS = 3;
    // Child numbers.
    static constexpr int BOTTOM_LEFT = 0;
    static constexpr int BOTTOM_RIGHT = 1;
    static constexpr int TOP_LEFT = 2;
    static constexpr int TOP_RIGHT = 3;

    QuadTree() = default;
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    // Sets the region (design points) and depth, and empties the node (see clear()).
    void init(int px, int py, int pwidth, int pheight, int plevel);
    // Empties `objects` and forgets the split, here and in every child; the children's storage
    // is kept for the next build.
    void clear();
    // Stores `object` (its position plus its quadTreeBox) in the deepest node that holds it.
    void insert(GameObject* object);
    // Child number 0-3 for a point: right half when px > x + width / 2, top half when
    // py > y + height / 2 (integer halving).
    int findIndex(float px, float py) const;
    // Appends every object that may overlap `box`: the ones of the children the box's corners
    // fall into, then this node's own. May include objects that do not overlap, and the
    // querying object itself.
    void retrieve(const Rectangle& box, std::vector<GameObject*>& list) const;
    // Splits the node into its four children (their storage is made once and reused) and moves
    // down the objects that fit in one of them.
    void subdivide();

    bool hasChildren() const { return split; }
    // Child `index` (0-3); only when hasChildren().
    const QuadTree& child(int index) const { return (*nodes)[static_cast<size_t>(index)]; }

    // [SECTION] State
    int x = 0;
    int y = 0;
    int right = 0;  // x + width
    int top = 0;    // y + height
    int width = 0;
    int height = 0;
    int level = 0;                     // the root is level 0
    std::vector<GameObject*> objects;  // not owned
    bool split = false;                // whether the children below are in use
    // The children's storage, made at the first split and kept by clear(); only meaningful
    // while `split` is set.
    std::unique_ptr<std::array<QuadTree, 4>> nodes;

private:
    // Whether `object`'s box lies entirely within this node's region.
    bool contains(const GameObject* object) const;
};
