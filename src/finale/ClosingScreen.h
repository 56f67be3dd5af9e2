#pragma once

#include "platform/app/Screen.h"

namespace Platform {
class MediaPlayer;
}

// The closing screen: "- The END -" over the vanished backdrop, with its
// music. Whatever way it ends, the program ends after it.
class ClosingScreen : public Platform::Screen {
    Q_OBJECT
public:
    explicit ClosingScreen(QWidget* parent = nullptr);

    Platform::MediaPlayer* MediaPlayerInfo() const { return m_mediaPlayerInfo; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    Platform::MediaPlayer* m_mediaPlayerInfo = nullptr;
};
