/*
 * Reads and writes the machine constants as lines of text, and checks single numbers for callers
 * that have them as typed. One table links each setting name to its member and drives both
 * directions, so what is written can be read back by the same names. Reading works on a copy that
 * replaces the caller's record only after the last line has passed.
 */
#include "app/MachineOptionsFile.hpp"

#include "base/FileMessages.hpp"
#include "output/OutputFile.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vek {

namespace {

// Ties a name in the file to a member of the options; speed selects the stricter rule that zero is
// refused too.
struct NumberField {
    const char* name;
    float MachineOptions::*member;
    bool speed;
};

// A numeric setting added here is both read and written; the order is that of the lines in the
// written file.
constexpr std::array<NumberField, 6> NUMBER_FIELDS = {{
    {"tableTime", &MachineOptions::tableTime, false},
    {"cleaningTime", &MachineOptions::cleaningTime, false},
    {"materialChangeTime", &MachineOptions::materialChangeTime, false},
    {"purgeTime", &MachineOptions::purgeTime, false},
    {"finalTaskTime", &MachineOptions::finalTaskTime, false},
    {"idleSpeed", &MachineOptions::idleSpeed, true},
}};
constexpr const char* NAME_FIELD = "machineName";

// Also strips the carriage return that getline leaves on lines ending in CR LF. The result is a
// view into the argument and lives no longer than its text.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

MachineNumber parseNumber(std::string_view text, bool speed) {
    const std::string_view t = trimmed(text);
    MachineNumber n;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), n.value);
    // from_chars stops at the first character it can't use, so the end must be compared: 62,07
    // would otherwise pass as 62. It also accepts inf and nan, hence the finite check. The value
    // counts only when problem is empty.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() ||
        !std::isfinite(n.value)) {
        n.problem = messages::notANumber(text);
    } else if (speed && n.value <= 0) {
        n.problem = messages::idleSpeedNotPositive();
    } else if (n.value < 0) {
        n.problem = messages::timeNegative();
    }
    return n;
}

std::string problemAt(const std::string& path, int line, const std::string& problem) {
    return path + ":" + std::to_string(line) + ": " + problem;
}

// Applies one "name = value" line to the record; the problem, if any.
std::string applyLine(std::string_view name, std::string_view value, MachineOptions& m) {
    // The machine name is free text, so it is taken without a check, even when empty.
    if (name == NAME_FIELD) {
        m.machineName = std::string(value);
        return {};
    }
    for (const NumberField& f : NUMBER_FIELDS) {
        if (name != f.name) continue;
        const MachineNumber n = parseNumber(value, f.speed);
        if (!n.problem.empty()) return std::string(name) + ": " + n.problem;
        // A name that occurs twice is no error: the later line wins.
        m.*f.member = n.value;
        return {};
    }
    return messages::unknownSetting(name);
}

// Writes the fewest digits that read back as the same float, so saving and loading does not shift
// a value. 32 bytes are enough for any float in this form, and the length comes from r.ptr because
// to_chars adds no terminating zero.
void appendShortest(std::string& out, float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

} // namespace

std::string userMachineOptionsPath() {
    const std::filesystem::path file = std::filesystem::path("vek") / "machine-options.txt";
    // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME, so the first path
    // returned does not depend on the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
        return (std::filesystem::path(xdg) / file).string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (std::filesystem::path(home) / ".config" / file).string();
    return {};
}

MachineNumber parseMachineTime(std::string_view text) {
    return parseNumber(text, false);
}

MachineNumber parseMachineSpeed(std::string_view text) {
    return parseNumber(text, true);
}

std::optional<std::string> readMachineOptions(const std::string& path, MachineOptions& machine) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": " + messages::machineOptionsCannotBeRead();
    // A settings file is a few hundred bytes; anything far larger is not one.
    constexpr std::streamoff MAX_SIZE = 64 * 1024;
    in.seekg(0, std::ios::end);
    if (in.tellg() > MAX_SIZE) return path + ": " + messages::machineOptionsTooLarge();
    in.seekg(0);
    // Starting from the caller's values keeps those the file does not name; returning early on a
    // bad line drops the copy and leaves the caller's record as it was.
    MachineOptions read = machine;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trimmed(line);
        // A # counts only as the first character that is not blank; after a value it belongs to
        // the value.
        if (text.empty() || text.front() == '#') continue;
        // Splits at the first equals sign, so a machine name may itself contain one: machineName =
        // A=B gives A=B.
        const auto eq = text.find('=');
        if (eq == std::string_view::npos)
            return problemAt(path, number, messages::expectedNameValue());
        const std::string problem =
            applyLine(trimmed(text.substr(0, eq)), trimmed(text.substr(eq + 1)), read);
        if (!problem.empty()) return problemAt(path, number, problem);
    }
    // The loop ends alike at the end of the file and on a read error; without this test a partly
    // read file would be taken as complete.
    if (in.bad()) return path + ": " + messages::machineOptionsCannotBeRead();
    machine = read;
    return std::nullopt;
}

WriteResult writeMachineOptions(const std::string& path, const MachineOptions& machine) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to create. A folder that already exists leaves ec clear.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return WriteResult::failure(path, ec.message());
    OutputFile file(path);
    if (file.failed()) return file.finish();
    std::string& out = file.text();
    out += "# VEK: FDM machine constants (times in s, idle speed in mm/s)\n";
    out += std::string(NAME_FIELD) + " = " + machine.machineName + "\n";
    for (const NumberField& f : NUMBER_FIELDS) {
        out += std::string(f.name) + " = ";
        appendShortest(out, machine.*f.member);
        out += '\n';
    }
    return file.finish();
}

} // namespace vek
