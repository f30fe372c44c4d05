// Measures, from outside the program, how long its window's thread leaves the window unanswered: finds the
// program's top-level window on the X server, sends it a _NET_WM_PING every few milliseconds and records the
// delay of each answer. Qt answers a ping on its GUI thread, so a long delay is a blocked thread, whatever it
// runs (a modal dialog's own loop answers too). Unlike a benchmark's own waits, this sees the file dialogs.
//
//   window_answer_probe --class vantrel --seconds 4 [--interval-ms 10] [--report-ms 50] [--mark-file F]
//
// It prints every answer slower than --report-ms with its send time (seconds since the probe started, and
// since the time read from --mark-file when given: a driver writes `date +%s.%N` there when it presses a key),
// then the longest delay and how many pings went unanswered. It ends after --seconds.
//
// The start of a large stowage import was measured so: the program on the desktop of
// /work/shared/tools/xdesk (its home on a real disk), a 150,000-position file made with
// bench/baplie_message.h in the Downloads folder, "Import baplie" clicked; with the file dialog up the
// probe is started, `date +%s.%N` written to the mark file and the file double-clicked with xdotool; an
// `strace -tt -T -e trace=fsync,fdatasync,rename` of the window's thread (the process id) shows which file
// syncs it waits for.
//
// A pick under another program's writes, so measured (a 300 MB `dd ... conv=fsync` started 0.1 s before
// Enter, ending 0.2 to 0.5 s after it; load average 7 to 18 on the shared 16 cores; the program before and
// after alternated, three starts each, two picks per start): while a file dialog was made for each pick,
// its closing wrote Qt's settings file (a lock file and the file, each synced) and the longest answer
// after Enter took 99 to 160 ms; with the one dialog kept, no answer in the first second after Enter
// took more than 22 ms, and none in the three seconds of the import more than 33 ms.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string windowClass = "vantrel";
    double seconds = 4;
    int intervalMs = 10;
    int reportMs = 50;
    std::string markFile;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--class")
            options.windowClass = value;
        else if (key == "--seconds")
            options.seconds = std::atof(value);
        else if (key == "--interval-ms")
            options.intervalMs = std::atoi(value);
        else if (key == "--report-ms")
            options.reportMs = std::atoi(value);
        else if (key == "--mark-file")
            options.markFile = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            std::exit(2);
        }
    }
    return options;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

std::string classOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    std::string text;
    if (reply) {
        const char* bytes = static_cast<const char*>(xcb_get_property_value(reply));
        text.assign(bytes, static_cast<size_t>(xcb_get_property_value_length(reply)));
        std::replace(text.begin(), text.end(), '\0', ' ');
        std::free(reply);
    }
    return text;
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply
        = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// The largest viewable top-level window whose class names the program: its main window, not a dialog.
std::optional<xcb_window_t> findWindow(xcb_connection_t* connection, xcb_window_t root, const std::string& wanted)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return std::nullopt;
    std::optional<xcb_window_t> best;
    int bestArea = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t child = children[i];
        if (classOf(connection, child).find(wanted) == std::string::npos || !isViewable(connection, child))
            continue;
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, child), nullptr);
        const int area = geometry ? geometry->width * geometry->height : 0;
        std::free(geometry);
        if (area > bestArea) {
            bestArea = area;
            best = child;
        }
    }
    std::free(tree);
    return best;
}

double markSeconds(const std::string& file)
{
    if (file.empty())
        return 0;
    std::ifstream input(file);
    double mark = 0;
    input >> mark;
    return mark;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot reach the X server (DISPLAY)\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");

    const std::optional<xcb_window_t> window = findWindow(connection, root, options.windowClass);
    if (!window) {
        std::fprintf(stderr, "no viewable window of class %s\n", options.windowClass.c_str());
        return 1;
    }
    // The answers are sent to the root window with these masks; selecting them is how a client sees them.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    const double startWall = wallSeconds();
    const Clock::time_point end
        = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    std::map<uint32_t, Clock::time_point> sent;
    struct Answer {
        double sentAt;
        double delayMs;
    };
    std::vector<Answer> slow;
    double longest = 0;
    double longestAt = 0;
    uint32_t next = 1;
    Clock::time_point nextSend = start;
    const auto interval = std::chrono::milliseconds(options.intervalMs);
    const int fd = xcb_get_file_descriptor(connection);
    while (Clock::now() < end) {
        const Clock::time_point now = Clock::now();
        if (now >= nextSend) {
            xcb_client_message_event_t event {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = *window;
            event.type = protocols;
            event.data.data32[0] = ping;
            event.data.data32[1] = next; // the timestamp field carries the ping's number back
            event.data.data32[2] = *window;
            xcb_send_event(connection, 0, *window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(connection);
            sent[next++] = now;
            nextSend += interval;
        }
        pollfd wait { fd, POLLIN, 0 };
        const auto untilSend = std::chrono::duration_cast<std::chrono::milliseconds>(nextSend - Clock::now());
        poll(&wait, 1, static_cast<int>(std::max<long>(0, untilSend.count())));
        while (xcb_generic_event_t* generic = xcb_poll_for_event(connection)) {
            if ((generic->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(generic);
                const auto found = reply->type == protocols && reply->data.data32[0] == ping
                    ? sent.find(reply->data.data32[1])
                    : sent.end();
                if (found != sent.end()) {
                    const double delay
                        = std::chrono::duration<double, std::milli>(Clock::now() - found->second).count();
                    const double at = std::chrono::duration<double>(found->second - start).count();
                    if (delay > longest) {
                        longest = delay;
                        longestAt = at;
                    }
                    if (delay > options.reportMs)
                        slow.push_back({ at, delay });
                    sent.erase(found);
                }
            }
            std::free(generic);
        }
        if (xcb_connection_has_error(connection))
            break;
    }
    const double mark = markSeconds(options.markFile);
    const double offset = mark > 0 ? startWall - mark : 0;
    for (const Answer& answer : slow)
        std::printf("slow answer: ping sent at %.3f s (%+.3f s from the mark) answered after %.1f ms\n", answer.sentAt,
            answer.sentAt + offset, answer.delayMs);
    std::printf("pings %u, unanswered %zu, longest delay %.1f ms (ping sent at %+.3f s from the mark)\n", next - 1,
        sent.size(), longest, longestAt + offset);
    xcb_disconnect(connection);
    return 0;
}
