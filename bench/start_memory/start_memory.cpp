// Start and idle cost of the app against a bare Qt Widgets window, in interleaved pairs on the
// same X display: time from starting the program to its first window being mapped and to the
// first picture drawn into it (what the user sees), the processor time it has used by then, its
// memory (RSS and anonymous) when mapped and after it has been idle for two seconds, and the
// shared libraries it has mapped. Prints each ratio app/bare: median, min and max over the pairs.
//
//   bench_start_memory APP BARE [PAIRS]     (under a display: start_memory.sh runs it in xvfb)
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared here because POSIX leaves that to the program. run() copies it to build the environment
// of each started program.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// What one start of one program yields. Times are in milliseconds from just before the spawn,
// memory in MiB. The idle values and the library count are filled in only when the first picture
// was seen.
struct Sample
{
    double startMs = 0;
    double frameMs = 0;    // start to the first drawing into the mapped window
    double frameCpuMs = 0; // processor time of all its threads by then
    double shownRss = 0;  // MiB
    double shownAnon = 0; // MiB
    double idleRss = 0;
    double idleAnon = 0;
    int libraries = 0;
};

// Finds the line that starts with the field and its colon, so a longer name with the same
// beginning can't match. atof skips the blanks and stops before "kB": 51200 kB gives 50. A process
// that has gone, or a missing field, gives 0.
double statusMiB(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::atof(line.c_str() + name.size()) / 1024.0;
    return 0;
}

// Processor time used by every thread of the process so far, from the scheduler's own count.
double cpuMs(pid_t pid)
{
    double total = 0;
    std::error_code ignored;
    // With the error code, a task folder that can't be opened gives an empty walk and a total of 0
    // instead of an exception.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long onCpuNs = 0;
        // The first number in schedstat is the time spent running, in nanoseconds; the others are
        // not needed.
        if (schedstat >> onCpuNs)
            total += double(onCpuNs) / 1e6;
    }
    return total;
}

// A library usually appears on several lines of maps, one for each mapped segment, and the set
// counts its path once. Lines without a slash, such as the heap, are skipped. Looking for ".so"
// anywhere in the path also finds versioned names like libxcb.so.1.
int sharedLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos)
            files.insert(path);
    }
    return int(files.size());
}

// Asks the server for the process id that the program itself put on its window. Returns false and
// leaves pid alone when the property is missing. Both replies are allocated by xcb and have to be
// freed here.
bool pidOf(xcb_connection_t* x, xcb_window_t window, pid_t& pid)
{
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    free(atom);
    bool found = false;
    if (reply && xcb_get_property_value_length(reply) >= 4) {
        pid = pid_t(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        found = true;
    }
    free(reply);
    return found;
}

// Starts `program` in a fresh home and waits until it maps a window of its own and draws into it.
// Every new top-level window is watched for drawing from its creation, so a first picture sent
// right after the map is not missed.
bool run(xcb_connection_t* x, uint8_t damageEvent, const std::string& program, Sample& sample)
{
    // A writable array, because mkdtemp replaces the six X in place.
    char home[] = "/tmp/start-memory-XXXXXX";
    if (!mkdtemp(home))
        return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // rfind with position 0 returns 0 only when the entry starts with the text, so an entry is
        // kept when both results are non-zero. "HOME=/home/u" gives 0 and is dropped; the new
        // values are added below.
        if (entry.rfind("HOME=", 0) && entry.rfind("XDG_", 0))
            env.push_back(entry);
    }
    const std::string h = home;
    // XDG asks for a runtime folder that only its owner can enter, hence 0700.
    for (const char* sub : {"/config", "/data", "/cache", "/runtime"})
        mkdir((h + sub).c_str(), 0700);
    env.push_back("HOME=" + h);
    env.push_back("XDG_CONFIG_HOME=" + h + "/config");
    env.push_back("XDG_DATA_HOME=" + h + "/data");
    env.push_back("XDG_CACHE_HOME=" + h + "/cache");
    env.push_back("XDG_RUNTIME_DIR=" + h + "/runtime");
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so env must not change from here until the
    // spawn. The null pointer marks the end of the list.
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};

    // Taken before the spawn, so creating the process counts as part of the start.
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    bool shown = false;
    bool drawn = false;
    xcb_window_t mapped = XCB_NONE;
    std::vector<xcb_damage_damage_t> damages;
    const auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - started).count(); };
    const int fd = xcb_get_file_descriptor(x);
    while (!drawn && Clock::now() - started < std::chrono::seconds(30)) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            pollfd p{fd, POLLIN, 0};
            // Sleeps until the server sends something, but for no more than 100 ms, so the 30
            // second limit is still checked when no events come.
            poll(&p, 1, 100);
            continue;
        }
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing. Errors arrive with type 0, match no branch and are simply freed.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const xcb_damage_damage_t damage = xcb_generate_id(x);
            // At this level the server reports once when the damage area stops being empty. It is
            // never emptied here, so a window sends one report rather than one for each drawing.
            xcb_damage_create(x, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            // xcb buffers requests. Without the flush the watch might reach the server only after
            // the window had been drawn.
            xcb_flush(x);
            damages.push_back(damage);
        } else if (type == XCB_MAP_NOTIFY && !shown) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            pid_t owner = 0;
            // Override-redirect windows, such as menus and tooltips, don't count, nor do windows
            // of other processes. The first one that passes is kept, and later maps are ignored.
            if (!map->override_redirect && pidOf(x, map->window, owner) && owner == pid) {
                sample.startMs = since();
                sample.shownRss = statusMiB(pid, "VmRSS");
                sample.shownAnon = statusMiB(pid, "RssAnon");
                mapped = map->window;
                shown = true;
            }
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY && shown) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (damage->drawable == mapped) {
                sample.frameMs = since();
                sample.frameCpuMs = cpuMs(pid);
                drawn = true;
            }
        }
        // Events fetched from xcb belong to the caller. The branch that continues above has none
        // to free.
        free(event);
    }
    for (const xcb_damage_damage_t damage : damages)
        xcb_damage_destroy(x, damage);
    xcb_flush(x);
    if (drawn) {
        // Two seconds, given in microseconds. The library count is also taken after it, so
        // libraries loaded shortly after the first picture are included.
        usleep(2000 * 1000);
        sample.idleRss = statusMiB(pid, "VmRSS");
        sample.idleAnon = statusMiB(pid, "RssAnon");
        sample.libraries = sharedLibraries(pid);
    }
    // Asks politely first and checks 30 times at 100 ms, about three seconds, before killing. Once
    // waitpid has collected the process, the next call returns -1 rather than 0, so SIGKILL can't
    // hit an unrelated process that got the same id.
    kill(pid, SIGTERM);
    for (int i = 0; i < 30 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        usleep(100 * 1000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    // The next start gets a new home, so no program finds settings or caches from an earlier one.
    std::filesystem::remove_all(h, ignored);
    return drawn;
}

struct Spread
{
    double median, low, high;
};

// Takes its own copy because it sorts. The list must not be empty, which the minimum of one pair
// ensures. An even count averages the two in the middle: 1.0, 1.2, 1.3, 1.4 gives 1.25.
Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s APP BARE [PAIRS]\n", argv[0]);
        return 2;
    }
    const std::string app = argv[1];
    const std::string bare = argv[2];
    // Text that isn't a number becomes 0 and is raised to 1, so at least one pair is measured.
    const int pairs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    // This reply belongs to xcb's cache and is not freed; its first_event is needed for every
    // start.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    // The DAMAGE protocol requires the version exchange before its other requests. The answer
    // itself is not used.
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    // On the root window this mask delivers the creation and mapping of top-level windows, the two
    // events run() waits for.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // One of each first, not counted: the disk cache and the X server warm up.
    Sample warm;
    const auto start = [&](const std::string& program, Sample& sample) {
        return run(x, damage->first_event, program, sample);
    };
    if (!start(app, warm) || !start(bare, warm)) {
        std::fprintf(stderr, "a program did not show a window\n");
        return 1;
    }
    std::vector<double> mapped, frame, frameCpu, shownRss, shownAnon, idleRss, idleAnon;
    Sample lastApp, lastBare;
    for (int i = 0; i < pairs; ++i) {
        Sample a, b;
        // The order alternates, app first in even turns and bare first in odd ones, so that going
        // second favours neither. Whatever the order, a is the app and b the bare window.
        const bool ok = i % 2 == 0 ? start(app, a) && start(bare, b) : start(bare, b) && start(app, a);
        if (!ok) {
            std::fprintf(stderr, "pair %d: a program did not show a window\n", i + 1);
            return 1;
        }
        std::printf("pair %d: app mapped %.0f ms, drawn %.0f ms (cpu %.0f), %.1f MiB (anon %.1f), idle %.1f MiB "
                    "(anon %.1f), %d libraries | bare mapped %.0f ms, drawn %.0f ms (cpu %.0f), %.1f MiB (anon %.1f), "
                    "idle %.1f MiB (anon %.1f), %d libraries\n",
                    i + 1, a.startMs, a.frameMs, a.frameCpuMs, a.shownRss, a.shownAnon, a.idleRss, a.idleAnon,
                    a.libraries, b.startMs, b.frameMs, b.frameCpuMs, b.shownRss, b.shownAnon, b.idleRss, b.idleAnon,
                    b.libraries);
        std::fflush(stdout);
        // Each ratio is formed within its pair, so a load on the machine that slows both largely
        // cancels out. 300 ms against 200 ms gives 1.5.
        mapped.push_back(a.startMs / b.startMs);
        frame.push_back(a.frameMs / b.frameMs);
        frameCpu.push_back(a.frameCpuMs / b.frameCpuMs);
        shownRss.push_back(a.shownRss / b.shownRss);
        shownAnon.push_back(a.shownAnon / b.shownAnon);
        idleRss.push_back(a.idleRss / b.idleRss);
        idleAnon.push_back(a.idleAnon / b.idleAnon);
        // Kept for the library counts printed at the end, which come from the last pair only.
        lastApp = a;
        lastBare = b;
    }
    // Reduces one list of ratios to a printed line. The goal is part of the text; the exit code
    // doesn't depend on it.
    const auto line = [&](const char* what, const std::vector<double>& ratios) {
        const Spread s = spread(ratios);
        std::printf("%-34s app/bare median %.2f (min %.2f, max %.2f, %d pairs; goal <= 1.5)\n", what, s.median,
                    s.low, s.high, pairs);
    };
    line("start to window mapped", mapped);
    line("start to first picture drawn", frame);
    line("processor time to first picture", frameCpu);
    line("RSS at window mapped", shownRss);
    line("idle RSS (2 s later)", idleRss);
    line("anonymous memory at window mapped", shownAnon);
    line("idle anonymous memory", idleAnon);
    std::printf("shared libraries mapped: app %d, bare %d\n", lastApp.libraries, lastBare.libraries);
    xcb_disconnect(x);
    return 0;
}
