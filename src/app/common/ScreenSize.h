#pragma once

#include <optional>
#include <string>

namespace hop {

/// The size of the picture a run is drawn or framed for, in pixels.
struct ScreenSize {
    /// The size the sim and the shots use unless told: a 9:16 phone.
    static constexpr int kDefaultWidth = 540;
    /// See kDefaultWidth.
    static constexpr int kDefaultHeight = 960;

    int width = kDefaultWidth;
    int height = kDefaultHeight;

    /// Reads "WIDTHxHEIGHT" for the option named flag; nullopt with a one-line error unless both
    /// are whole numbers from 16 to 8192.
    static std::optional<ScreenSize> Parse(const std::string& flag, const std::string& text,
                                           std::string& error);
};

}  // namespace hop
