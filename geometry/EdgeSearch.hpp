#pragma once

namespace vek {

// How a fill step finds the pairs it has to test (edge against edge, edge against scan
// line). Plain tests every pair in the described order; Indexed asks an index (an
// EdgeGrid, a binary search over the scan lines) for the pairs that can meet and tests
// those in the same order. Both give the same result, element for element; Plain exists to
// check Indexed.
enum class EdgeSearch { Indexed, Plain };

} // namespace vek
