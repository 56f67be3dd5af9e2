#pragma once

#include "platform/app/Screen.h"

namespace Platform {
class MediaPlayer;
}

class BackdropScreen;

// The closing screen: "- The END -" over the vanished backdrop, with its
// music. Whatever way it ends, the program ends after it.
class ClosingScreen : public Platform::Screen {
    Q_OBJECT
public:
    // The closing screen shrinks the main form away as it leaves.
    explicit ClosingScreen(BackdropScreen& mainForm, QWidget* parent = nullptr);

    Platform::MediaPlayer* MediaPlayerInfo() const { return m_mediaPlayerInfo; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    Platform::MediaPlayer* m_mediaPlayerInfo = nullptr;
    BackdropScreen& m_mainForm;
};
