// Whether a window stands where it was asked to, from one look at the X
// server: the decision between leaving a window where the program put it and
// asking the window manager for the full-screen state.
#include "platform/system/X11WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using Platform::Landing;

const QRect kScreen(0, 0, 1024, 768);

struct LandingCase {
    const char* what;
    std::optional<QRect> onServer;
    bool timeUp;
    Landing expected;
};

const LandingCase kCases[] = {
    {"not viewable yet", std::nullopt, false, Landing::Pending},
    {"never viewable", std::nullopt, true, Landing::Unseen},
    {"at the corner, as large as the screen", kScreen, false, Landing::Landed},
    {"landed, looked at late", kScreen, true, Landing::Landed},
    // weston: the window inside the frame it placed below its panel
    {"placed by the compositor", QRect(32, 64, 1024, 768), false, Landing::Refused},
    {"a pixel off", QRect(0, 1, 1024, 768), false, Landing::Refused},
    // the window manager has not resized it yet: moves and resizes go together
    {"still the old size at the corner", QRect(0, 0, 1000, 750), false, Landing::Pending},
    {"still the old size and place", QRect(12, 9, 1000, 750), false, Landing::Pending},
    {"kept smaller for good", QRect(0, 0, 1000, 750), true, Landing::Refused},
    {"kept smaller below a panel", QRect(0, 32, 1024, 736), true, Landing::Refused},
};

TEST(X11WindowPlacement, JudgesALandingFromOneLook)
{
    for (const LandingCase& c : kCases)
        EXPECT_EQ(Platform::JudgeLanding(kScreen, c.onServer, c.timeUp), c.expected) << c.what;
}

TEST(X11WindowPlacement, AWindowAskedElsewhereIsJudgedByItsOwnPlace)
{
    const QRect asked(212, 159, 600, 450);
    EXPECT_EQ(Platform::JudgeLanding(asked, asked, false), Landing::Landed);
    EXPECT_EQ(Platform::JudgeLanding(asked, kScreen, false), Landing::Pending);
    EXPECT_EQ(Platform::JudgeLanding(asked, QRect(244, 191, 600, 450), false), Landing::Refused);
}

TEST(X11WindowPlacement, OffX11NoWindowIsSeen)
{
    // The unit tests run on the toolkit's offscreen platform: no X connection.
    EXPECT_EQ(Platform::X11WindowOnScreen(0x400006), std::nullopt);
}

} // namespace
