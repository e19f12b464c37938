// Design-resolution maths of the view: scale, visible size and origin, and the pixel ↔ design
// conversions, for every policy.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/core/View.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

// Creates views on the null backend and checks how frame size, design size and policy combine into
// scales, a visible rectangle and a pixel mapping. Each row of the case table gets a fresh view,
// has its policy applied, and is compared first with the row's numbers and then through the
// conversions in both directions. The other tests follow the borders of ShowAll, a frame resize
// after the policy is set, and sizes of zero. No view is shared between tests, so their order does
// not matter.
struct PolicyCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Size winSize;  // design resolution after the policy
    Size visible;
    Vec2 origin;
};

TEST(View, DesignResolutionPolicies) {
    // The two axis ratios decide every row. For a 1136 × 640 frame and a 960 × 640 design they are
    // 1136 / 960 = 1.18333 and 640 / 640 = 1. ShowAll takes the smaller, NoBorder the larger, and
    // ExactFit keeps one per axis. NoBorder then shows only 640 / 1.18333 = 540.845 points of
    // height, and half of the hidden 99.155 gives the origin y of 49.577.
    const std::vector<PolicyCase> cases = {
        {"fixed height, wider frame",
         {1136, 640},
         {960, 640},
         ResolutionPolicy::FixedHeight,
         1,
         1,
         {1136, 640},
         {1136, 640},
         {0, 0}},
        {"fixed height, scaled",
         {2272, 1280},
         {960, 640},
         ResolutionPolicy::FixedHeight,
         2,
         2,
         {1136, 640},
         {1136, 640},
         {0, 0}},
        {"fixed height, 4:3",
         {1024, 768},
         {960, 640},
         ResolutionPolicy::FixedHeight,
         1.2f,
         1.2f,
         {853.3333f, 640},
         {853.3333f, 640},
         {0, 0}},
        {"fixed width",
         {1136, 640},
         {960, 640},
         ResolutionPolicy::FixedWidth,
         1.1833333f,
         1.1833333f,
         {960, 540.8451f},
         {960, 540.8451f},
         {0, 0}},
        {"show all",
         {1136, 640},
         {960, 640},
         ResolutionPolicy::ShowAll,
         1,
         1,
         {960, 640},
         {960, 640},
         {0, 0}},
        {"no border",
         {1136, 640},
         {960, 640},
         ResolutionPolicy::NoBorder,
         1.1833333f,
         1.1833333f,
         {960, 640},
         {960, 540.8451f},
         {0, 49.57746f}},
        {"exact fit",
         {1136, 640},
         {960, 640},
         ResolutionPolicy::ExactFit,
         1.1833333f,
         1,
         {960, 640},
         {960, 640},
         {0, 0}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<View> view = View::create("maths", c.frame, BackendKind::Null);
        // A failed assertion leaves the whole test, not just this row, so a null view is not
        // dereferenced below.
        ASSERT_TRUE(view);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-4f);
        EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-4f);
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.winSize.width, 1e-2f);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.winSize.height, 1e-2f);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-2f);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-2f);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-2f);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-2f);

        // The visible rectangle covers the frame exactly: its corners are the frame's corners.
        Vec2 bottomLeft = view->convertDesignToPixel(view->getVisibleOrigin());
        Vec2 topRight = view->convertDesignToPixel(
            view->getVisibleOrigin() +
            Vec2(view->getVisibleSize().width, view->getVisibleSize().height));
        // ShowAll is left out because its borders keep the visible corners off the frame's: here x
        // runs from 88 to 1048 instead of 0 to 1136.
        if (c.policy != ResolutionPolicy::ShowAll) {
            EXPECT_NEAR(bottomLeft.x, 0, 1e-2f);
            EXPECT_NEAR(bottomLeft.y, c.frame.height, 1e-2f);
            EXPECT_NEAR(topRight.x, c.frame.width, 1e-2f);
            EXPECT_NEAR(topRight.y, 0, 1e-2f);
        }
        // Pixel → design → pixel is the identity, and y is flipped (pixel row 0 is the top).
        Vec2 design = view->convertPixelToDesign(100, 10);
        Vec2 back = view->convertDesignToPixel(design);
        EXPECT_NEAR(back.x, 100, 1e-3f);
        EXPECT_NEAR(back.y, 10, 1e-3f);
        // Row 10 is higher on the screen than row 20, so its design y must be larger. The round
        // trip alone would also pass if neither conversion flipped y.
        EXPECT_GT(design.y, view->convertPixelToDesign(100, 20).y);
        // The renderer maps design points the same way.
        Vec2 viaRenderer = view->getRenderer()->worldToPixel(Vec2(123, 45));
        // In the NoBorder row y = 45 lies below the visible origin of 49.577, so the two mappings
        // are also compared for a point outside the frame.
        Vec2 viaView = view->convertDesignToPixel(Vec2(123, 45));
        EXPECT_NEAR(viaRenderer.x, viaView.x, 1e-3f);
        EXPECT_NEAR(viaRenderer.y, viaView.y, 1e-3f);
    }
}

TEST(View, ShowAllCentresTheDesignWithBorders) {
    RefPtr<View> view = View::create("maths", Size(1136, 640), BackendKind::Null);
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
    // The scale is min(1136 / 960, 640 / 640) = 1, which leaves 1136 - 960 = 176 pixels, split
    // into 88 on each side.
    EXPECT_NEAR(view->getViewportRect().origin.x, 88, 1e-3f);
    Vec2 p = view->convertDesignToPixel(Vec2(0, 0));
    EXPECT_NEAR(p.x, 88, 1e-3f);
    EXPECT_NEAR(p.y, 640, 1e-3f);
}

TEST(View, FrameResizeKeepsThePolicy) {
    RefPtr<View> view = View::create("maths", Size(960, 640), BackendKind::Null);
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FixedHeight);
    EXPECT_NEAR(view->getVisibleSize().width, 960, 1e-3f);
    // The policy is not set again, so the new width can only come from the view reapplying it: the
    // height ratio is still 1 and all 1136 pixels become visible.
    view->setFrameSize(1136, 640);
    EXPECT_NEAR(view->getVisibleSize().width, 1136, 1e-3f);
    EXPECT_EQ(view->getRenderer()->getBackend()->getPixelWidth(), 1136);
    // Half the frame in both directions halves the scale, 320 / 640 = 0.5, and leaves the visible
    // width at 568 / 0.5 = 1136.
    view->setFrameSize(568, 320);
    EXPECT_NEAR(view->getVisibleSize().width, 1136, 1e-3f);
    EXPECT_NEAR(view->getScaleY(), 0.5f, 1e-5f);
}

TEST(View, BadSizesAreRefused) {
    EXPECT_EQ(View::create("bad", Size(0, 640), BackendKind::Null), nullptr);
    RefPtr<View> view = View::create("maths", Size(960, 640), BackendKind::Null);
    view->setDesignResolutionSize(0, 640,
                                  ResolutionPolicy::FixedHeight);  // ignored, with a line on stderr
    // No valid design size was set before the refused call, so these are the values of a new view:
    // its design size equals its frame, at scale 1.
    EXPECT_NEAR(view->getScaleX(), 1, 1e-6f);
    EXPECT_NEAR(view->getDesignResolutionSize().width, 960, 1e-6f);
}

}  // namespace
}  // namespace engine
