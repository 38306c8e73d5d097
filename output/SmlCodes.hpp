#pragma once

#include <cstdint>

// The numbers the FDM job writes as arguments of SML commands. What the modeler does with
// them is its own business; the names say where the job uses each one.
namespace vek::sml {

// Registers set with the VS command ("VS<register>,<value>;").
// The running number of the path about to be deposited, counted over the whole job.
inline constexpr std::int32_t PATH_NUMBER_REGISTER = 100;
// Set to 1, together with PC, at the first path of a span of layers and back to 0 after
// its last path: the part layers go in pairs (an even layer and the odd one above it), the
// raft layers 3 and 4 make one span and the other raft layers each one of their own.
inline constexpr std::int32_t LAYER_PAIR_REGISTER = 115;

// The two values of PC and of the layer-pair register.
inline constexpr std::int32_t OFF = 0;
inline constexpr std::int32_t ON = 1;

// VM mode written after a deposit ends, before the head leaves for the exit point and
// between the runs of a broken path.
inline constexpr std::int32_t VM_AFTER_DEPOSIT = 3;

// Argument of XD12 at the start of every second layer (the command reads "XD121;").
inline constexpr std::int32_t XD12_LAYER_MARK = 1;

// Argument of AC before the first raft layer.
inline constexpr std::int32_t AC_RAFT = 5;

} // namespace vek::sml
