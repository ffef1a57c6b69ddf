// Information windows in a desktop session: the real app started as `quorvel` starts, under a
// window manager and with the accessibility bridge on, set to Info mode with separate windows
// through that bridge (at_spi.py), given its files as documents opened from the system (a second
// `quorvel FILE...`), and watched from outside through the X server: a window counts as shown
// when the app first draws into it (its DAMAGE report), what the user sees.
//
//   driver APP BARE HELPER pairs [PAIRS]         PAIRS interleaved pairs (default 5) of: the app
//        showing 200 windows, timed from the press of "Continue" in its question to the last
//        window drawn, and a script reading the same 200 files with one running ExifTool (-g)
//        and MediaInfo one after another. Prints the ratio app/script of each pair and their
//        median, min and max.
//   driver APP BARE HELPER flat [WINDOWS] [RUNS]  RUNS runs (default 3) of the app showing WINDOWS
//        windows (default 1000) in blocks of 100 that all stay open, and of the bare Qt program
//        BARE opening as many windows of the same size and look: how much dearer a window of the
//        last block is than one of the first, for each, and the app's growth against the bare one.
//
// Ratios only: the machine is shared, so only what was timed side by side is compared.
// bench/desktop_info_windows.sh sets up the display, the session bus, the window manager and the
// packages, and runs it.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBatch = 200;
constexpr int kBlock = 100;

double seconds(Clock::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

double now()
{
    return seconds(Clock::now());
}

// The programs started that outlive a step (the app, the bare program): a failure ends them too.
std::vector<pid_t>& running()
{
    static std::vector<pid_t> pids;
    return pids;
}

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    for (const pid_t pid : running())
        kill(pid, SIGKILL);
    std::exit(1);
}

void forget(pid_t pid)
{
    running().erase(std::remove(running().begin(), running().end(), pid), running().end());
}

// ---- The X server's view: which "Information" windows have been drawn into, and when ----
//
// Each top-level window is watched from its creation; the first drawing into an "Information"
// window is the moment it was shown.

class Screen
{
public:
    Screen()
    {
        m_x = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_x))
            fail("no X display");
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_x, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(m_x, xcb_damage_query_version(m_x, 1, 1), nullptr));
        m_name = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        // Every top-level window is watched for drawing from its creation, before it can draw.
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x);
    }
    ~Screen() { xcb_disconnect(m_x); }

    // When each window first drew, in the order they did.
    const std::vector<double>& shown() const { return m_shownAt; }

    // Handles what the server reported until `count` windows have drawn; false after `limit`.
    bool waitShown(size_t count, double limit)
    {
        const double deadline = now() + limit;
        while (m_shownAt.size() < count) {
            if (now() > deadline)
                return false;
            pump(100);
        }
        return true;
    }

    void pump(int timeoutMs)
    {
        xcb_generic_event_t* event = xcb_poll_for_event(m_x);
        if (!event) {
            pollfd p{xcb_get_file_descriptor(m_x), POLLIN, 0};
            poll(&p, 1, timeoutMs);
            event = xcb_poll_for_event(m_x);
        }
        for (; event; event = xcb_poll_for_event(m_x)) {
            handle(event);
            free(event);
        }
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        free(reply);
        return a;
    }

    std::string title(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, window, m_name, m_utf8, 0, 64), nullptr);
        std::string text;
        if (reply)
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        size_t(xcb_get_property_value_length(reply)));
        free(reply);
        return text;
    }

    void handle(xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // A window's number is used again once it is gone, by a later program too.
            const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
            m_seen.erase(window);
            xcb_damage_create(m_x, xcb_generate_id(m_x), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            // A window the window manager stacks under others where none of it shows is given
            // nothing to draw: it is shown, and counts, when it is found hidden.
            const uint32_t visibility = XCB_EVENT_MASK_VISIBILITY_CHANGE;
            xcb_change_window_attributes(m_x, window, XCB_CW_EVENT_MASK, &visibility);
            // Asked after the watch was set up, so the answer says whether the window could draw
            // before it was watched: on a busy machine this driver can be late, and a window on
            // the screen by then counts as shown now rather than never.
            xcb_get_window_attributes_reply_t* state =
                xcb_get_window_attributes_reply(m_x, xcb_get_window_attributes(m_x, window), nullptr);
            if (state && state->map_state == XCB_MAP_STATE_VIEWABLE)
                note(window, now());
            free(state);
        } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            note(reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable, now());
        } else if (type == XCB_VISIBILITY_NOTIFY) {
            const auto* visibility = reinterpret_cast<xcb_visibility_notify_event_t*>(event);
            if (visibility->state == XCB_VISIBILITY_FULLY_OBSCURED)
                note(visibility->window, now());
        }
    }

    void note(xcb_window_t window, double at)
    {
        if (m_seen.insert(window).second && title(window) == "Information")
            m_shownAt.push_back(at);
    }

    xcb_connection_t* m_x = nullptr;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_name = XCB_NONE;
    xcb_atom_t m_utf8 = XCB_NONE;
    std::unordered_set<xcb_window_t> m_seen; // first drawing of each window looked at
    std::vector<double> m_shownAt;
};

// ---- Child processes ----

struct Child
{
    pid_t pid = 0;
    int output = -1; // its standard output, when asked for
    int input = -1;  // its standard input, when asked for
};

Child spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            bool readOutput = false, bool writeInput = false)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int out[2] = {-1, -1};
    int in[2] = {-1, -1};
    if (readOutput) {
        if (pipe2(out, O_CLOEXEC) != 0)
            fail("pipe");
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    }
    if (writeInput) {
        if (pipe2(in, O_CLOEXEC) != 0)
            fail("pipe");
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    }
    Child child;
    if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        fail("cannot start " + arguments.front());
    posix_spawn_file_actions_destroy(&actions);
    if (readOutput) {
        close(out[1]);
        child.output = out[0];
    }
    if (writeInput) {
        close(in[0]);
        child.input = in[1];
    }
    return child;
}

int waitExit(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void stop(pid_t pid, int graceMs)
{
    kill(pid, SIGTERM);
    for (int waited = 0; waited < graceMs; waited += 50) {
        if (waitpid(pid, nullptr, WNOHANG) != 0)
            return;
        usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(fd);
    return text;
}

// The same, while the X server's reports are taken as they come: a window created meanwhile is
// watched before it can draw.
int waitExit(pid_t pid, Screen& screen)
{
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        screen.pump(5);
    }
}

std::string readAll(int fd, Screen& screen)
{
    std::string text;
    char buffer[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) == 0) {
            screen.pump(5);
            continue;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    close(fd);
    return text;
}

// The environment of the session minus the home, plus a private home and what is asked.
std::vector<std::string> environmentWith(const std::string& home, const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) && entry.rfind("XDG_", 0))
            env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    for (const char* sub : {"CONFIG_HOME=/config", "DATA_HOME=/data", "CACHE_HOME=/cache", "RUNTIME_DIR=/runtime"}) {
        const std::string s = sub;
        const size_t eq = s.find('=');
        fs::create_directories(home + s.substr(eq + 1));
        env.push_back("XDG_" + s.substr(0, eq + 1) + home + s.substr(eq + 1));
    }
    fs::permissions(home + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// ---- Files ----

// Small JPEGs, each with its own position (every window shows its map with a pin), from one
// picture ffmpeg makes, tagged by ExifTool fifty files a call.
std::vector<std::string> makeFiles(const fs::path& folder, int count, const fs::path& picture)
{
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo %04d.jpg", i);
        files.push_back((folder / name).string());
        fs::copy_file(picture, files.back(), fs::copy_options::overwrite_existing);
    }
    for (int i = 0; i < count; i += 50) {
        std::vector<std::string> arguments{"exiftool"};
        for (int j = i; j < std::min(count, i + 50); ++j) {
            arguments.insert(arguments.end(),
                             {"-GPSLatitude=" + std::to_string(10 + j % 70), "-GPSLatitudeRef=N",
                              "-GPSLongitude=" + std::to_string(5 + j % 170), "-GPSLongitudeRef=E", files[size_t(j)],
                              "-execute"});
        }
        arguments.pop_back();
        arguments.insert(arguments.end(), {"-common_args", "-q", "-overwrite_original"});
        if (waitExit(spawn(arguments, environmentWith(folder.string() + "/.home", {})).pid) != 0)
            fail("exiftool could not tag the files");
    }
    return files;
}

// What a careful script does for the same files: the grouped listing from one running ExifTool,
// then MediaInfo, file after file (MediaInfo told, as the app tells it, to read the one file and
// not a numbered series it may belong to).
double scriptSeconds(const fs::path& folder)
{
    const std::string script =
        "coproc ET { exiftool -stay_open True -@ - 2>&1; }\n"
        "for f in \"$1\"/*.jpg; do\n"
        "  printf '%s\\n' -g \"$f\" -execute >&\"${ET[1]}\"\n"
        "  while IFS= read -r line <&\"${ET[0]}\"; do [ \"$line\" = '{ready}' ] && break; done\n"
        "  mediainfo --File_TestContinuousFileNames=0 \"$f\" >/dev/null\n"
        "done\n"
        "printf '%s\\n' -stay_open False >&\"${ET[1]}\"\n"
        "wait\n";
    const double start = now();
    waitExit(spawn({"bash", "-c", script, "loop", folder.string()}, environmentWith(folder.string() + "/.home", {})).pid);
    return now() - start;
}

// Processor time of a process's main thread (the GUI thread) so far, in seconds.
double mainThreadSeconds(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    unsigned long long onCpuNs = 0;
    schedstat >> onCpuNs;
    return double(onCpuNs) / 1e9;
}

// ---- The app in a session of its own ----

class App
{
public:
    App(std::string program, std::string helper, const fs::path& home)
        : m_program(std::move(program))
        , m_helper(std::move(helper))
        , m_home(home.string())
    {
        fs::create_directories(home);
        m_env = environmentWith(m_home, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
        m_pid = spawn({m_program}, m_env).pid;
        running().push_back(m_pid);
        const Child setup = spawn({"/usr/bin/python3", m_helper, "setup", std::to_string(m_pid)}, m_env, true);
        const std::string said = readAll(setup.output);
        if (waitExit(setup.pid) != 0 || said.find("ready") == std::string::npos)
            fail("the app could not be set to Info mode with separate windows");
    }
    ~App()
    {
        stop(m_pid, 20000);
        forget(m_pid);
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }
    pid_t pid() const { return m_pid; }

    // Hands the files over as documents opened from the system, answers "Continue" to the
    // question about many windows, and returns the moment it was pressed.
    double handOver(const std::vector<std::string>& files, Screen& screen)
    {
        std::vector<std::string> arguments{m_program};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const Child answer =
            spawn({"/usr/bin/python3", m_helper, "answer", "Continue", std::to_string(m_pid)}, m_env, true);
        if (waitExit(spawn(arguments, m_env).pid, screen) != 0)
            fail("the files could not be handed over");
        const std::string said = readAll(answer.output, screen);
        if (waitExit(answer.pid, screen) != 0 || said.rfind("answered ", 0) != 0)
            fail("the question about many windows was not answered");
        return std::atof(said.c_str() + std::strlen("answered "));
    }

private:
    std::string m_program;
    std::string m_helper;
    std::string m_home;
    std::vector<std::string> m_env;
    pid_t m_pid = 0;
};

// ---- Summaries ----

struct Spread
{
    double median, low, high;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

struct Paths
{
    std::string app, bare, helper;
    fs::path work, picture;
};

void pairs(const Paths& paths, Screen& screen, int count)
{
    std::vector<double> ratios;
    for (int round = 0; round < count; ++round) {
        const fs::path folder = paths.work / ("round" + std::to_string(round));
        const std::vector<std::string> files = makeFiles(folder, kBatch, paths.picture);
        double app = 0;
        double script = 0;
        const auto runApp = [&] {
            App session(paths.app, paths.helper, paths.work / "home");
            const size_t before = screen.shown().size();
            const double pressed = session.handOver(files, screen);
            if (!screen.waitShown(before + kBatch, 300))
                fail("the app showed " + std::to_string(screen.shown().size() - before) + " of its windows");
            app = screen.shown().back() - pressed;
        };
        if (round % 2 == 0) {
            script = scriptSeconds(folder);
            runApp();
        } else {
            runApp();
            script = scriptSeconds(folder);
        }
        ratios.push_back(app / script);
        std::printf("pair %d: %d windows shown / %d files read by the script: %.2f\n", round + 1, kBatch, kBatch,
                    ratios.back());
        std::fflush(stdout);
        fs::remove_all(folder);
    }
    const Spread s = spread(ratios);
    std::printf("%d information windows shown (\"Continue\" to the last drawn) / one running ExifTool (-g) and "
                "MediaInfo reading the same files one after another: median %.2f (min %.2f, max %.2f, %d pairs; "
                "goal <= 1.3)\n",
                kBatch, s.median, s.low, s.high, count);
}

struct Growth
{
    double time = 0; // a window of the last block / one of the first
    double cpu = 0;  // the same for the GUI thread's processor time
};

Growth growthOf(const std::vector<double>& time, const std::vector<double>& cpu)
{
    return {time.back() / time.front(), cpu.back() / cpu.front()};
}

Growth flatApp(const Paths& paths, Screen& screen, const std::vector<std::vector<std::string>>& blocks)
{
    App session(paths.app, paths.helper, paths.work / "home");
    std::vector<double> time, cpu;
    const size_t first = screen.shown().size();
    for (const std::vector<std::string>& block : blocks) {
        const size_t before = screen.shown().size();
        const double cpuBefore = mainThreadSeconds(session.pid());
        const double pressed = session.handOver(block, screen);
        if (!screen.waitShown(before + block.size(), 300))
            fail("the app showed " + std::to_string(screen.shown().size() - before) + " of a block's windows");
        time.push_back((screen.shown().back() - pressed) / double(block.size()));
        cpu.push_back((mainThreadSeconds(session.pid()) - cpuBefore) / double(block.size()));
        std::printf("  app, windows %zu-%zu: a window / one of the first block %.2f\n", before + 1 - first,
                    before + block.size() - first, time.back() / time.front());
        std::fflush(stdout);
    }
    return growthOf(time, cpu);
}

Growth flatBare(const Paths& paths, Screen& screen, const std::vector<std::vector<std::string>>& blocks)
{
    const fs::path home = paths.work / "bare-home";
    const Child bare = spawn({paths.bare}, environmentWith(home.string(), {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}),
                             false, true);
    running().push_back(bare.pid);
    std::vector<double> time, cpu;
    const size_t first = screen.shown().size();
    for (const std::vector<std::string>& block : blocks) {
        const size_t before = screen.shown().size();
        const double cpuBefore = mainThreadSeconds(bare.pid);
        const std::string line = std::to_string(block.size()) + "\n";
        const double asked = now();
        if (write(bare.input, line.data(), line.size()) != ssize_t(line.size()))
            fail("the bare program stopped listening");
        if (!screen.waitShown(before + block.size(), 300))
            fail("the bare program showed " + std::to_string(screen.shown().size() - before) + " of a block's windows");
        time.push_back((screen.shown().back() - asked) / double(block.size()));
        cpu.push_back((mainThreadSeconds(bare.pid) - cpuBefore) / double(block.size()));
        std::printf("  bare, windows %zu-%zu: a window / one of the first block %.2f\n", before + 1 - first,
                    before + block.size() - first, time.back() / time.front());
        std::fflush(stdout);
    }
    close(bare.input);
    stop(bare.pid, 20000);
    forget(bare.pid);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return growthOf(time, cpu);
}

void flat(const Paths& paths, Screen& screen, int windows, int runs)
{
    std::vector<std::vector<std::string>> blocks;
    for (int start = 0; start < windows; start += kBlock) {
        const int size = std::min(kBlock, windows - start);
        blocks.push_back(makeFiles(paths.work / ("block" + std::to_string(start)), size, paths.picture));
    }
    // A program that goes leaves the X server and the window manager a thousand windows to take
    // down; the next one starts when they are done.
    const auto settle = [&] {
        const double until = now() + 15;
        while (now() < until)
            screen.pump(100);
    };
    std::vector<double> appTime, appCpu, bareTime, bareCpu, against;
    for (int run = 0; run < runs; ++run) {
        Growth app, bare;
        if (run % 2 == 0) {
            app = flatApp(paths, screen, blocks);
            settle();
            bare = flatBare(paths, screen, blocks);
        } else {
            bare = flatBare(paths, screen, blocks);
            settle();
            app = flatApp(paths, screen, blocks);
        }
        settle();
        appTime.push_back(app.time);
        appCpu.push_back(app.cpu);
        bareTime.push_back(bare.time);
        bareCpu.push_back(bare.cpu);
        against.push_back(app.time / bare.time);
        std::printf("run %d: a window of the last %d / one of the first: app %.2f (GUI thread %.2f), bare Qt %.2f "
                    "(GUI thread %.2f)\n",
                    run + 1, kBlock, app.time, app.cpu, bare.time, bare.cpu);
        std::fflush(stdout);
    }
    const auto line = [&](const char* what, const std::vector<double>& values) {
        const Spread s = spread(values);
        std::printf("%-58s median %.2f (min %.2f, max %.2f, %d runs)\n", what, s.median, s.low, s.high, runs);
    };
    std::printf("%d windows kept open, in blocks of %d; a window of the last block / one of the first:\n", windows,
                kBlock);
    line("  the app, shown (goal <= 1.0)", appTime);
    line("  the app, its GUI thread's processor time", appCpu);
    line("  the bare Qt program, shown", bareTime);
    line("  the bare Qt program, its GUI thread's processor time", bareCpu);
    line("  the app's growth / the bare program's", against);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || (std::strcmp(argv[4], "pairs") && std::strcmp(argv[4], "flat"))) {
        std::fprintf(stderr, "usage: %s APP BARE HELPER pairs [PAIRS] | flat [WINDOWS] [RUNS]\n", argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    char work[] = "/tmp/desktop-info-windows-XXXXXX";
    if (!mkdtemp(work))
        fail("no temporary folder");
    Paths paths{argv[1], argv[2], argv[3], work, fs::path(work) / "picture.jpg"};
    if (waitExit(spawn({"ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=0x2a6eb4:s=64x48", "-frames:v",
                        "1", "-y", paths.picture.string()},
                       environmentWith(std::string(work) + "/.home", {}))
                     .pid) != 0)
        fail("ffmpeg could not make the picture");
    Screen screen;
    if (!std::strcmp(argv[4], "pairs"))
        pairs(paths, screen, argc > 5 ? std::max(1, std::atoi(argv[5])) : 5);
    else
        flat(paths, screen, argc > 5 ? std::max(kBlock, std::atoi(argv[5])) : 1000,
             argc > 6 ? std::max(1, std::atoi(argv[6])) : 3);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
