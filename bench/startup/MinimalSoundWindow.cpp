// The floor with sound for the start-up figures: the minimal window of
// MinimalWindow.cpp that, once shown, plays a WAVE file in a loop through
// SDL_mixer, as the program plays its waiting sound. What SDL and SDL_mixer
// cost any program that plays sound is so kept apart from what is ours.
//   kox-minimal-sound-window FILE.wav
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

namespace {

class RedWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// The program's own output format: 44.1 kHz, 16-bit stereo.
bool PlayInALoop(const char* path)
{
    // SIGTERM ends it, as it ends the bare window (SDL would turn it into an
    // event nobody reads).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "kox-minimal-sound-window: no audio output: %s\n", SDL_GetError());
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    if (chunk == nullptr || Mix_PlayChannel(-1, chunk, -1) < 0) {
        std::fprintf(stderr, "kox-minimal-sound-window: cannot play %s: %s\n", path, Mix_GetError());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kox-minimal-sound-window FILE.wav\n");
        return 2;
    }
    RedWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    // After the window, as the program opens its output after the backdrop.
    // Without an output it stays a bare window, as the program does.
    QTimer::singleShot(0, &window, [path = argv[1]] { PlayInALoop(path); });
    const int code = application.exec();
    Mix_CloseAudio();
    SDL_Quit();
    return code;
}
