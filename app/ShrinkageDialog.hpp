#pragma once

#include "app/ProcessSettings.hpp"

#include <optional>
#include <string>

namespace vek {

// The shrinkage dialog ("Coeficiente de Contração") without a toolkit: the coefficients X,
// Y and Z as the person types them, filled with the solid's when it opens. "OK" checks them
// (finite numbers above zero) and keeps them as the result.
class ShrinkageDialog {
  public:
    static constexpr int X_ID = 1014;
    static constexpr int Y_ID = 1015;
    static constexpr int Z_ID = 1016;

    explicit ShrinkageDialog(const Shrinkage& current);

    std::string x;
    std::string y;
    std::string z;

    // Nothing when the three fields hold coefficients (the result is then theirs), else the
    // problem of the first bad field; the dialog then stays open.
    std::optional<std::string> pressOk();
    const Shrinkage& result() const { return result_; }

  private:
    Shrinkage result_;
};

// Whether a shrinkage coefficient can scale the part: finite and above zero.
bool usableShrinkage(float coefficient);

} // namespace vek
