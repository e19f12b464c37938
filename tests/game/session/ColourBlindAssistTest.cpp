// The colour-blind assist in a running level: an aircraft wears the shape of the runway it is
// bound for (not while it lands, never a friendly one), an edge warning shows it, and with the
// assist off nothing changes.
#include "GameTestSupport.h"
#include "data/GameColors.h"
#include "engine/widgets/DrawNode.h"
#include "overlays/IncomingWarning.h"
#include "world/Airport.h"
#include "world/RunwayShapes.h"

namespace gametest {
namespace {

class ColourBlindAssist : public GameTest {
protected:
    // The vertices a badge of `shape` holds: which shape a badge draws.
    static size_t verticesOf(RunwayShapes::Shape shape) {
        engine::DrawNode* badge =
            RunwayShapes::createBadge(shape, RunwayShapes::BADGE_RADIUS, engine::Color4F());
        return badge ? badge->getVertexCount() : 0;
    }
    static size_t badgeVertices(engine::Node* node) {
        auto* badge = dynamic_cast<engine::DrawNode*>(
            node ? node->getChildByName(RunwayShapes::BADGE_NAME) : nullptr);
        return badge ? badge->getVertexCount() : 0;
    }
};

TEST_F(ColourBlindAssist, AircraftAndWarningsWearTheShapeOfTheirRunway) {
    GameColors::setColourBlindAssist(true);
    ASSERT_NE(start(LEVEL_PLAIN), nullptr);
    // The plain level's runways 2 and 3 are yellow and turquoise: a triangle and a square.
    ASSERT_EQ(RunwayShapes::shapeOfRunway(2), RunwayShapes::TRIANGLE);
    ASSERT_EQ(RunwayShapes::shapeOfRunway(3), RunwayShapes::SQUARE);
    ASSERT_NE(verticesOf(RunwayShapes::TRIANGLE), verticesOf(RunwayShapes::SQUARE));

    Airplane* toYellow = addAircraft("airliner-small", 300, 300, 0.0f, 2);
    Airplane* toTurquoise = addAircraft("airliner-small", 600, 300, 1.0f, 3);
    Airplane* friendly = addAircraft("airliner-small", 450, 150, 0.0f, 2, FRIENDLY);
    ASSERT_TRUE(toYellow && toTurquoise && friendly);
    EXPECT_EQ(badgeVertices(toYellow), verticesOf(RunwayShapes::TRIANGLE));
    EXPECT_EQ(badgeVertices(toTurquoise), verticesOf(RunwayShapes::SQUARE));
    EXPECT_EQ(friendly->getShapeBadge(), nullptr);  // it wears its own colour, no runway's
    // The aircraft turns, its shape does not.
    step(0.5f);
    ASSERT_NE(toTurquoise->getShapeBadge(), nullptr);
    EXPECT_EQ(toTurquoise->getShapeBadge()->getRotation(), 0.0f);
    EXPECT_EQ(toTurquoise->getRotation(), 0.0f);

    // Landing drops the runway's colour and its shape; picked up again, both come back.
    toYellow->setDefaultColor();
    EXPECT_EQ(toYellow->getShapeBadge(), nullptr);
    toYellow->reset(FLYING);
    EXPECT_EQ(badgeVertices(toYellow), verticesOf(RunwayShapes::TRIANGLE));

    engine::RefPtr<IncomingWarning> warning(
        IncomingWarning::createIncomingPlaneWarning("airliner-small", USER, nullptr));
    ASSERT_TRUE(warning);
    warning->setRunwayId(3);
    warning->startIncomingWarning(1.0f);
    EXPECT_EQ(badgeVertices(warning.get()), verticesOf(RunwayShapes::SQUARE));
}

TEST_F(ColourBlindAssist, OffByDefaultNothingWearsAShape) {
    EXPECT_FALSE(GameColors::isColourBlindAssistOn());
    ASSERT_NE(start(LEVEL_PLAIN), nullptr);
    Airplane* aircraft = addAircraft("airliner-small", 300, 300, 0.0f, 2);
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->getShapeBadge(), nullptr);
    for (const Airport* airport : game->airports)
        for (const auto& runway : airport->runways) EXPECT_EQ(runway->shapeBadge, nullptr);
    engine::RefPtr<IncomingWarning> warning(
        IncomingWarning::createIncomingPlaneWarning("airliner-small", USER, nullptr));
    ASSERT_TRUE(warning);
    warning->setRunwayId(2);
    warning->startIncomingWarning(1.0f);
    EXPECT_EQ(badgeVertices(warning.get()), 0u);
}

}  // namespace
}  // namespace gametest
