/*
 * Files objects into nested regions by position and box, then gathers the candidates for a query
 * box. init() has to run before the first insert(), because splitting derives the children from
 * the region. Insertion follows findIndex() down until contains() refuses, while retrieve()
 * follows the query's corners. Positions are read only while storing, so an object moved
 * afterwards stays filed under its old place.
 */
#include "session/QuadTree.h"

#include "world/GameObject.h"

void QuadTree::init(int px, int py, int pwidth, int pheight, int plevel) {
    clear();
    x = px;
    y = py;
    width = pwidth;
    height = pheight;
    right = x + width;
    top = y + height;
    level = plevel;
}

void QuadTree::clear() {
    // Every kept child is emptied, split or not: a later split hands them out again.
    if (nodes)
        for (QuadTree& node : *nodes) node.clear();
    split = false;
    objects.clear();
}

// A point exactly on a middle line counts as left or bottom: in a 100 by 100 region at the origin,
// (60, 50) gives 0 + 1 = 1.
int QuadTree::findIndex(float px, float py) const {
    const bool rightHalf = px > static_cast<float>(x + width / 2);
    const bool topHalf = py > static_cast<float>(y + height / 2);
    return (topHalf ? 2 : 0) + (rightHalf ? 1 : 0);
}

bool QuadTree::contains(const GameObject* object) const {
    const engine::Vec2 p = object->getPosition();
    const Geometrics::Rectangle& box = object->quadTreeBox;
    return p.x + box.minX >= static_cast<float>(x) && p.x + box.maxX <= static_cast<float>(right) &&
           p.y + box.minY >= static_cast<float>(y) && p.y + box.maxY <= static_cast<float>(top);
}

void QuadTree::insert(GameObject* object) {
    if (split) {
        const engine::Vec2 p = object->getPosition();
        QuadTree& node = (*nodes)[static_cast<size_t>(findIndex(p.x, p.y))];
        if (node.contains(object))
            node.insert(object);
        else
            objects.push_back(object);
        return;
    }
    objects.push_back(object);
    // Levels 0 to 3 may split, so a node at level 4 takes any number of objects.
    if (level > MAX_LEVELS) return;
    if (static_cast<int>(objects.size()) < MAX_OBJECTS) return;
    subdivide();
}

void QuadTree::subdivide() {
    if (!split) {
        // Halving drops the remainder: a width of 5 gives two children of 2, and a box reaching
        // into the leftover column fits neither, so it stays at this node.
        const int halfWidth = width / 2;
        const int halfHeight = height / 2;
        if (!nodes) nodes = std::make_unique<std::array<QuadTree, 4>>();
        split = true;
        (*nodes)[BOTTOM_LEFT].init(x, y, halfWidth, halfHeight, level + 1);
        (*nodes)[BOTTOM_RIGHT].init(x + halfWidth, y, halfWidth, halfHeight, level + 1);
        (*nodes)[TOP_LEFT].init(x, y + halfHeight, halfWidth, halfHeight, level + 1);
        (*nodes)[TOP_RIGHT].init(x + halfWidth, y + halfHeight, halfWidth, halfHeight, level + 1);
    }
    // Last to first, so erasing keeps the indices still to visit valid.
    for (size_t i = objects.size(); i-- > 0;) {
        GameObject* object = objects[i];
        const engine::Vec2 p = object->getPosition();
        QuadTree& node = (*nodes)[static_cast<size_t>(findIndex(p.x, p.y))];
        if (node.contains(object)) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            node.insert(object);
        }
    }
}

void QuadTree::retrieve(const Rectangle& box, std::vector<GameObject*>& list) const {
    if (split) {
        // Needs minimums no greater than maximums; two different children that are not the
        // diagonal pair are then neighbours, and together they cover the box.
        const int i = findIndex(box.minX, box.minY);
        const int j = findIndex(box.maxX, box.maxY);
        if (i == j) {
            (*nodes)[static_cast<size_t>(i)].retrieve(box, list);
        } else if (i == BOTTOM_LEFT && j == TOP_RIGHT) {
            for (const QuadTree& node : *nodes) node.retrieve(box, list);
        } else {
            (*nodes)[static_cast<size_t>(i)].retrieve(box, list);
            (*nodes)[static_cast<size_t>(j)].retrieve(box, list);
        }
    }
    // Appended without a box test, and `list` is not emptied first.
    list.insert(list.end(), objects.begin(), objects.end());
}
