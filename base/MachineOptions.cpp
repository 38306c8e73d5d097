/*
 * Loads one built-in set of machine constants, judged by the kind that the status behind the
 * pointer holds at the call.
 */
#include "base/MachineOptions.hpp"

namespace vek {

bool MachineOptions::applyMachineDefaults(std::string_view name) {
    if (status_->kind != ProcessKind::Fdm || name != "FDM 2000") return false;
    tableTime = 0.05f;
    cleaningTime = 8.45f;
    materialChangeTime = 11.39f;
    purgeTime = 46.71f;
    finalTaskTime = 3.56f;
    idleSpeed = 62.07f;
    machineName = name;
    return true;
}

} // namespace vek
