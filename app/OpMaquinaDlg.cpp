/*
 * Holds the machine constants as editable texts and turns them back into numbers on accept. The
 * constructor writes each number in its shortest form, and accept parses with the same functions
 * as the options file, so both places refuse the same values.
 */
#include "app/OpMaquinaDlg.hpp"

#include "app/MachineOptionsFile.hpp"

#include <charconv>

namespace vek {

namespace {

std::string shortest(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

} // namespace

OpMaquinaDlg::OpMaquinaDlg(const MachineOptions& m)
    : purgeTime(shortest(m.purgeTime)), cleaningTime(shortest(m.cleaningTime)),
      materialChangeTime(shortest(m.materialChangeTime)), tableTime(shortest(m.tableTime)),
      finalTaskTime(shortest(m.finalTaskTime)), idleSpeed(shortest(m.idleSpeed)),
      machineName(m.machineName) {}

// Returns the first problem in the order of the entries, led by the field's label; an idle speed
// of 0 is refused where a time of 0 passes.
std::optional<std::string> OpMaquinaDlg::accept(MachineOptions& machine) const {
    struct Entry {
        const char* label;
        // Refers to the dialog's own text without copying; the entries don't outlive this call.
        const std::string& text;
        float MachineOptions::*member;
        bool speed;
    };
    const Entry entries[] = {
        {"Tempo de Purga", purgeTime, &MachineOptions::purgeTime, false},
        {"Tempo de Limpeza", cleaningTime, &MachineOptions::cleaningTime, false},
        {"Tempo de Troca Mat.", materialChangeTime, &MachineOptions::materialChangeTime, false},
        {"Tempo da Mesa", tableTime, &MachineOptions::tableTime, false},
        {"Tempo de Tarefa Final", finalTaskTime, &MachineOptions::finalTaskTime, false},
        {"Velocidade Ocioso", idleSpeed, &MachineOptions::idleSpeed, true},
    };
    // Values are gathered in a copy, so a bad last field does not leave the earlier ones changed
    // in the caller's record.
    MachineOptions result = machine;
    for (const Entry& e : entries) {
        const MachineNumber n = e.speed ? parseMachineSpeed(e.text) : parseMachineTime(e.text);
        if (!n.problem.empty()) return std::string(e.label) + ": " + n.problem;
        result.*e.member = n.value;
    }
    result.machineName = machineName;
    machine = result;
    return std::nullopt;
}

} // namespace vek
