// Coyote time and jump buffering: off they never act; on they act only inside their short windows.
#include "player/JumpAssist.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The cases below count whole steps of this length, so 5 frames are about 0.083 s, 7 about 0.117 s
// and 8 about 0.133 s.
constexpr float kFrame = 1.0f / 60;

struct CoyoteCase {
    const char* name;
    bool on;
    int airborneFrames;  // frames since walking off the ledge
    bool jumpedFirst;    // the hero left the ground by jumping
    bool allowed;
};

// GoogleTest prints a failing parameter through this operator, so the case's name appears instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const CoyoteCase& c) { return out << c.name; }

class Coyote : public testing::TestWithParam<CoyoteCase> {};

TEST_P(Coyote, AJumpJustAfterLeavingTheGroundCountsOnlyWhenOnAndSoon) {
    const CoyoteCase& c = GetParam();
    JumpAssist assist;
    assist.coyote = c.on;
    // One grounded step comes first, so that the airborne steps that follow count as leaving the
    // ground.
    assist.Step(true, kFrame);
    if (c.jumpedFirst) assist.Jumped();
    for (int i = 0; i < c.airborneFrames; ++i) assist.Step(false, kFrame);
    EXPECT_EQ(assist.CoyoteAllowed(), c.allowed);
}

// The passing case at 5 frames and the failing one at 7 bracket the end of the window. With 0
// airborne frames the answer is also no: coyote time covers a hero who has left the ground, not
// one still on it.
INSTANTIATE_TEST_SUITE_P(Cases, Coyote,
                         testing::Values(CoyoteCase{"OffByDefault", false, 2, false, false},
                                         CoyoteCase{"OnSoonAfter", true, 5, false, true},
                                         CoyoteCase{"OnTooLate", true, 7, false, false},
                                         CoyoteCase{"OnStillGrounded", true, 0, false, false},
                                         CoyoteCase{"OnAfterAJump", true, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BufferCase {
    const char* name;
    bool on;
    int framesBeforeLanding;
    bool jumps;
};

std::ostream& operator<<(std::ostream& out, const BufferCase& c) { return out << c.name; }

class Buffering : public testing::TestWithParam<BufferCase> {};

TEST_P(Buffering, APressJustBeforeLandingJumpsOnLandingOnlyWhenOnAndSoon) {
    const BufferCase& c = GetParam();
    JumpAssist assist;
    assist.buffer = c.on;
    assist.Step(false, kFrame);
    assist.Buffer();
    // Step returns whether to jump now, which must stay false in the air even while a press is
    // being held.
    for (int i = 0; i < c.framesBeforeLanding; ++i) EXPECT_FALSE(assist.Step(false, kFrame));
    EXPECT_EQ(assist.Step(true, kFrame), c.jumps);
    // The second grounded step shows that landing used up the press; otherwise the hero would
    // bounce again without a new one.
    EXPECT_FALSE(assist.Step(true, kFrame)) << "one press, one jump";
}

// A press 5 airborne steps before landing still counts, one 8 steps before has lapsed.
INSTANTIATE_TEST_SUITE_P(Cases, Buffering,
                         testing::Values(BufferCase{"OffByDefault", false, 1, false},
                                         BufferCase{"OnSoonBefore", true, 5, true},
                                         BufferCase{"OnTooEarly", true, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
