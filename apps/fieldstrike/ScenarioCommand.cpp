/*
 * Parses the command line, runs the named scenarios and turns their results into one exit status.
 * With one job, a single batch runs each path in this process. With more, the paths are first
 * expanded into items, each file's item runs in a forked worker that sends its lines back through
 * a pipe, and the parent polls those pipes, prints the texts in item order and adds each status to
 * the same kind of batch. Either way the closing summary and the exit status come from that batch.
 */
#include "ScenarioCommand.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scenario/ScenarioBatch.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: fieldstrike scenario [-v] [-j N] FILE|DIR ...\n"
    "  runs scenario files; a folder means every *.scenario.json below it\n"
    "  -v, --verbose   prints each step as it runs, the scene changes and the diagnostic lines\n"
    "  -j N, --jobs N  runs up to N scenarios at once, each in a process of its own; prints\n"
    "                  the same lines in the same order as one job\n";

constexpr int kMostJobs = 256;

// One scenario file (or a folder that cannot be read, or holds none) of the run, and what it printed.
struct Item {
    fs::path path;
    bool folder = false; // stands for a folder's failure: the batch reports it, nothing runs
    std::string text;
    // The worker's process and the read end of its pipe; both stay -1 for a folder item, and fd
    // goes back to -1 once the worker is reaped.
    pid_t pid = -1;
    int fd = -1;
    int status = 0; // the batch's exit status for it: which of passed, failed, invalid it was
    bool done = false;

    explicit Item(fs::path p, bool isFolder = false) : path(std::move(p)), folder(isFolder) {}
};

// The files in the order one job runs them: a folder's in name order, in its place.
std::vector<Item> listItems(const std::vector<std::string>& paths) {
    std::vector<Item> items;
    for (const auto& a : paths) {
        std::error_code ec;
        std::vector<fs::path> files;
        // A path that does not exist or cannot be examined also counts as a file here, so running
        // it is what reports the trouble.
        if (!fs::is_directory(a, ec)) {
            items.emplace_back(a);
        } else if (!platform::ScenarioBatch::collect(a, files).empty()) {
            items.emplace_back(a, true);
        } else {
            for (auto& f : files) items.emplace_back(std::move(f));
        }
    }
    return items;
}

// Runs one item in this process: its lines, and its batch's exit status.
int runItem(const Item& item, const fs::path& defaultBuildList, bool verbose, std::ostream& out) {
    // A fresh runner and batch for each item, so the exit status speaks of this item alone.
    platform::ScenarioRunner runner(defaultBuildList);
    if (verbose) runner.setTrace(&out);
    platform::ScenarioBatch batch(runner);
    batch.run(item.path, out);
    return batch.exitStatus();
}

void count(platform::ScenarioBatch& batch, int status) {
    batch.add(status == 0 ? 1 : 0, status == 1 ? 1 : 0, status == 2 ? 1 : 0);
}

// Forks a worker for the item; it writes its lines to a pipe and exits with its status.
std::string start(Item& item, const fs::path& defaultBuildList, bool verbose, std::ostream& out) {
    int fds[2];
    if (::pipe(fds) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
    // Anything still buffered would be copied into the child by the fork and could be printed
    // twice, so both kinds of stream are emptied first.
    out.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::string("cannot start a worker: ") + std::strerror(errno);
    }
    if (pid == 0) {
        ::close(fds[0]);
        std::ostringstream text;
        const int status = runItem(item, defaultBuildList, verbose, text);
        const std::string s = text.str();
        // A pipe may take only part of the text at a time, so the loop goes on from where the last
        // write ended. Status 3 lies outside the batch's 0 to 2, which makes reap report a
        // failure. The child leaves by _exit, so it runs none of the parent's exit handlers and
        // flushes none of its stdio buffers.
        for (std::size_t at = 0; at < s.size();) {
            const ssize_t n = ::write(fds[1], s.data() + at, s.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(3);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(status);
    }
    ::close(fds[1]);
    // The parent's write end has to be closed by now: the read end reports end of file only when
    // no process holds a write end, and workers forked later would inherit this one.
    item.pid = pid;
    item.fd = fds[0];
    return {};
}

// The worker has closed its pipe: its exit status, or a failure line when it did not end well.
void reap(Item& item) {
    ::close(item.fd);
    item.fd = -1;
    int wstatus = 0;
    // A signal can interrupt the wait, so it is tried again; otherwise wstatus would be read
    // without having been filled.
    while (::waitpid(item.pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    item.done = true;
    // Only a normal exit with 0, 1 or 2 is a batch's own verdict. A crash or another code adds a
    // FAIL line after whatever text had arrived and counts as failed.
    if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) <= 2) {
        item.status = WEXITSTATUS(wstatus);
        return;
    }
    item.text += "FAIL " + item.path.string() + ": its worker process " +
                 (WIFSIGNALED(wstatus) ? "was ended by signal " + std::to_string(WTERMSIG(wstatus))
                                       : "exited " + std::to_string(WEXITSTATUS(wstatus))) +
                 "\n";
    item.status = 1;
}

// Runs the items `jobs` at a time, printing each one's lines once all before it have printed.
std::string runParallel(std::vector<Item>& items, int jobs, const fs::path& defaultBuildList, bool verbose,
                        platform::ScenarioBatch& batch, std::ostream& out) {
    // Items below `printed` are out, those below `next` have been started, and `running` holds the
    // indices of the live workers. Indices and references stay good because the items vector never
    // changes size here.
    std::size_t next = 0, printed = 0;
    std::vector<std::size_t> running;
    std::vector<pollfd> polls;
    char buffer[65536];
    while (printed < items.size()) {
        for (; next < items.size() && static_cast<int>(running.size()) < jobs; ++next) {
            Item& item = items[next];
            // A folder's failure is reported in this process and takes up no job slot.
            if (item.folder) {
                std::ostringstream text;
                item.status = runItem(item, defaultBuildList, verbose, text);
                item.text = text.str();
                item.done = true;
                continue;
            }
            if (std::string e = start(item, defaultBuildList, verbose, out); !e.empty()) return e;
            running.push_back(next);
        }
        // Stops at the first unfinished item: if item 2 ends before item 1, its text waits here
        // until item 1 is done.
        for (; printed < items.size() && items[printed].done; ++printed) {
            out << items[printed].text;
            count(batch, items[printed].status);
            items[printed].text.clear();
        }
        // With nothing running, the loop above has started every item and all are printed, so this
        // ends the outer loop; a poll without descriptors would wait for ever.
        if (running.empty()) continue;
        polls.clear();
        for (std::size_t i : running) polls.push_back({items[i].fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return std::string("cannot wait for the workers: ") + std::strerror(errno);
        }
        for (std::size_t p = 0; p < polls.size(); ++p) {
            // Any event counts, not just POLLIN: a worker that closes its pipe with nothing left
            // to read may show only as a hang-up, and the read then returns 0.
            if (!polls[p].revents) continue;
            Item& item = items[running[p]];
            // One read for each ready pipe in a round, so no worker's long output holds up the
            // others; the rest is picked up by the next poll.
            const ssize_t n = ::read(item.fd, buffer, sizeof buffer);
            if (n > 0)
                item.text.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                reap(item);
        }
        // Finished workers leave only after the loop, since polls[p] and running[p] must match
        // while it runs.
        std::erase_if(running, [&](std::size_t i) { return items[i].done; });
    }
    return {};
}

} // namespace

int runScenarios(const std::vector<std::string>& args, const fs::path& defaultBuildList, std::ostream& out,
                 std::ostream& err) {
    bool verbose = false;
    int jobs = 1;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "-v" || a == "--verbose") {
            verbose = true;
        } else if (a == "-j" || a == "--jobs" || (a.starts_with("-j") && a.size() > 2)) {
            // Takes the number from the same word ("-j4") or from the next one ("-j 4", "--jobs
            // 4"), which is then skipped as an argument. With no next word n is empty and refused
            // below.
            const std::string n = a.size() > 2 && a != "--jobs" ? a.substr(2) : i + 1 < args.size() ? args[++i] : "";
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), jobs);
            // The whole word must be a number: "4x" stops parsing before the end, and a value too
            // large for an int sets ec.
            if (n.empty() || ec != std::errc() || end != n.data() + n.size() || jobs < 1 || jobs > kMostJobs) {
                err << "fieldstrike scenario: " << a << " wants a number of jobs from 1 to " << kMostJobs << ", not \""
                    << n << "\"\n"
                    << kUsage;
                return 2;
            }
        } else if (a.starts_with("-")) {
            err << "fieldstrike scenario: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        err << "fieldstrike scenario: name at least one scenario file or folder\n" << kUsage;
        return 2;
    }

    // With several jobs this batch runs nothing itself and only gathers the workers' counts.
    platform::ScenarioRunner runner(defaultBuildList);
    if (verbose) runner.setTrace(&out);
    platform::ScenarioBatch batch(runner);
    if (jobs == 1) {
        for (const auto& a : paths) batch.run(a, out);
    } else {
        std::vector<Item> items = listItems(paths);
        if (std::string e = runParallel(items, jobs, defaultBuildList, verbose, batch, out); !e.empty()) {
            err << "fieldstrike scenario: " << e << "\n";
            return 2;
        }
    }
    batch.finish(out);
    return batch.exitStatus();
}
