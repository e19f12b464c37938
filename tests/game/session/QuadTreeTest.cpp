// The quad tree that narrows the collision pass: where objects are stored, how nodes split,
// and what a query returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/RefPtr.h"
#include "session/QuadTree.h"
#include "world/GameObject.h"

namespace {

// Objects owned by the test, each with a square box of half-size `half` around its position.
class Field {
public:
    GameObject* add(float x, float y, float half = 4.0f) {
        GameObject* o = GameObject::createGameObject();
        o->setPosition(x, y);
        o->setQuadTreeBoundinBox(Geometrics::Rectangle(-half, -half, half, half));
        keep.emplace_back(o);
        return o;
    }

private:
    std::vector<engine::RefPtr<GameObject>> keep;
};

// Adds an object (default box) at each spot and inserts it into `tree`, in that order.
template <size_t N>
std::vector<GameObject*> insertAt(Field& field, QuadTree& tree, const float (&spots)[N][2]) {
    std::vector<GameObject*> added;
    for (const auto& s : spots) {
        added.push_back(field.add(s[0], s[1]));
        tree.insert(added.back());
    }
    return added;
}

bool holds(const std::vector<GameObject*>& list, const GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

// Depth of the deepest node.
int depth(const QuadTree& node) {
    if (!node.hasChildren()) return node.level;
    int d = node.level;
    for (int i = 0; i < 4; ++i) d = std::max(d, depth(node.child(i)));
    return d;
}

TEST(QuadTree, FindIndexSplitsAtTheIntegerMiddle) {
    QuadTree tree;
    tree.init(0, 0, 961, 641, 0);  // middle at 480, 320
    struct Case {
        float x, y;
        int index;
    } cases[] = {
        {480.0f, 320.0f, 0},  // on the middle lines: left and bottom
        {480.5f, 10.0f, 1},
        {10.0f, 320.5f, 2},
        {900.0f, 600.0f, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(tree.findIndex(c.x, c.y), c.index) << c.x << "," << c.y;
    EXPECT_EQ(tree.right, 961);
    EXPECT_EQ(tree.top, 641);
}

TEST(QuadTree, FewObjectsStayAtTheRoot) {
    Field field;
    QuadTree tree;
    tree.init(0, 0, 960, 640, 0);
    for (int i = 0; i < 3; ++i) tree.insert(field.add(100.0f + 200.0f * i, 100.0f));
    EXPECT_FALSE(tree.hasChildren());
    EXPECT_EQ(tree.objects.size(), 3u);
}

TEST(QuadTree, FiveObjectsInOneCornerSplitDownToLevelFourAtMost) {
    Field field;
    QuadTree tree;
    tree.init(0, 0, 960, 640, 0);
    std::vector<GameObject*> all;
    for (int i = 0; i < 5; ++i) {
        all.push_back(field.add(5.0f + i * 0.5f, 5.0f + i * 0.5f, 1.0f));
        tree.insert(all.back());
    }
    ASSERT_TRUE(tree.hasChildren());
    EXPECT_TRUE(tree.objects.empty());
    // Each split moves the corner cluster one level down; level 4 never splits.
    EXPECT_EQ(depth(tree), 4);
    const QuadTree* node = &tree;
    while (node->hasChildren()) {
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(node->child(i).objects.empty());
        node = &node->child(0);
    }
    EXPECT_EQ(node->level, 4);
    EXPECT_EQ(node->objects.size(), 5u);
    EXPECT_EQ(node->width, 60);
    EXPECT_EQ(node->height, 40);

    std::vector<GameObject*> found;
    tree.retrieve({0.0f, 0.0f, 10.0f, 10.0f}, found);
    EXPECT_EQ(found.size(), 5u);
    // A query on the far corner sees none of them.
    found.clear();
    tree.retrieve({900.0f, 600.0f, 950.0f, 630.0f}, found);
    EXPECT_TRUE(found.empty());
}

TEST(QuadTree, AnObjectStraddlingTheMiddleStaysAtTheRootAndEveryQuerySeesIt) {
    Field field;
    QuadTree tree;
    tree.init(0, 0, 960, 640, 0);
    GameObject* middle = field.add(480.0f, 320.0f, 10.0f);
    tree.insert(middle);
    const float spots[][2] = {{100, 100}, {800, 100}, {100, 500}, {800, 500}};
    const std::vector<GameObject*> corners = insertAt(field, tree, spots);
    ASSERT_TRUE(tree.hasChildren());
    ASSERT_EQ(tree.objects.size(), 1u);
    EXPECT_EQ(tree.objects[0], middle);
    for (int i = 0; i < 4; ++i) {
        std::vector<GameObject*> found;
        tree.retrieve({spots[i][0] - 5, spots[i][1] - 5, spots[i][0] + 5, spots[i][1] + 5}, found);
        EXPECT_TRUE(holds(found, middle)) << i;
        EXPECT_TRUE(holds(found, corners[static_cast<size_t>(i)])) << i;
        EXPECT_EQ(found.size(), 2u) << i;
    }
    // A box over the whole screen (corners in children 0 and 3) reaches all four children.
    std::vector<GameObject*> found;
    tree.retrieve({1, 1, 959, 639}, found);
    EXPECT_EQ(found.size(), 5u);
    // Corners in children 0 and 1 query just those two.
    found.clear();
    tree.retrieve({90, 90, 810, 110}, found);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_FALSE(holds(found, corners[2]));
}

TEST(QuadTree, AnObjectInsertedAfterTheSplitGoesDownOrStaysWhenItStraddles) {
    Field field;
    QuadTree tree;
    tree.init(0, 0, 960, 640, 0);
    for (int i = 0; i < 4; ++i) tree.insert(field.add(100.0f + i * 10.0f, 100.0f));
    ASSERT_TRUE(tree.hasChildren());
    GameObject* inside = field.add(700.0f, 500.0f);
    GameObject* across = field.add(478.0f, 500.0f);  // box reaches past x = 480
    tree.insert(inside);
    tree.insert(across);
    EXPECT_TRUE(holds(tree.child(QuadTree::TOP_RIGHT).objects, inside));
    EXPECT_TRUE(holds(tree.objects, across));
}

TEST(QuadTree, ClearEmptiesTheTreeAndInitForgetsTheChildren) {
    Field field;
    QuadTree tree;
    tree.init(0, 0, 960, 640, 0);
    for (int i = 0; i < 6; ++i) tree.insert(field.add(50.0f + i * 150.0f, 50.0f + i * 100.0f));
    ASSERT_TRUE(tree.hasChildren());
    tree.clear();
    EXPECT_FALSE(tree.hasChildren());
    EXPECT_TRUE(tree.objects.empty());
    std::vector<GameObject*> found;
    tree.retrieve({0, 0, 960, 640}, found);
    EXPECT_TRUE(found.empty());
}

// A rebuild reuses the children of the last build: nothing of the old build may show, and the
// reused children take the new region.
TEST(QuadTree, ARebuildOverAnotherRegionSeesOnlyItsOwnObjects) {
    Field field;
    QuadTree tree;
    tree.init(0, 0, 960, 640, 0);
    std::vector<GameObject*> old;
    for (int i = 0; i < 5; ++i) {  // a corner cluster: splits down to level 4
        old.push_back(field.add(5.0f + i * 0.5f, 5.0f + i * 0.5f, 1.0f));
        tree.insert(old.back());
    }
    ASSERT_EQ(depth(tree), 4);

    // The next frame: a wider screen, the cluster gone, four others over the top half.
    tree.init(0, 0, 1136, 640, 0);
    EXPECT_FALSE(tree.hasChildren());
    const float spots[][2] = {{100, 400}, {700, 400}, {100, 600}, {1000, 600}};
    const std::vector<GameObject*> now = insertAt(field, tree, spots);
    ASSERT_TRUE(tree.hasChildren());
    EXPECT_EQ(tree.child(QuadTree::TOP_RIGHT).x, 568);
    EXPECT_EQ(tree.child(QuadTree::TOP_RIGHT).width, 568);
    EXPECT_FALSE(tree.child(QuadTree::BOTTOM_LEFT).hasChildren());
    EXPECT_EQ(depth(tree), 1);

    std::vector<GameObject*> found;
    tree.retrieve({0, 0, 1135, 639}, found);
    std::sort(found.begin(), found.end());
    std::vector<GameObject*> expected = now;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    found.clear();
    tree.retrieve({0, 0, 10, 10}, found);  // where the old cluster was
    for (GameObject* o : old) EXPECT_FALSE(holds(found, o));

    // Building the first layout again splits down as deep as the first time.
    tree.init(0, 0, 960, 640, 0);
    for (GameObject* o : old) tree.insert(o);
    EXPECT_EQ(depth(tree), 4);
    found.clear();
    tree.retrieve({0, 0, 10, 10}, found);
    EXPECT_EQ(found.size(), 5u);
}

}  // namespace
