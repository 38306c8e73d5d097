#pragma once

#include <array>
#include <cstdint>

namespace vek {

// The built-in tables of the FDM job: deposition parameters (the PD command) by layer
// thickness, path kind and road width, the raft rows and the Z steps between layers.

// Columns c0..c6 of one PD line; c0 is the flow in hundredths (written as c0 / 100).
using DepositionRow = std::array<std::int32_t, 7>;

inline constexpr int THICKNESS_CLASSES = 4;
inline constexpr int WIDTH_INDICES = 28;
inline constexpr int RAFT_LAYERS = 5;

enum class PathKind : int { Contour = 0, Raster = 1 };

// thicknessClass 0..3, widthIndex 0..27; other values are clamped into range.
const DepositionRow& depositionRow(int thicknessClass, PathKind kind, int widthIndex);

// Raft row 0 (the lowest raft layer) .. 4; rows past the last repeat the last.
const DepositionRow& raftRow(int row);

// Z step, in thousandths of an inch, under raft row 0..4 (clamped like `raftRow`).
std::int32_t raftZStep(int row);

// Z step of the first contour of a part layer, by thickness class 0..3.
std::int32_t layerZStep(int thicknessClass);

// Thickness class of a layer thickness t (mm): t < 0.165 → 0, 0.165 < t < 0.216 → 1,
// 0.216 < t < 0.278 → 2, t > 0.278 → 3. A thickness exactly on a limit (or not a number)
// keeps `previous`. The limits are single-precision, so a thickness entered as 0.165 lies
// on its limit.
int thicknessClass(float t, int previous);

// Width index of a road width w (mm): w < 0.318 → 0; 0.318 + 0.025·(k − 1) < w ≤
// 0.318 + 0.025·k → k for k = 1 … 26; 0.968 < w ≤ 1e8 → 27. Anything else (exactly 0.318,
// above 1e8, not a number) → 8. Single-precision limits, as for the thickness.
int widthIndex(float w);

} // namespace vek
