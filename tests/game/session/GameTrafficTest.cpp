// The traffic of a real game on the fixture level whose traffic file is the first shipped
// level's: the first arrival is announced by an incoming warning half a second in, and its
// aircraft enters two seconds later, at the warning's entry point and heading.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "overlays/IncomingWarning.h"

namespace {

class GameTrafficTest : public gametest::GameTest {
protected:
    std::vector<IncomingWarning*> warnings() const {
        std::vector<IncomingWarning*> out;
        for (engine::Node* child : game->warningsNode->getChildren())
            if (auto* warning = dynamic_cast<IncomingWarning*>(child)) out.push_back(warning);
        return out;
    }
};

TEST_F(GameTrafficTest, FirstArrivalIsAnnouncedThenEnters) {
    ASSERT_TRUE(start(gametest::LEVEL_RUNWAYS));
    ASSERT_TRUE(game->controller);
    ASSERT_TRUE(game->warningsNode);
    const std::size_t before = game->objects.size();
    step(0.45f);
    EXPECT_TRUE(warnings().empty());
    step(0.1f);
    ASSERT_EQ(warnings().size(), 1u);
    IncomingWarning* warning = warnings()[0];
    engine::RefPtr<IncomingWarning> keep(warning);
    EXPECT_EQ(game->objects.size(), before);

    step(1.9f);
    EXPECT_EQ(game->objects.size(), before);
    step(0.1f);
    ASSERT_EQ(game->objects.size(), before + 1);
    GameObject* aircraft = game->objects.back().get();
    EXPECT_EQ(aircraft->modelId, warning->getPlaneId());
    EXPECT_EQ(aircraft->getRunwayId(), warning->getRunwayId());
    EXPECT_EQ(warning->getState(), 1);
    step(0.6f);
    EXPECT_FALSE(warning->getParent());
}

}  // namespace
