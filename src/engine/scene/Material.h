#pragma once

#include <string>

#include "common/Color.h"

namespace hop {

/// A surface look from the scene's material table: its name and its colour.
struct Material {
    std::string name;
    Color color;

    bool operator==(const Material&) const = default;
};

}  // namespace hop
