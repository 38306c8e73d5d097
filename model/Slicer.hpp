#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/LayerParams.hpp"
#include "base/ProcessStatus.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "base/Vertex.hpp"
#include "model/CutOrigin.hpp"

#include <cstddef>
#include <vector>

namespace vek {

// Largest X or Y extent of a solid that fits the machine table, mm.
inline constexpr float TABLE_SIZE_LIMIT = 254.0f;

// How a slice entry point ended.
enum class [[nodiscard]] SliceOutcome{
    Done,     // the stack is built (open or undecidable contours are reported, not refused)
    TooLarge, // built in full, but the solid exceeds the table in X or Y
    Refused,  // a thickness or height that cannot build a stack; the old layers are kept
};

class SliceForms;

struct SlicerOptions {
    // Null runs the indexed passes: each layer visits only the facets that reach it and
    // finds cut points through a grid. Other forms (the plain reference forms, every facet
    // against every layer and linear searches) must give the same layers, element for
    // element.
    const SliceForms* forms = nullptr;
    // Worker threads of the cutting and chaining passes; 0 takes the machine's cores when
    // the stack is large enough to gain from them. The result never depends on it.
    int threads = 0;
};

// One facet against one horizontal plane: 0 points or a segment p1–p2 (z = the plane), and
// the edge or corner of the facet each point lies on.
struct FacetCut {
    int count = 0;
    Vertex p1;
    Vertex p2;
    CutFrom from1 = CutFrom::Unknown;
    CutFrom from2 = CutFrom::Unknown;
};

// Turns the placed solid into a stack of layers holding the closed slice contours, oriented
// with the material on their left. One object serves one run; the process kind decides the
// raster angle increment of new layers and the default records of the process-file plan.
// Messages (refused thickness, open or undecidable contours) go to the reporter.
class Slicer {
  public:
    Slicer(ProcessKind kind, Reporter& reporter, SlicerOptions options = {});

    // The slice command: size check, uniform plan from solid.params, cut, chain, classify,
    // reset of the layer list. TooLarge still slices in full.
    SliceOutcome sliceUniform(Solid& solid);
    // The process-file variant: plan from one record per layer up to the box's top, then
    // cut, chain and classify. No size check.
    SliceOutcome sliceFromRecords(Solid& solid, CursorList<LayerParams>& records);
    // Adaptive slicing (SlicerAdaptive): the same size check and result as sliceUniform, the
    // heights from the kind's candidate thicknesses; with solid.eairEnabled and the solid's
    // thickRasterRotate90 set, thin layers are then paired. Refused, with a message, for a
    // kind without candidates.
    SliceOutcome sliceAdaptive(Solid& solid);

    // Layers at zmin + t, zmin + 2t, … (single-precision sums) strictly below zmax; writes
    // params' layerNumber and angleIncrement. False, with a message and nothing changed,
    // when the thickness or the range cannot build a stack.
    [[nodiscard]] bool planUniformLayers(CursorList<Layer>& layers, LayerParams& params, float zmin,
                                         float zmax);
    // Each layer takes the thickness of its record; records run out into new default
    // records of the kind, appended to the list. A layer exactly at zmax is kept. Every
    // record is checked before anything is cleared: false, with a message, on a bad one.
    [[nodiscard]] bool planLayersFromRecords(CursorList<Layer>& layers,
                                             CursorList<LayerParams>& records, float zmax);

    // Appends to each layer's cutPoints the segment ends of every facet cut at its z, two
    // points per segment, each pointing to the other through next and remembering its
    // facet; facets in list order.
    void cutLayers(CursorList<Layer>& layers, const std::vector<Facet>& facets) const;
    // Sides are compared exactly: a vertex on the plane yields itself, an edge lying in the
    // plane yields that edge, a facet lying in the plane yields nothing, a facet touching
    // it at one vertex yields a zero-length segment, and a vertex on the plane between two
    // vertices on opposite sides yields a segment to the crossing of the opposite edge.
    // Points come in edge order 0-1, 1-2, 0-2, each interpolated from its lower vertex.
    static FacetCut cutFacet(const Facet& facet, float z);
    // Joins every layer's cut points into contours (tolerance POINT_TOLERANCE); empties
    // cutPoints. Each contour's sourceFacet is the facet of its first segment. Closed
    // contours are cleaned and rounded to 4 decimals; chains that cannot be closed become
    // open contours. A layer left with an open chain is chained again following the mesh
    // edges its points were cut from (rechainLayer); `facets` is the list cutLayers cut.
    void chainContours(CursorList<Layer>& layers, const std::vector<Facet>& facets) const;
    // The same for cut points whose facets are not at hand: the second chaining knows no
    // mesh edges and joins by the tolerance only.
    void chainContours(CursorList<Layer>& layers) const;
    // Orients every closed contour with the material on its left (classification 1). An
    // open contour stays unclassified (2), with one message per layer naming the layer's
    // position and where the first open chain of the layer ends; a contour that stays
    // undecided after its start has gone round the whole ring keeps 2, with one message per
    // layer. Every other contour of every layer is classified. False when a message was
    // given.
    // The layers are classified on up to `threads` threads; the messages come in the order
    // of the layers whatever the count.
    bool classifyContours(CursorList<Layer>& layers, int threads = 1) const;

    // X or Y extent above TABLE_SIZE_LIMIT.
    static bool tooLargeForTable(const BoundingBox& box);

  private:
    // Passes 2 and 3 together, one layer after the other: the same result as cutLayers
    // followed by chainContours.
    void cutAndChain(CursorList<Layer>& layers, const std::vector<Facet>& facets) const;
    // The chaining pass with the facets the cut points came from (none: not known).
    void chainStack(CursorList<Layer>& layers, const std::vector<const Facet*>& facets) const;
    // Threads for a pass over a stack with this much work.
    int threadsFor(std::size_t work) const;
    // Classifies the contours of a cut and chained solid, then unites its overlapping
    // bodies, on the threads its facet count is worth.
    void classifyAndUnite(Solid& solid) const;

    ProcessKind kind_;
    Reporter& reporter_;
    SlicerOptions options_;
};

} // namespace vek
