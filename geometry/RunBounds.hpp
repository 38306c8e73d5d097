#pragma once

#include "base/Vertex.hpp"

#include <cstddef>
#include <vector>

namespace vek {

// Where the vertices removed in one run of a clean-up pass lie, seen from the kept vertex s
// they were removed after. Members are grouped in buckets of BUCKET consecutive vertices and
// the buckets in a binary tree; every block of the tree, and every member, holds the range
// of directions from s and the greatest distance from s. A pass settles a whole block (or a
// single member) against a new edge s→q with a bound under which every member passes with a
// margin wider than the float rounding of the test, and tests members one by one only where
// no bound settles them: a run checked again at every step then costs about the log of its
// length per step instead of its length, with exactly the outcome of the member-by-member
// test.
class RunBounds {
  public:
    static constexpr std::size_t BUCKET = 8;
    // Slack on every angle worked out in double (radians): far above its rounding (within
    // 45° of the frame, a few 1e-16), far below any margin a pass asks for.
    static constexpr double ANGLE_SLACK = 1e-14;

    // Bounds of a block of members, in the frame of the run (directions in radians from the
    // direction of the first member that is not on s; distances in mm).
    struct Block {
        double dirMin = 0, dirMax = 0;
        double reach = 0;
        float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        bool settable = false; // false when a member has no direction in the frame
    };

    // Starts an empty run after the kept vertex s.
    void reset(const Vertex& s);
    // Adds a member; its bounds are worked out only once a query needs them, so short runs
    // cost nothing more than their positions.
    void append(float x, float y);
    std::size_t size() const { return xs_.size(); }

    // The direction of q − s in the frame, radians; false when the run has no frame yet or q
    // lies behind it (no bound can settle anything then).
    bool directionOf(const Vertex& q, double& direction) const;

    // True when every member passes. `settles(block)` may accept a whole block of members,
    // or a single member; the members it does not accept go to `check(index)`, which gives
    // the member's own test. Stops at the first member that fails.
    template <typename Settles, typename Check>
    bool allPass(const Settles& settles, const Check& check) {
        prepare();
        const std::size_t buckets = size() / BUCKET;
        if (buckets > 0 && !visit(top(buckets), 0, buckets, settles, check)) return false;
        return membersPass(buckets * BUCKET, size(), settles, check);
    }

  private:
    static std::size_t top(std::size_t buckets);
    void prepare();
    Block memberBlock(std::size_t i) const;
    void closeBucket(std::size_t bucket);
    static Block joined(const Block& a, const Block& b);

    template <typename Settles, typename Check>
    bool membersPass(std::size_t from, std::size_t to, const Settles& settles,
                     const Check& check) const {
        for (std::size_t i = from; i < to; ++i)
            if (!settles(members_[i]) && !check(i)) return false;
        return true;
    }

    template <typename Settles, typename Check>
    bool visit(std::size_t level, std::size_t j, std::size_t buckets, const Settles& settles,
               const Check& check) const {
        if (settles(levels_[level][j])) return true;
        if (level == 0) return membersPass(j * BUCKET, (j + 1) * BUCKET, settles, check);
        if (!visit(level - 1, 2 * j, buckets, settles, check)) return false;
        const std::size_t right = 2 * j + 1;
        return (right << (level - 1)) >= buckets ||
               visit(level - 1, right, buckets, settles, check);
    }

    double sx_ = 0, sy_ = 0;
    double refX_ = 0, refY_ = 0; // offset of the first member not on s
    bool hasFrame_ = false;
    std::vector<float> xs_, ys_;
    std::vector<Block> members_; // bounds of each member worked out so far
    // levels_[k][j] bounds buckets [j·2^k, (j+1)·2^k) of those closed so far.
    std::vector<std::vector<Block>> levels_;
};

} // namespace vek
