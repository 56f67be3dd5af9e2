/*
 * Checks how detected sound systems become a list of drivers to try, and how that detection reads
 * the environment and file system. The first test fills SoundSystems by hand and looks only at
 * DriversToTry, so it does not depend on the machine. The fixture tests call Find instead, after
 * pointing the home, runtime and configuration variables into a temporary directory. Find runs
 * anew for each expectation, so a file or variable changed between two calls shows in the next
 * result.
 */
#include "platform/audio/SoundSystems.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using Platform::SoundSystems;

namespace {

struct DriversCase {
    const char* what;
    SoundSystems found;
    // nullopt and an empty list are different answers: nullopt when the user named a driver, an
    // empty list when nothing was found to play on.
    std::optional<QByteArrayList> drivers;
};

TEST(SoundSystems, OnlyWhatCanPlayIsTried)
{
    // Designated initializers must keep the order in which SoundSystems declares its members, or
    // the table does not compile.
    const DriversCase cases[] = {
        {"nothing at all: no output, nothing loaded", {}, QByteArrayList {}},
        {"a card only", {.alsaPlaybackDevice = true}, QByteArrayList {"alsa"}},
        {"ALSA configured without a card (it may play elsewhere)", {.alsaConfigured = true}, QByteArrayList {"alsa"}},
        {"PipeWire and a card", {.pipewireSocket = true, .alsaPlaybackDevice = true},
            QByteArrayList {"pipewire", "alsa"}},
        {"PulseAudio without a card", {.pulseServer = true}, QByteArrayList {"pulseaudio"}},
        {"every server and a card, in SDL's order",
            {.pipewireSocket = true, .pulseServer = true, .alsaPlaybackDevice = true},
            QByteArrayList {"pipewire", "pulseaudio", "alsa"}},
        {"the user's own driver, even where nothing else is", {.driverNamedByUser = true}, std::nullopt},
        {"the user's own driver beside a server", {.driverNamedByUser = true, .pulseServer = true}, std::nullopt},
    };
    for (const DriversCase& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(test.found.DriversToTry(), test.drivers);
    }
}

// The servers' sockets and the user's ALSA configuration, found where they
// live; the machine's own cards and /etc are what they are.
class SoundSystemsFound : public ::testing::Test {
protected:
    // The old values are read before anything is unset, since TearDown can restore only what was
    // saved here.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        for (const char* name : kVariables)
            m_saved.push_back(qgetenv(name));
        for (const char* name : kVariables)
            qunsetenv(name);
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_home.filePath("run").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
        QDir(m_home.path()).mkpath("run/pulse");
    }
    void TearDown() override
    {
        // A null value means the variable was not set at all, so it is unset again; one that was
        // set but empty is put back as empty.
        for (size_t i = 0; i < std::size(kVariables); ++i)
            if (m_saved[i].isNull())
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], m_saved[i]);
    }
    void Touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(m_home.filePath(path)).absolutePath());
        QFile file(m_home.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    static constexpr const char* kVariables[]
        = {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "SDL_AUDIODRIVER", "PULSE_SERVER", "ALSA_CONFIG_PATH"};
    // Runs parallel to kVariables: entry i holds the former value of variable i.
    std::vector<QByteArray> m_saved;
    QTemporaryDir m_home;
};

TEST_F(SoundSystemsFound, NoServerAndNoChoiceOfTheUsers)
{
    // The ALSA members are left unchecked here, because cards and /etc belong to the machine and
    // differ between hosts.
    const SoundSystems found = SoundSystems::Find();
    EXPECT_FALSE(found.driverNamedByUser);
    EXPECT_FALSE(found.pipewireSocket);
    EXPECT_FALSE(found.pulseServer);
}

TEST_F(SoundSystemsFound, TheServersBySocketOrAddress)
{
    Touch("run/pipewire-0");
    Touch("run/pulse/native");
    EXPECT_TRUE(SoundSystems::Find().pipewireSocket);
    EXPECT_TRUE(SoundSystems::Find().pulseServer);
    // With the socket gone, the address set below is the only thing that can make pulseServer
    // true.
    QFile::remove(m_home.filePath("run/pulse/native"));
    EXPECT_FALSE(SoundSystems::Find().pulseServer);
    qputenv("PULSE_SERVER", "tcp:elsewhere");
    EXPECT_TRUE(SoundSystems::Find().pulseServer);
}

TEST_F(SoundSystemsFound, TheUsersDriverAndAlsaConfiguration)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    EXPECT_TRUE(SoundSystems::Find().driverNamedByUser);
    // A machine-wide configuration would make the next expectation fail without any fault in Find,
    // so the rest is skipped; the driver check above has already run.
    if (QFile::exists("/etc/asound.conf"))
        GTEST_SKIP() << "this machine configures ALSA for everyone";
    EXPECT_FALSE(SoundSystems::Find().alsaConfigured);
    // Each file is removed before the next is made, so each has to be found on its own.
    for (const char* file : {".asoundrc", "config/alsa/asoundrc"}) {
        SCOPED_TRACE(file);
        Touch(file);
        EXPECT_TRUE(SoundSystems::Find().alsaConfigured);
        QFile::remove(m_home.filePath(file));
    }
    qputenv("ALSA_CONFIG_PATH", "/usr/share/alsa/alsa.conf");
    EXPECT_TRUE(SoundSystems::Find().alsaConfigured);
}

} // namespace
