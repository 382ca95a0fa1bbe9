/*
 * Keeps at most kMostFigures figures; once full, Add overwrites the slots in turn, wrapping back
 * to the first.
 */
#include "engine/render/LyingFigures.h"

namespace hop {

void LyingFigures::Awake() {
    figures_.reserve(kMostFigures);
}

void LyingFigures::Add(const Figure& figure) {
    if (figures_.size() < kMostFigures) {
        figures_.push_back(figure);
        return;
    }
    figures_[oldest_] = figure;
    oldest_ = (oldest_ + 1) % kMostFigures;
}

}  // namespace hop
