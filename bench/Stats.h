// Small statistics over benchmark samples.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace hop::bench {

/// Median of samples (reorders them); 0 for none.
inline double Median(std::vector<double>& samples) {
    if (samples.empty()) {
        return 0.0;
    }
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

}  // namespace hop::bench
