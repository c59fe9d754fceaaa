// startup_probe PROGRAM [ARGS...]: starts PROGRAM on $DISPLAY and prints, on one line, the
// milliseconds from exec until its first window is mapped, the milliseconds until that window has
// been painted whole (the X server's damage reports cover it), and its resident memory in KiB half
// a second after that. Assumes no window manager and no other program drawing meanwhile.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto TIMEOUT = std::chrono::seconds(20);
constexpr auto SETTLE = std::chrono::milliseconds(500);

long residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Waits for the next X event, or gives false at the deadline.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    while (XPending(display) == 0) {
        if (Clock::now() >= deadline)
            return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tick{0, 1000};
        select(fd + 1, &fds, nullptr, nullptr, &tick);
    }
    XNextEvent(display, &event);
    return true;
}

struct Times
{
    double mapped = -1;  // ms to the first window mapped
    double painted = -1; // ms to that window painted whole
};

// Damage reports on the root window cover what any window draws. Each pixel row of the mapped
// window counts as painted once a report covers it from side to side (the toolkit sends its
// first paint as whole rows).
Times watch(Display* display, int damageEvent, Clock::time_point start)
{
    Times times;
    Window window = 0;
    XWindowAttributes at{};
    std::vector<bool> rows;
    std::size_t rowsLeft = 0;
    XEvent event;
    while (nextEvent(display, event, start + TIMEOUT)) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (event.type == MapNotify && window == 0) {
            window = event.xmap.window;
            times.mapped = ms;
            XGetWindowAttributes(display, window, &at);
            rows.assign(static_cast<std::size_t>(at.height), false);
            rowsLeft = rows.size();
        } else if (event.type == damageEvent + XDamageNotify && window != 0) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const XRectangle& area = damage.area;
            if (area.x > at.x || area.x + area.width < at.x + at.width)
                continue;
            for (int y = area.y; y < area.y + area.height; ++y) {
                const int row = y - at.y;
                if (row >= 0 && row < at.height && !rows[static_cast<std::size_t>(row)]) {
                    rows[static_cast<std::size_t>(row)] = true;
                    --rowsLeft;
                }
            }
            if (rowsLeft == 0) {
                times.painted = ms;
                return times;
            }
        }
    }
    return times;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    const Times times = watch(display, damageEvent, start);
    long rss = -1;
    if (times.painted >= 0) {
        std::this_thread::sleep_for(SETTLE);
        rss = residentKib(child);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (times.painted < 0) {
        std::fprintf(stderr, "startup_probe: %s %s\n", argv[1],
                     times.mapped < 0 ? "mapped no window" : "never painted its window whole");
        return 1;
    }
    std::printf("%.2f %.2f %ld\n", times.mapped, times.painted, rss);
    return 0;
}
