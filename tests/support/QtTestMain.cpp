// One main for every test program: a Qt application on the offscreen
// platform (set by the test environment) with the program's classic look,
// so widget tests see the same fonts and metrics as the program.
#include "platform/app/Application.h"
#include "platform/widgets/ClassicStyle.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    Platform::Application application(argc, argv);
    Platform::ApplyClassicLook(application);
    return RUN_ALL_TESTS();
}
