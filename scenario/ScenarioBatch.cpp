/*
 * Runs scenario files one after another through one runner, prints a result for each, and counts
 * it as passed, failed or invalid. A folder is first expanded into a sorted list of files, while a
 * single path goes to the runner as it is. Counts from other processes can be added to the same
 * totals. The closing line and the exit status read those totals, so they belong after the last
 * run.
 */
#include "scenario/ScenarioBatch.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The suffix is 14 characters long, so the size test turns away a file named just
// ".scenario.json".
bool isScenarioFile(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.size() > 14 && name.ends_with(".scenario.json");
}

// Continuation lines of a long message (a scene's load errors) are indented under their scenario.
std::string indented(const std::string& message) {
    std::string s;
    for (char c : message) {
        s += c;
        if (c == '\n') s += "    ";
    }
    return s;
}

} // namespace

std::string ScenarioBatch::collect(const fs::path& folder, std::vector<fs::path>& files) {
    // Paths gather in `found` first, so `files` stays untouched on an error, even one halfway
    // through the walk.
    std::error_code ec;
    std::vector<fs::path> found;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from `ec`: an entry whose type cannot be read is passed over, while an error
        // in `ec` ends the walk.
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && isScenarioFile(it->path())) found.push_back(it->path());
    }
    if (ec) return "cannot read " + folder.string() + ": " + ec.message();
    if (found.empty()) return "no *.scenario.json files below " + folder.string();
    // Directory iteration has no specified order, so sorting is what makes runs repeatable.
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    files.insert(files.end(), found.begin(), found.end());
    return {};
}

void ScenarioBatch::run(const fs::path& fileOrFolder, std::ostream& out) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A path that does not exist is no directory either, so it goes to the runner as a file.
    if (fs::is_directory(fileOrFolder, ec)) {
        if (std::string e = collect(fileOrFolder, files); !e.empty()) return invalid(fileOrFolder.string(), e, out);
    } else {
        files.push_back(fileOrFolder);
    }
    for (const auto& file : files) {
        ScenarioOutcome outcome = runner_->runFile(file);
        if (outcome.passed()) {
            out << "ok   " << outcome.name << "\n";
            ++passed_;
            continue;
        }
        using Status = ScenarioOutcome::Status;
        // Named by its file alone when it has no name of its own, so the file shows once.
        // An unreadable file's message names the file already.
        const bool named = outcome.name != outcome.file.filename().string();
        // With the name "Boss" and the file a/b.scenario.json this becomes "Boss:
        // a/b.scenario.json"; with no name, the path alone; with no name and the path already in
        // the message, it stays empty.
        std::string what = named ? outcome.name : "";
        if (outcome.message.find(outcome.file.string()) == std::string::npos)
            what += (named ? ": " : "") + outcome.file.string();
        if (outcome.status == Status::Unreadable || outcome.status == Status::Invalid)
            invalid(what, outcome.message, out);
        else
            fail(outcome, out);
    }
}

void ScenarioBatch::add(int passed, int failed, int invalid) {
    passed_ += passed;
    failed_ += failed;
    invalid_ += invalid;
}

void ScenarioBatch::finish(std::ostream& out) const {
    out << passed_ << " passed, " << failed_ << " failed";
    if (invalid_ > 0) out << ", " << invalid_ << " invalid";
    out << "\n";
}

int ScenarioBatch::exitStatus() const {
    // Invalid outranks failed: 3 failed and 1 invalid give 2.
    if (invalid_ > 0) return 2;
    return failed_ > 0 ? 1 : 0;
}

void ScenarioBatch::fail(const ScenarioOutcome& outcome, std::ostream& out) {
    const bool named = outcome.name != outcome.file.filename().string();
    out << "FAIL " << (named ? outcome.name + ": " : "") << outcome.file.string() << ": " << indented(outcome.message)
        << "\n";
    out << "    in the scene " << (outcome.scene.empty() ? "(none loaded)" : "\"" + outcome.scene + "\"");
    if (outcome.lastLog.empty()) out << ", no diagnostic line written";
    out << "\n";
    if (!outcome.lastLog.empty()) out << "    last diagnostic lines:\n";
    for (const auto& line : outcome.lastLog) out << "      " << line << "\n";
    ++failed_;
}

void ScenarioBatch::invalid(const std::string& what, const std::string& message, std::ostream& out) {
    out << "INVALID " << (what.empty() ? "" : what + ": ") << indented(message) << "\n";
    ++invalid_;
}

} // namespace platform
