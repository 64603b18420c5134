// Anchoring: a control keeps its distance to the edges it is anchored to and
// grows between two opposite ones.
#include "platform/window/Anchoring.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the anchors, how much the parent grows, and where the control should end
// up.
struct AnchorCase {
    res::Anchors anchors;
    QSize growth;
    QRect expected;  // from the place (10, 20, 30, 40)
};

TEST(Anchoring, AControlFollowsTheEdgesItIsAnchoredTo)
{
    const QRect place(10, 20, 30, 40);
    // With growth (100, 50), TopRight moves x from 10 to 110 at the same size. TopWide keeps x and
    // widens 30 to 130. AllEdges also grows the height from 40 to 90.
    const AnchorCase cases[] = {
        {res::TopLeft, {100, 50}, {10, 20, 30, 40}},
        {res::TopRight, {100, 50}, {110, 20, 30, 40}},
        {res::BottomLeft, {100, 50}, {10, 70, 30, 40}},
        {res::BottomRight, {100, 50}, {110, 70, 30, 40}},
        {res::TopWide, {100, 50}, {10, 20, 130, 40}},
        {res::BottomWide, {100, 50}, {10, 70, 130, 40}},
        {res::AllEdges, {100, 50}, {10, 20, 130, 90}},
        {res::AtTop, {100, 50}, {10, 20, 30, 40}},
        {res::AllEdges, {0, 0}, {10, 20, 30, 40}},
    };
    for (const AnchorCase& c : cases)
        EXPECT_EQ(platform::Anchored(place, c.anchors, c.growth), c.expected) << c.anchors;
}

TEST(Anchoring, AControlHeldAtBothEdgesNeverGetsANegativeSize)
{
    // Held at all edges, 30 - 50 and 40 - 60 would be negative, so both clamp to 0. A bottom-right
    // control shrunk by (-5, -6) just moves to (5, 14).
    EXPECT_EQ(platform::Anchored(QRect(10, 20, 30, 40), res::AllEdges, QSize(-50, -60)), QRect(10, 20, 0, 0));
    EXPECT_EQ(platform::Anchored(QRect(10, 20, 30, 40), res::BottomRight, QSize(-5, -6)), QRect(5, 14, 30, 40));
}

}  // namespace
