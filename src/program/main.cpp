// The program body: set up the application, create every screen once, show
// the backdrop and run the event loop until the show ends.
#include "ProgramBody.h"
#include "assets/Pictures.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Translation.h"
#include "platform/widgets/ClassicStyle.h"

#include <cstdio>

namespace {

// The usage in the show's own language; Translation.h gives it in another.
const char* const kUsage = QT_TRANSLATE_NOOP("CommandLine",
    "Использование: inst-kox [ПАРАМЕТР]\n"
    "Показывает установщик «нового качественного вируса» Kox v.1.0 rus: розыгрыш\n"
    "в виде программы установки для Windows 1990-х годов, весь на русском, если\n"
    "не попросить английский. Он не меняет данных пользователя; файлы, которые\n"
    "он будто бы заражает, только читаются.\n"
    "\n"
    "  -h, --help       показать эту справку и выйти\n"
    "      --version    показать версию и выйти\n"
    "      --lang ЯЗЫК  язык показа: ru (по умолчанию) или en; без параметра его\n"
    "                   берут из переменной окружения KOX_LANG\n"
    "\n"
    "Программа занимает весь экран и играет звуки и музыку. Ctrl+Break сразу\n"
    "завершает её из любого окна. Закрытие окна спрашивает, прекратить ли\n"
    "установку; после ответа «Да» открывается второе окно, и только в нём\n"
    "клавиша F10 на самом деле выходит.\n"
    "\n"
    "Нужен дисплей: X11 или Wayland через XWayland. Без него запустите программу\n"
    "на виртуальном дисплее:  xvfb-run -a -s '-screen 0 1024x768x24' inst-kox\n"
    "Код возврата: 0, когда показ окончен, 1, когда дисплей недоступен,\n"
    "2 для непонятной командной строки. См. inst-kox(6).\n");

// Told when no display can be reached; %1 is the program as it was started.
const char* const kNoDisplay = QT_TRANSLATE_NOOP("CommandLine", "дисплей недоступен. Испробовано:");
const char* const kVirtualDisplay = QT_TRANSLATE_NOOP("CommandLine",
    "Запустите программу на виртуальном дисплее, например:\n"
    "  xvfb-run -a -s '-screen 0 1024x768x24' %1");

} // namespace

int main(int argc, char** argv)
{
    // The command line is answered before anything looks for a display: help
    // and the version are for a terminal, which may have none.
    const Platform::CommandLineRequest request = Platform::ReadCommandLine(Platform::ArgumentsOf(argc, argv));
    if (request.action != Platform::CommandLineRequest::Action::Run)
        return Platform::AnswerCommandLine(request, QStringLiteral("inst-kox"),
            Platform::TranslatedBeforeStart(request.language, "CommandLine", kUsage), QStringLiteral(KOX_VERSION));
    const QString started = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("inst-kox");
    const Platform::NoDisplayAdvice advice {
        .heading = Platform::TranslatedBeforeStart(request.language, "CommandLine", kNoDisplay),
        .way = Platform::TranslatedBeforeStart(request.language, "CommandLine", kVirtualDisplay).arg(started)};
    if (!Platform::PrepareDisplay(advice))
        return 1;
    Platform::Application application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    // Before any text is made: the screens take theirs as they are built.
    if (!Platform::UseLanguage(request.language)) {
        std::fprintf(stderr, "inst-kox: no translation for the language '%s'\n", qPrintable(request.language));
        return 2;
    }
    Platform::ApplyClassicLook(application);
    application.setWindowIcon(Pictures::ProgramIcon());
    Platform::SetTitle(QCoreApplication::translate("MainForm", "Installяция вируса Kox v.1.0 rus"));

    // The show is one run of the event loops: ForceExit ends it.
    const Platform::ApplicationRun run;
    Show show;
    StartShow(show);
    BackdropScreen& mainForm = *show.shell.MainForm;
    mainForm.show();
    // Windows activates a program's first window; X11 leaves that to the
    // window manager, and without one (a bare virtual display) the backdrop
    // would never be activated and the show would never begin.
    mainForm.activateWindow();
    Platform::RunMainLoop();
    return 0;
}
