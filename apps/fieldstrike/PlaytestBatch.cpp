/*
 * Plays a number of attempts as child processes, at most jobs_ at once, and turns what each prints
 * on its standard output into a record. PlaytestBatch::run fills free places through spawn, polls
 * the pipes and, at end of file or past the wall-time limit, closes and reaps the worker and has
 * outcome judge it. runPlaytestWorker is the other end: it parses a worker command line, plays one
 * attempt and prints one record line. The two ends meet in the option names and that single line,
 * so a change to either has to be made on both sides.
 */
#include "PlaytestBatch.hpp"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BotChoice.hpp"
#include "Options.hpp"
#include "PlaytestFolder.hpp"

// POSIX leaves it to the program to declare environ; through it the workers get this process's
// environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A started worker. Its pid has to be reaped once and its fd closed once, which finish in run does
// before it erases the entry.
struct Running {
    pid_t pid = -1;
    int fd = -1; // the read end of its output
    AttemptSetup setup;
    std::string output;
    Clock::time_point started;
};

std::vector<std::string> workerArgs(const std::filesystem::path& program, const AttemptSetup& s) {
    return {program.string(), "playtest-worker",
            "--scenes",       s.scenes.string(),
            "--mode",         modeOption(s.mode),
            "--group",        std::to_string(s.group),
            "--level",        std::to_string(s.level),
            "--seed",         std::to_string(s.seed),
            "--skill",        s.skill};
}

// "" or why it could not be started.
std::string spawn(const WorkerCommand& worker, Running& r) {
    int pipeFds[2];
    // Close-on-exec keeps both ends out of workers started later. A sibling that held a write end
    // would keep this pipe open, and the end of file that marks the worker as finished would not
    // come until the sibling had exited too.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The duplicate made by dup2 does not carry the close-on-exec flag, so it is the one copy of
    // the write end that the worker keeps.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = workerArgs(worker.program, r.setup);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until
    // posix_spawn returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns its error number instead of setting errno, hence strerror(e) below.
    const int e = posix_spawn(&r.pid, worker.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own copy of the write end has to go, or read would not report end of file when
    // the worker exits.
    close(pipeFds[1]);
    if (e != 0) {
        close(pipeFds[0]);
        return "cannot start " + worker.program.string() + ": " + std::strerror(e);
    }
    r.fd = pipeFds[0];
    r.started = Clock::now();
    return {};
}

// What the worker left: its record, or the reason it left none.
PlaytestRecord outcome(const Running& r, int status, bool timedOut) {
    const AttemptSetup& s = r.setup;
    if (timedOut) return failedAttempt(s.seed, s.skill, modeOption(s.mode), s.group, s.level, "timed out");
    PlaytestRecord record;
    const std::string line = r.output.substr(0, r.output.find('\n'));
    // Exit status 0 alone is not enough: the first line must also parse and carry the seed, skill,
    // level and group that were asked for. A worker that exits with 1 or 2 therefore counts as
    // "crashed", just like one ended by a signal.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && readRecord(line, record).empty() && record.seed == s.seed &&
        record.skill == s.skill && record.level == s.level && record.group == s.group)
        return record;
    return failedAttempt(s.seed, s.skill, modeOption(s.mode), s.group, s.level, "crashed");
}

// Picks the unit that keeps the number short: 89 seconds gives "89 s", 300 gives "5 min" and 5400
// gives "1.5 h".
std::string duration(double seconds) {
    char text[32];
    if (seconds < 90.0)
        std::snprintf(text, sizeof text, "%.0f s", seconds);
    else if (seconds < 5400.0)
        std::snprintf(text, sizeof text, "%.0f min", seconds / 60.0);
    else
        std::snprintf(text, sizeof text, "%.1f h", seconds / 3600.0);
    return text;
}

// The progress line: redrawn in place on a terminal, a plain line every few seconds otherwise.
class Progress {
  public:
    Progress(std::ostream* out, bool terminal, std::uint64_t total)
        : out_(out), terminal_(terminal), total_(total), start_(Clock::now()), shown_(start_) {}

    void update(std::uint64_t done, bool last = false) {
        if (!out_) return;
        const auto now = Clock::now();
        const double sinceShown = std::chrono::duration<double>(now - shown_).count();
        // Called on every turn of the batch loop, so it drops calls that come too soon after the
        // last line shown; the final one gets through regardless.
        if (!last && sinceShown < (terminal_ ? 0.2 : 5.0)) return;
        shown_ = now;
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        const double rate = elapsed > 0.0 ? done / elapsed : 0.0;
        char text[160];
        std::snprintf(text, sizeof text, "playtest: %llu of %llu attempts, %.1f a second, ",
                      static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_), rate);
        std::string line = text;
        // Tested before the subtraction below, which is unsigned and would wrap if done passed
        // total_. With 20 of 100 done in 10 s the rate is 2 a second, and the 80 left give "about
        // 40 s left".
        if (done >= total_)
            line += "done in " + duration(elapsed);
        else if (rate > 0.0)
            line += "about " + duration((total_ - done) / rate) + " left";
        else
            line += "time left not known yet";
        // The carriage return goes back to the start of the line, and the escape sequence clears
        // what a longer line before it left behind.
        if (terminal_)
            *out_ << "\r" << line << "\x1b[K" << (last ? "\n" : "") << std::flush;
        else
            *out_ << line << "\n" << std::flush;
    }

  private:
    std::ostream* out_;
    bool terminal_;
    std::uint64_t total_;
    Clock::time_point start_, shown_;
};

} // namespace

std::string PlaytestBatch::run(std::uint64_t count, const Attempt& attempt, const Finished& finished,
                               std::ostream* progressOut, bool terminal) {
    Progress progress(progressOut, terminal, count);
    // The attempts' saves, in one folder that goes when the batch ends, whatever became of them.
    const PlaytestFolder folder;
    if (folder.path().empty()) return "cannot make a folder for the attempts' saves";
    std::vector<Running> running;
    std::vector<pollfd> fds;
    std::uint64_t next = 0, done = 0;
    std::string error;
    char buffer[65536];
    // Ends one worker and hands on its record. The kill comes before waitpid, which would
    // otherwise block on a hung worker, and the erase comes last because r refers into running.
    const auto finish = [&](std::size_t i, bool timedOut) {
        Running& r = running[i];
        if (timedOut) kill(r.pid, SIGKILL);
        close(r.fd);
        int status = 0;
        while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
        }
        finished(outcome(r, status, timedOut));
        ++done;
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    };
    // After a failed spawn no more attempts start, but the workers already running are still
    // waited for and their records handed on.
    while ((next < count && error.empty()) || !running.empty()) {
        while (error.empty() && next < count && running.size() < static_cast<std::size_t>(jobs_)) {
            Running r;
            r.setup = attempt(next);
            r.setup.folder = folder.path();
            if (error = spawn(worker_, r); !error.empty()) break;
            ++next;
            running.push_back(std::move(r));
        }
        fds.clear();
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        // The 200 ms timeout brings the loop round even when no worker writes, so that the
        // wall-time limit is still checked and the progress line redrawn.
        if (!fds.empty() && poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR)
            return std::string("cannot wait for the workers: ") + std::strerror(errno);
        // From the back, so that finishing one leaves the indices before it as they were.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = read(running[i].fd, buffer, sizeof buffer);
                // A record may arrive in several pieces, so they are collected until read returns
                // 0 at end of file.
                if (n > 0) {
                    running[i].output.append(buffer, static_cast<std::size_t>(n));
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                finish(i, false);
                continue;
            }
            const double wall = std::chrono::duration<double>(Clock::now() - running[i].started).count();
            if (wall > worker_.wallSeconds) finish(i, true);
        }
        progress.update(done);
    }
    progress.update(done, true);
    return error;
}

// Returns 2 for a bad command line, 1 when the game cannot start and 0 once the record is printed;
// on failure nothing goes to out, which outcome relies on.
int runPlaytestWorker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::string e =
            options.parse(args, {"scenes", "mode", "group", "level", "seed", "skill", "folder", "max-run-seconds"});
        !e.empty()) {
        err << "fieldstrike playtest-worker: " << e << "\n";
        return 2;
    }
    BotChoice choice;
    if (std::string e = readBotChoice(options, choice); !e.empty()) {
        err << "fieldstrike playtest-worker: " << e << "\n";
        return 2;
    }
    AttemptSetup setup;
    if (const std::string* v = options.find("scenes")) setup.scenes = *v;
    setup.mode = choice.mode;
    setup.group = choice.group;
    setup.seed = choice.seed.value_or(0);
    if (const std::string* v = options.find("level"))
        if (auto n = wholeNumber(*v, 1, 10)) setup.level = static_cast<int>(*n);
    if (const std::string* v = options.find("skill")) setup.skill = *v;
    if (const std::string* v = options.find("folder")) setup.folder = *v;
    if (const std::string* v = options.find("max-run-seconds"))
        if (auto n = wholeNumber(*v, 1, 24 * 3600)) setup.maxRunSeconds = static_cast<double>(*n);
    std::string error;
    const PlaytestRecord record = playAttempt(setup, error);
    if (!error.empty()) {
        err << "fieldstrike playtest-worker: " << error << "\n";
        return 1;
    }
    out << recordLine(record) << "\n" << std::flush;
    return 0;
}
