#pragma once

#include "base/MachineOptions.hpp"

#include <optional>
#include <string>

namespace vek {

// The "Opções de Maquina - FDM" dialog without a toolkit: the fields as the person types
// them, filled from the record when the dialog opens. `accept` (OK) checks every number and
// stores all seven values back; without it (Cancel) the record is unchanged.
class OpMaquinaDlg {
  public:
    explicit OpMaquinaDlg(const MachineOptions& machine);

    // Field texts, with the labels of the dialog.
    std::string purgeTime;          // "Tempo de Purga"
    std::string cleaningTime;       // "Tempo de Limpeza"
    std::string materialChangeTime; // "Tempo de Troca Mat."
    std::string tableTime;          // "Tempo da Mesa"
    std::string finalTaskTime;      // "Tempo de Tarefa Final"
    std::string idleSpeed;          // "Velocidade Ocioso"
    std::string machineName;        // "Nome da Máquina"

    // Stores the fields into the record and returns nothing, or returns the first bad
    // field's problem (its label and why) and changes nothing.
    std::optional<std::string> accept(MachineOptions& machine) const;
};

} // namespace vek
