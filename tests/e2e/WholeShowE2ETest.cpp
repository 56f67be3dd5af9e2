// The whole show, from the backdrop to the program's end, as a user meets it.
#include "DesktopSession.h"
#include "RequireDesktop.h"
#include "WholeShow.h"

#include <gtest/gtest.h>

namespace {

TEST(WholeShow, RunsFromTheBackdropToTheEnd)
{
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    ASSERT_TRUE(session.StartProgram());
    const QString error = DriveWholeShow(session);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

} // namespace
