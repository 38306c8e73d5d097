#pragma once

#include "base/Solid.hpp"

namespace vek {

// Turns the solid about the machine axes. The working facets are always rebuilt from the
// reference facets, so repeated rotations never accumulate rounding. Angles in degrees.
class ctrlMovement {
  public:
    explicit ctrlMovement(Solid& solid) : solid_(solid) {}

    // Makes the working facets the reference facets turned to the absolute angles about X,
    // then Y, then Z, keeping the minimum corner of the working facets where it was, and
    // stores the new box. Each of the three turns works on the part at its nominal
    // proportions (the shrinkage divided out and applied again) and rounds vertices and
    // normals to 4 decimals. The two lists are walked in step while both deliver a facet.
    void rotateTo(float ax, float ay, float az);

  private:
    // Rows first.
    using Matrix = float[3][3];
    void turn(Vector3& p, const Matrix& r) const;

    Solid& solid_;
};

} // namespace vek
