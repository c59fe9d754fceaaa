// window_ping WINDOW COUNT: sends the window (an X window id, decimal or 0x hex) COUNT
// _NET_WM_PING messages, one after the other, and prints the milliseconds each took to be
// answered, one a line. A window answers from its event loop, so this is how long the program
// takes to react to an event. A ping not answered within 30 s prints "timeout" and exits 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr auto PING_TIMEOUT = std::chrono::seconds(30);

bool waitForPong(Display* display, Window window, long stamp,
                 std::chrono::steady_clock::time_point deadline)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const int fd = ConnectionNumber(display);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const XClientMessageEvent& message = event.xclient;
            if (event.type == ClientMessage && message.message_type == protocols &&
                message.data.l[1] == stamp && message.data.l[2] == long(window))
                return true;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tick{0, 1000};
        select(fd + 1, &fds, nullptr, nullptr, &tick);
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW COUNT\n", argv[0]);
        return 2;
    }
    const auto window = Window(std::strtoul(argv[1], nullptr, 0));
    const int count = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_ping: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    // The answer goes to the root window, to whoever listens for its structure changes.
    XSelectInput(display, root, StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    for (int k = 0; k < count; ++k) {
        const long stamp = 1000 + k;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(ping);
        event.xclient.data.l[1] = stamp;
        event.xclient.data.l[2] = long(window);
        const auto start = std::chrono::steady_clock::now();
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        if (!waitForPong(display, window, stamp, start + PING_TIMEOUT)) {
            std::printf("timeout\n");
            return 1;
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%.2f\n", std::chrono::duration<double, std::milli>(elapsed).count());
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
