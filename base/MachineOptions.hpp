#pragma once

#include "base/ProcessStatus.hpp"

#include <string>
#include <string_view>

namespace vek {

// FDM machine constants read by the time estimator. Times in s, speeds in mm/s.
class MachineOptions {
  public:
    explicit MachineOptions(const ProcessStatus& status) : status_(&status) {}

    // Stores the defaults of the named machine and returns true; false and no change
    // unless the kind in force is FDM and the name is "FDM 2000".
    bool applyMachineDefaults(std::string_view name);

    float tableTime = 0;
    float cleaningTime = 0;
    float materialChangeTime = 0;
    float purgeTime = 0;
    float finalTaskTime = 0;
    float idleSpeed = 0;
    std::string machineName;

  private:
    const ProcessStatus* status_;
};

} // namespace vek
