#include "game/army/ArmyGrid.h"

namespace hop {

size_t ArmyGrid::UnitCount(int32_t rowCount, int32_t columnCount) {
    if (rowCount <= 0 || columnCount <= 0) {
        return 0;
    }
    // Widened before multiplying, so a large grid does not overflow int32_t.
    return static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount);
}

Vec3 ArmyGrid::Cell(int32_t row, int32_t column, float y) const {
    // Columns run along X, rows along Z.
    return {static_cast<float>(column) + cornerX_, y, static_cast<float>(row) + cornerZ_};
}

}  // namespace hop
