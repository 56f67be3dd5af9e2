/*
 * Offers the player's interface without sound: the open flag is never set, so OpenDevice and Play
 * throw an Error and CurrentMode reports NotReady.
 */
#include "MediaPlayer.h"

#include "Error.h"

// Placeholder until the audio back end lands.
namespace Platform {

struct MediaPlayer::Impl {
    bool open = false;
};

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent)
    , m_impl(new Impl)
{
}

MediaPlayer::~MediaPlayer()
{
    // Impl is not a QObject, so Qt's parent ownership does not free it.
    delete m_impl;
}

void MediaPlayer::OpenDevice()
{
    throw Error(QStringLiteral("The sequencer is not available"));
}

void MediaPlayer::Play()
{
    if (!m_impl->open)
        throw Error(QStringLiteral("No MCI device open"));
}

void MediaPlayer::Close()
{
    m_impl->open = false;
}

int MediaPlayer::CurrentMode() const
{
    return m_impl->open ? Stopped : NotReady;
}

} // namespace Platform
