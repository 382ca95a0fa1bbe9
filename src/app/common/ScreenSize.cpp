#include "app/common/ScreenSize.h"

#include <charconv>

namespace hop {

namespace {

constexpr int kSmallest = 16;
constexpr int kLargest = 8192;

bool ParseSide(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [next, fault] = std::from_chars(text.data(), end, out);
    return fault == std::errc() && next == end && out >= kSmallest && out <= kLargest;
}

}  // namespace

std::optional<ScreenSize> ScreenSize::Parse(const std::string& flag, const std::string& text,
                                            std::string& error) {
    ScreenSize size;
    size_t x = text.find('x');
    if (x == std::string::npos || !ParseSide(text.substr(0, x), size.width) ||
        !ParseSide(text.substr(x + 1), size.height)) {
        error = flag + " " + text + ": expected WIDTHxHEIGHT, 16 to 8192 each";
        return std::nullopt;
    }
    return size;
}

}  // namespace hop
