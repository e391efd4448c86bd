/*
 * Carries out the playtest command in its three forms: playing a batch, merging results files and
 * comparing two of them. runPlaytest picks the form from the first argument. Each form checks its
 * options and files before it writes anything, then gathers PlaytestRecord lists, prints a summary
 * on out and, if asked, writes an HTML page through writeReportFile. Helpers return an empty
 * string for success or the message to show. The exit status is 0 for success, 2 for bad arguments
 * or input files and 1 for most failures after that.
 */
#include "PlaytestCommand.hpp"

#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include <unistd.h>

#include "BotChoice.hpp"
#include "Options.hpp"
#include "PlaytestMap.hpp"
#include "PlaytestReport.hpp"
#include "PlaytestStats.hpp"
#include "platform/SceneManager.hpp"

namespace fs = std::filesystem;

namespace {

// Goes to err after a bad command line and to out for --help. The ranges, names and defaults
// stated here are kept in readSeeds, readSkills and the initial values of PlaytestOptions, so both
// places have to change together.
constexpr const char* kUsage =
    "usage: fieldstrike playtest [--seeds A-B] [--skill LIST] [--group G] [--levels N] [--mode MODE]\n"
    "                            [--jobs N] [--scenes DIR] [--out FILE.jsonl] [--report FILE.html]\n"
    "       fieldstrike playtest merge A.jsonl B.jsonl ... [--out FILE.jsonl] [--report FILE.html]\n"
    "                            [--scenes DIR]\n"
    "       fieldstrike playtest compare OLD.jsonl NEW.jsonl --report FILE.html\n"
    "Plays every level from 1 to N once per seed and skill, each from a fresh save with that\n"
    "level unlocked, in worker processes side by side.\n"
    "  --seeds A-B     the seeds, A to B inclusive, 0 to 4294967295 (default 1-10)\n"
    "  --skill LIST    comma-separated: novice, average, expert (default all three)\n"
    "  --group G       the mission group, 1 to 4 (default 1)\n"
    "  --levels N      levels 1 to N of the group, 1 to 10 (default 10)\n"
    "  --mode MODE     missions (default), free-battle, air-combat or free-play (one attempt a seed)\n"
    "  --jobs N        attempts played at once (default: the number of cores)\n"
    "  --scenes DIR    the folder with build.json (default: the bundled scenes)\n"
    "  --out FILE      one JSON object a line per attempt, written as each finishes\n"
    "  --report FILE   an HTML report for level designers\n";

// Both ends are inclusive, and first must not be above last. readSeeds keeps that rule for ranges
// from the command line.
struct SeedRange {
    std::uint32_t first = 1, last = 10;
    // Widened to 64 bits before the arithmetic, because the full range 0 to 4294967295 holds
    // 4294967296 seeds, one more than 32 bits can count. The default 1 to 10 gives 10.
    std::uint64_t count() const { return static_cast<std::uint64_t>(last) - first + 1; }
};

// What the command line of a batch comes to. The initial values are the defaults for options that
// were not given; readOptions replaces jobs and scenes even then.
struct PlaytestOptions {
    SeedRange seeds;
    std::vector<std::string> skills{"novice", "average", "expert"};
    BotChoice choice;
    int jobs = 1;
    fs::path scenes;
    std::optional<fs::path> out, report;
};

// Reads "A-B", or a single number as a range of one seed: "7" has no dash, so both ends become 7.
// The range is left untouched on an error.
std::string readSeeds(const std::string& text, SeedRange& range) {
    const auto dash = text.find('-');
    const std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
    const auto first = wholeNumber(a, 0, 4294967295LL), last = wholeNumber(b, 0, 4294967295LL);
    if (!first || !last)
        return "--seeds expects a range A-B of whole numbers from 0 to 4294967295, found \"" + text + "\"";
    // A reversed range has to stop here: for 5-2 the unsigned count() would wrap round to a huge
    // number of attempts.
    if (*first > *last) return "--seeds " + text + " is reversed: the first seed, " + a + ", is above the last, " + b;
    range.first = static_cast<std::uint32_t>(*first);
    range.last = static_cast<std::uint32_t>(*last);
    return {};
}

// Splits the list at its commas, replacing the default skills. Order matters, because runBatch
// plays the skills in the order they are named.
std::string readSkills(const std::string& text, std::vector<std::string>& skills) {
    skills.clear();
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        const std::string name = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // Catches "novice,,expert" and a trailing comma too: after "novice," the search starts at
        // the very end of the text, where substr still gives an empty string instead of throwing.
        if (name.empty()) return "--skill has an empty name in \"" + text + "\"";
        if (name != "novice" && name != "average" && name != "expert")
            return "--skill: unknown skill \"" + name + "\"; the skills are novice, average and expert";
        // A skill named twice would play the same seed, level and skill again and count it twice
        // in the statistics.
        for (const auto& s : skills)
            if (s == name) return "--skill names \"" + name + "\" twice";
        skills.push_back(name);
        if (comma == std::string::npos) return {};
        at = comma + 1;
    }
}

// A file we are about to write: not a folder, in a folder that exists, and writable. A file
// that was not there before is not left behind by the check.
std::string checkWritable(const std::string& option, const fs::path& file) {
    // The error_code overloads report a failure through ec instead of throwing, so a path that
    // cannot be examined simply counts as not being there.
    std::error_code ec;
    if (fs::is_directory(file, ec)) return option + ": " + file.string() + " is a folder, not a file";
    // A bare name such as "out.jsonl" has no parent path, so the current folder stands in for it.
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) return option + ": there is no folder " + parent.string();
    // Asked before the stream is opened, since opening creates the file and the answer would then
    // be yes in either case.
    const bool existed = fs::exists(file, ec);
    // Append mode, so that trying the file does not empty results that are already in it.
    std::ofstream f(file, std::ios::out | std::ios::app);
    const bool ok = static_cast<bool>(f);
    f.close();
    if (!existed) fs::remove(file, ec);
    if (!ok) return option + ": cannot write " + file.string();
    return {};
}

// Checks a folder given on the command line; the default folder does not pass through here. A
// build.json that exists but cannot be read shows up later, when runBatch reads it.
std::string checkScenes(const fs::path& scenes) {
    std::error_code ec;
    if (!fs::is_directory(scenes, ec)) return "--scenes: there is no folder " + scenes.string();
    if (!fs::is_regular_file(scenes / "build.json", ec)) return "--scenes: " + scenes.string() + " has no build.json";
    return {};
}

// Fills o from the arguments of a batch, or returns the first problem found. The arguments are
// parsed twice, once in full and once without --skill for readBotChoice.
std::string readOptions(const std::vector<std::string>& args, const fs::path& defaultScenes, PlaytestOptions& o) {
    Options options;
    if (std::string e =
            options.parse(args, {"seeds", "skill", "group", "levels", "mode", "jobs", "scenes", "out", "report"});
        !e.empty())
        return e;
    if (const std::string* v = options.find("seeds"))
        if (std::string e = readSeeds(*v, o.seeds); !e.empty()) return e;
    if (const std::string* v = options.find("skill"))
        if (std::string e = readSkills(*v, o.skills); !e.empty()) return e;
    // The group, levels and mode read as `play` reads them; the skills are a list here, not one.
    std::vector<std::string> choiceArgs;
    // Copies the arguments without --skill in both its spellings, "--skill LIST" as two arguments
    // and "--skill=LIST" as one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--skill") {
            ++i; // and its value
            continue;
        }
        if (!args[i].starts_with("--skill=")) choiceArgs.push_back(args[i]);
    }
    Options choiceOptions;
    if (std::string e =
            choiceOptions.parse(choiceArgs, {"seeds", "group", "levels", "mode", "jobs", "scenes", "out", "report"});
        !e.empty())
        return e;
    if (std::string e = readBotChoice(choiceOptions, o.choice); !e.empty()) return e;
    // sysconf gives -1 when the number of cores cannot be told, and one worker at a time is used
    // then.
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    o.jobs = cores > 0 ? static_cast<int>(cores) : 1;
    if (const std::string* v = options.find("jobs")) {
        auto n = wholeNumber(*v, 1, 4096);
        if (!n) return "--jobs expects a number of workers from 1 to 4096, found \"" + *v + "\"";
        o.jobs = static_cast<int>(*n);
    }
    o.scenes = defaultScenes;
    if (const std::string* v = options.find("scenes")) {
        o.scenes = *v;
        if (std::string e = checkScenes(o.scenes); !e.empty()) return e;
    }
    // Both output paths are tried before any attempt is played, so that a mistyped folder shows at
    // once and not at the end of a long batch.
    for (auto [name, file] : {std::pair{"out", &o.out}, {"report", &o.report}})
        if (const std::string* v = options.find(name)) {
            if (std::string e = checkWritable(std::string("--") + name, *v); !e.empty()) return e;
            *file = fs::path(*v);
        }
    return {};
}

// A few lines on stdout: per level and skill, what became of the attempts, then the findings.
void printSummary(const std::vector<PlaytestRecord>& records, std::ostream& out) {
    // Grouped by level and skill; the same groups feed the findings below.
    const auto levels = summarize(records);
    for (const auto& [key, s] : levels) {
        const Interval ci = s.winInterval();
        char line[256];
        std::snprintf(line, sizeof line, "level %-5s %-8s %4d of %4d won (%3.0f%%, 95%%: %3.0f-%3.0f%%), median %.0f s",
                      s.levelName().c_str(), s.skill.c_str(), s.won, s.attempts, s.winRate() * 100, ci.low * 100,
                      ci.high * 100, s.medianTime());
        // The time limit is added only where the group has one, as in "median 95 s of 180 s".
        out << line << (s.limit > 0 ? " of " + std::to_string(static_cast<int>(s.limit)) + " s" : std::string());
        for (const auto& [reason, n] : s.losses) out << ", " << reason << " " << n;
        out << "\n";
    }
    for (const std::string& f : findings(levels)) out << "finding: " << f << "\n";
}

// Writes a finished page and returns the exit status, 0 or 1. The command name goes into the error
// message, because all three forms of the command share this function.
int writeReportFile(const fs::path& file, const std::string& page, const char* command, std::ostream& out,
                    std::ostream& err) {
    if (std::string e = writePage(file, page); !e.empty()) {
        err << "fieldstrike " << command << ": --report: " << e << "\n";
        return 1;
    }
    out << "report written to " << file.string() << "\n";
    return 0;
}

int runBatch(const std::vector<std::string>& args, const fs::path& defaultScenes, const WorkerCommand& worker,
             std::ostream& out, std::ostream& err, bool terminal) {
    PlaytestOptions o;
    if (std::string e = readOptions(args, defaultScenes, o); !e.empty()) {
        err << "fieldstrike playtest: " << e << "\n" << kUsage;
        return 2;
    }
    // Read before --out is opened, because opening empties the file: a batch that cannot find its
    // scenes leaves earlier results as they were.
    platform::BuildList list;
    if (std::string e = platform::readBuildList(o.scenes / "build.json", list); !e.empty()) {
        err << "fieldstrike playtest: cannot start without the game's scenes: " << e << "\n";
        return 1;
    }
    std::ofstream lines;
    if (o.out) {
        lines.open(*o.out, std::ios::out | std::ios::trunc);
        if (!lines) {
            err << "fieldstrike playtest: --out: cannot write " << o.out->string() << "\n";
            return 2;
        }
    }
    const bool missions = o.choice.mode == bot::PlayMode::Missions;
    // Outside the missions there are no levels to go through, so one attempt is played for each
    // seed and skill.
    const int levels = missions ? o.choice.levels : 1;
    const std::uint64_t perSeed = o.skills.size() * static_cast<std::uint64_t>(levels);
    // In 64 bits: even all 4294967296 seeds with 3 skills and 10 levels come to about 129 billion
    // attempts, which fits.
    const std::uint64_t total = o.seeds.count() * perSeed;
    out << "fieldstrike playtest: "
        << (missions ? "mission group " + std::to_string(o.choice.group) + ", levels 1 to " + std::to_string(levels)
                     : std::string(modeOption(o.choice.mode)))
        << "; seeds " << o.seeds.first << " to " << o.seeds.last << "; " << total << " attempts, " << o.jobs
        << (o.jobs == 1 ? " at a time\n" : " at once\n");
    // Seed by seed, so that a batch cut short still has every level and skill of its first seeds.
    const auto attempt = [&](std::uint64_t i) {
        // Turns an index into an attempt: the level changes fastest, then the skill, then the
        // seed. With seeds from 1, three skills and ten levels, perSeed is 30, so index 47 is seed
        // 1 + 47 / 30 = 2, skill number 17 / 10 = 1 counted from 0 (average by default) and level
        // 47 % 10 + 1 = 8.
        AttemptSetup s;
        // Made absolute, so that the path given to a worker does not depend on a current folder.
        s.scenes = fs::absolute(o.scenes);
        s.mode = o.choice.mode;
        s.group = o.choice.group;
        s.seed = static_cast<std::uint32_t>(o.seeds.first + i / perSeed);
        s.skill = o.skills[(i % perSeed) / static_cast<std::uint64_t>(levels)];
        s.level = static_cast<int>(i % static_cast<std::uint64_t>(levels)) + 1;
        return s;
    };
    std::vector<PlaytestRecord> records;
    bool written = true;
    // Called as each worker ends, so records and the lines of the file stand in order of
    // finishing, not of index. The flush after each line keeps what has been played if the batch
    // is cut short.
    const auto finished = [&](const PlaytestRecord& r) {
        records.push_back(r);
        if (!o.out) return;
        lines << recordLine(r) << "\n" << std::flush;
        written = written && static_cast<bool>(lines);
    };
    PlaytestBatch batch(worker, o.jobs);
    // Progress goes to err, which keeps out for the summary.
    const std::string error = batch.run(total, attempt, finished, &err, terminal);
    int status = 0;
    // An error does not end the command here: the records that did come in are still summarized
    // and reported, and the status stays 1.
    if (!error.empty()) {
        err << "fieldstrike playtest: " << error << "\n";
        status = 1;
    }
    if (o.out && !written) {
        err << "fieldstrike playtest: --out: cannot write " << o.out->string() << "\n";
        status = 1;
    }
    printSummary(records, out);
    if (o.out) out << "results written to " << o.out->string() << "\n";
    if (o.report) {
        LevelMaps maps;
        // The scenes give the maps their background. If they cannot be loaded the report is still
        // written, and the status does not change.
        if (missions)
            if (std::string e = maps.load(o.scenes); !e.empty())
                err << "fieldstrike playtest: the maps are drawn without the level scene: " << e << "\n";
        const ReportTitle title{missions ? "Playtest of mission group " + std::to_string(o.choice.group)
                                         : std::string("Playtest of ") + modeOption(o.choice.mode),
                                describeBatch(records)};
        // The larger status wins, so that a report written without trouble does not hide a batch
        // that failed.
        status = std::max(status, writeReportFile(*o.report, playtestPage(records, maps, title), "playtest", out, err));
    }
    return status;
}

// The files named before the options, read in order. "" or the first that cannot be read.
std::string readFiles(const std::vector<std::string>& files, std::vector<std::vector<PlaytestRecord>>& out) {
    for (const auto& f : files) {
        out.emplace_back();
        if (std::string e = readRecords(f, out.back()); !e.empty()) return e;
    }
    return {};
}

// Splits `args` into the files before the first option and the options.
void splitFiles(const std::vector<std::string>& args, std::vector<std::string>& files,
                std::vector<std::string>& options) {
    std::size_t i = 0;
    for (; i < args.size() && !args[i].starts_with("--"); ++i) files.push_back(args[i]);
    options.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
}

// Joins results files into one set of records, keeping one record for each key, and writes that
// set out as a results file, a report or both.
int runMerge(const std::vector<std::string>& args, const fs::path& defaultScenes, std::ostream& out,
             std::ostream& err) {
    std::vector<std::string> files, rest;
    splitFiles(args, files, rest);
    Options options;
    std::string e = options.parse(rest, {"out", "report", "scenes"});
    // From here on each check runs only while e is empty, so the first problem is the one reported
    // and later checks cannot overwrite it.
    if (e.empty() && files.empty()) e = "name the results files to merge";
    fs::path scenes = defaultScenes;
    // The argument both stores the folder in scenes, for the maps later, and passes it on to be
    // checked.
    if (const std::string* v = options.find("scenes"); e.empty() && v) e = checkScenes(scenes = *v);
    for (const char* name : {"out", "report"})
        if (const std::string* v = options.find(name); e.empty() && v) e = checkWritable(std::string("--") + name, *v);
    if (e.empty() && !options.has("out") && !options.has("report")) e = "merge needs --out or --report (or both)";
    if (!e.empty()) {
        err << "fieldstrike playtest merge: " << e << "\n" << kUsage;
        return 2;
    }
    // The files are read completely before --out is opened and emptied, so the output may be one
    // of the files being merged.
    std::vector<std::vector<PlaytestRecord>> batches;
    if (std::string bad = readFiles(files, batches); !bad.empty()) {
        err << "fieldstrike playtest merge: " << bad << "\n";
        return 2;
    }
    // An attempt found in two files (overlapping seed ranges) counts once: the first is kept.
    std::vector<PlaytestRecord> merged;
    // Decides which record is kept: insert reports false in second when the key is already there,
    // so the order of the files on the command line settles which one counts as the first.
    std::set<std::string> seen;
    int repeated = 0, differing = 0;
    std::map<std::string, const PlaytestRecord*> first;
    for (const auto& batch : batches)
        for (const PlaytestRecord& r : batch) {
            if (!seen.insert(r.key()).second) {
                ++repeated;
                continue;
            }
            merged.push_back(r);
        }
    // The pointers are taken in a pass of their own once merged is complete, since a push_back
    // that moved its storage would leave earlier pointers dangling.
    for (const auto& r : merged) first[r.key()] = &r;
    // Compares every record with the one kept under its key; the kept record matches its own copy
    // and adds nothing. If three files hold the same attempt and only the third differs, repeated
    // is 2 and differing is 1.
    for (const auto& batch : batches)
        for (const PlaytestRecord& r : batch)
            if (first[r.key()] && !(*first[r.key()] == r)) ++differing;
    if (repeated)
        err << "fieldstrike playtest merge: " << repeated
            << " attempt(s) appear in more than one file; the first is kept"
            << (differing ? " (" + std::to_string(differing) + " of them differ: were they played by different builds?)"
                          : std::string())
            << "\n";
    int status = 0;
    if (const std::string* v = options.find("out")) {
        std::ofstream f(*v, std::ios::out | std::ios::trunc);
        for (const auto& r : merged) f << recordLine(r) << "\n";
        // Closed before the test, because lines still in the buffer are written out at this point
        // and a full disk may show only now.
        f.close();
        if (!f) {
            err << "fieldstrike playtest merge: --out: cannot write " << *v << "\n";
            status = 1;
        } else {
            out << merged.size() << " attempts from " << files.size() << (files.size() == 1 ? " file" : " files")
                << " written to " << *v << "\n";
        }
    }
    printSummary(merged, out);
    if (const std::string* v = options.find("report")) {
        LevelMaps maps;
        if (std::string bad = maps.load(scenes); !bad.empty())
            err << "fieldstrike playtest merge: the maps are drawn without the level scene: " << bad << "\n";
        // The title names a mission group only when all the merged records share one.
        std::set<int> groups;
        for (const auto& r : merged) groups.insert(r.group);
        const ReportTitle title{groups.size() == 1 ? "Playtest of mission group " + std::to_string(*groups.begin())
                                                   : std::string("Playtest"),
                                describeBatch(merged) + ", merged from " + std::to_string(files.size()) +
                                    (files.size() == 1 ? " file" : " files")};
        status = std::max(status, writeReportFile(*v, playtestPage(merged, maps, title), "playtest merge", out, err));
    }
    return status;
}

// Sets two results files side by side, the first as the state before and the second as the state
// after. The changes are printed in any case; the page is written only with --report.
int runCompare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files, rest;
    splitFiles(args, files, rest);
    Options options;
    std::string e = options.parse(rest, {"report"});
    // The order of the two files carries meaning: swapping them turns the sign of every change.
    if (e.empty() && files.size() != 2) e = "compare takes two results files, OLD and NEW";
    if (const std::string* v = options.find("report"); e.empty() && v) e = checkWritable("--report", *v);
    if (!e.empty()) {
        err << "fieldstrike playtest compare: " << e << "\n" << kUsage;
        return 2;
    }
    std::vector<std::vector<PlaytestRecord>> batches;
    if (std::string bad = readFiles(files, batches); !bad.empty()) {
        err << "fieldstrike playtest compare: " << bad << "\n";
        return 2;
    }
    const auto before = summarize(batches[0]), after = summarize(batches[1]);
    // The changes point into before and after, so both have to outlive this loop.
    for (const LevelChange& c : changesBetween(before, after)) {
        char line[256];
        // Rates are fractions and are printed as percentages: 0.40 before and 0.55 after gives
        // "+15 points". The star follows the interval and not the size of the change, so +2 to +28
        // gets one and -3 to +33 does not.
        std::snprintf(line, sizeof line,
                      "level %-5s %-8s won %3.0f%% -> %3.0f%% (%+.0f points, 95%%: %+.0f to %+.0f)%s",
                      c.after->levelName().c_str(), c.after->skill.c_str(), c.before->winRate() * 100,
                      c.after->winRate() * 100, c.winChange * 100, c.winInterval.low * 100, c.winInterval.high * 100,
                      c.winInterval.excludesZero() ? " *" : "");
        out << line;
        // The buffer can be used again because its first half has already gone to out. The time
        // interval is looked at only when it is known; without one the change is printed with no
        // star.
        std::snprintf(line, sizeof line, "; mean time %.1f -> %.1f s (%+.1f s)%s", c.before->meanTime(),
                      c.after->meanTime(), c.timeChange,
                      c.timeIntervalKnown && c.timeInterval.excludesZero() ? " *" : "");
        out << line << "\n";
    }
    out << "(* a change larger than chance: its 95% interval leaves out zero)\n";
    if (const std::string* v = options.find("report"))
        return writeReportFile(*v, comparePage(batches[0], batches[1], files[0], files[1]), "playtest compare", out,
                               err);
    return 0;
}

} // namespace

// The words merge and compare count only as the first argument, which is dropped before the rest
// is passed on; anything else is taken as the options of a batch.
int runPlaytest(const std::vector<std::string>& args, const fs::path& defaultScenes, const WorkerCommand& worker,
                std::ostream& out, std::ostream& err, bool terminal) {
    // Help is looked for among all the arguments first, so that it works after merge or compare
    // too and nothing is played or written.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
    if (!args.empty() && args.front() == "merge")
        return runMerge(std::vector<std::string>(args.begin() + 1, args.end()), defaultScenes, out, err);
    if (!args.empty() && args.front() == "compare")
        return runCompare(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    return runBatch(args, defaultScenes, worker, out, err, terminal);
}
