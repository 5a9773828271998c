// Start-up to first paint on an X server (run under xvfb-run, no window
// manager): starts two programs alternately, measures for each run the time
// from the start of the process to the moment its window first shows painted
// pixels, the processor time the process had used by then (user and system),
// and its peak memory at that moment; prints the medians and their ratios.
// The processor time is the steadier measure on a machine shared with other
// work: waiting for a busy processor does not count in it.
//
//   startup_time [--runs N] [--colour RRGGBB] [--verbose] PROGRAM_A PROGRAM_B
//
// N runs of each (15 by default), alternating which starts first.
//
// A freshly mapped Qt window has no background of its own, so the pixel
// watched (a corner of the window's bare background) keeps the screen's old
// contents until the program has painted; --colour is the style's window
// colour (Fusion: efefef).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double milliseconds;
    double cpuMilliseconds; // user and system, up to the moment it was stopped
    long peakKilobytes;
};

double milliseconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

// The next top-level window mapped on the screen, or nothing after the timeout.
std::optional<Window> waitForMappedWindow(Display *display, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap.window;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 1);
    }
    return std::nullopt;
}

unsigned long pixelAt(Display *display, Window window, int x, int y)
{
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0UL;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
    XDestroyImage(image);
    return pixel;
}

bool verbose = false;

std::optional<Run> startOnce(Display *display, const std::string &program, unsigned long colour)
{
    while (XPending(display) > 0) { // forget the previous program's windows
        XEvent event;
        XNextEvent(display, &event);
    }
    char *arguments[] = {const_cast<char *>(program.c_str()), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        std::perror(program.c_str());
        return std::nullopt;
    }
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    std::optional<Run> run;
    if (const std::optional<Window> window = waitForMappedWindow(display, deadline)) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, *window, &attributes);
        const int x = 2;
        const int y = attributes.height - 2; // bottom-left corner: bare background in both windows
        if (verbose) // before any painting: the screen's old contents
            std::fprintf(stderr, "%s: pixel %06lx when mapped\n", program.c_str(), pixelAt(display, *window, x, y));
        while (Clock::now() < deadline) {
            if (pixelAt(display, *window, x, y) == colour) {
                run = Run{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0, 0};
                break;
            }
            usleep(200);
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (run) {
        run->cpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
        run->peakKilobytes = usage.ru_maxrss;
    }
    else
        std::fprintf(stderr, "%s: no painted window\n", program.c_str());
    return run;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename T>
T minimum(const std::vector<T> &values)
{
    return *std::min_element(values.begin(), values.end());
}

template <typename T>
T maximum(const std::vector<T> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// One measure of every run.
template <typename T>
std::vector<T> measures(const std::vector<Run> &runs, T Run::*field)
{
    std::vector<T> values;
    for (const Run &run : runs)
        values.push_back(run.*field);
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 15;
    unsigned long colour = 0xefefef;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--colour") == 0 && i + 1 < argc)
            colour = std::strtoul(argv[++i], nullptr, 16);
        else
            programs.emplace_back(argv[i]);
    }
    if (programs.size() != 2 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] [--colour RRGGBB] [--verbose] PROGRAM_A PROGRAM_B\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // The programs' settings go to a folder of their own, so every start is a first one.
    char folder[] = "/tmp/startup-time-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    std::vector<Run> results[2];
    startOnce(display, programs[0], colour); // warm the file cache for both
    startOnce(display, programs[1], colour);
    for (int r = 0; r < runs; ++r) {
        for (int k = 0; k < 2; ++k) {
            const int which = (r % 2 == 0) ? k : 1 - k; // alternate which one starts first
            if (const std::optional<Run> run = startOnce(display, programs[which], colour))
                results[which].push_back(*run);
        }
    }
    for (int which = 0; which < 2; ++which) {
        if (results[which].empty())
            return 1;
        const std::vector<double> times = measures(results[which], &Run::milliseconds);
        std::printf("%-40s runs %zu, first paint median %.1f ms (min %.1f, max %.1f), processor time median %.1f ms "
                    "(min %.1f, max %.1f), peak memory median %.1f MB\n",
                    programs[which].c_str(), times.size(), median(times),
                    minimum(times), maximum(times),
                    median(measures(results[which], &Run::cpuMilliseconds)),
                    minimum(measures(results[which], &Run::cpuMilliseconds)),
                    maximum(measures(results[which], &Run::cpuMilliseconds)),
                    static_cast<double>(median(measures(results[which], &Run::peakKilobytes))) / 1024.0);
    }
    const auto ratio = [&](auto field) {
        return static_cast<double>(median(measures(results[0], field)))
               / static_cast<double>(median(measures(results[1], field)));
    };
    std::printf("ratio %s / %s: time %.2f, processor time %.2f, peak memory %.2f\n", programs[0].c_str(),
                programs[1].c_str(), ratio(&Run::milliseconds), ratio(&Run::cpuMilliseconds),
                ratio(&Run::peakKilobytes));
    rmdir(folder);
    XCloseDisplay(display);
    return 0;
}
