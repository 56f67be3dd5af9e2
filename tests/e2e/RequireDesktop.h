#pragma once

#include "DesktopSession.h"

#include <QtGlobal>
#include <gtest/gtest.h>

// Where the whole-program tests must run (CI, which installs Xvfb and openbox
// itself), a desktop that does not come up fails the test: a skip there would
// let a run pass without them. Elsewhere the test is skipped.
#define KOX_REQUIRE_DESKTOP(session)                                                                                   \
    do {                                                                                                               \
        if (!(session).Ready()) {                                                                                      \
            if (qEnvironmentVariableIsSet("CI"))                                                                       \
                FAIL() << "no virtual display: " << (session).Error().toStdString();                                   \
            GTEST_SKIP() << "no virtual display: " << (session).Error().toStdString();                                 \
        }                                                                                                              \
    } while (false)
