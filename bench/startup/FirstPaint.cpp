// kox-first-paint X Y SECONDS COMMAND...: starts COMMAND on $DISPLAY and
// reports, as "first_paint_ms peak_rss_kb idle_cpu_percent":
//  - the time from the start until the root window's pixel X,Y turns pure
//    red (255, 0, 0), read straight from the X server every millisecond;
//  - the peak resident memory (VmHWM) after SECONDS more seconds;
//  - the CPU used over those SECONDS, as a share of one core.
// It then ends COMMAND. A start that never paints reports -1 after 20 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool PixelIsRed(Display* display, int x, int y)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel == 0xff0000;
}

long StatusField(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

// User plus system time of the process, in clock ticks.
long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After the command come the state (field 3) ... utime (14) and stime (15).
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long user = 0, system = 0;
    for (int number = 3; number <= 13; ++number)
        fields >> field;
    fields >> user >> system;
    return user + system;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: kox-first-paint X Y SECONDS COMMAND...\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const double seconds = std::atof(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kox-first-paint: no display\n");
        return 1;
    }
    if (PixelIsRed(display, x, y)) {
        std::fprintf(stderr, "kox-first-paint: the pixel is red before the start\n");
        return 1;
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    long firstPaintMs = -1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (PixelIsRed(display, x, y)) {
            firstPaintMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    long rss = -1;
    double cpu = -1;
    if (firstPaintMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let the start settle
        const long before = CpuTicks(child);
        const auto from = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const long after = CpuTicks(child);
        const double wall = std::chrono::duration<double>(Clock::now() - from).count();
        cpu = 100.0 * (after - before) / sysconf(_SC_CLK_TCK) / wall;
        rss = StatusField(child, "VmHWM");
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%ld %ld %.2f\n", firstPaintMs, rss, cpu);
    return firstPaintMs >= 0 ? 0 : 1;
}
