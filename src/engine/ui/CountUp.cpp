#include "engine/ui/CountUp.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace hop {

void CountUp::Reflect(FieldVisitor& v) {
    v.Visit("seconds", seconds);
}

void CountUp::Update() {
    Text* label = Object().GetComponent<Text>();
    if (!label || done_) {
        return;
    }
    if (!counting_) {
        const std::string& text = label->text;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), target_);
        // The whole text must parse: "120" counts, "120m" stays as it is.
        if (error != std::errc{} || end != text.data() + text.size() || seconds <= 0.0f) {
            done_ = true;  // not a number, or nothing to count: the text as it is
            return;
        }
        counting_ = true;
        elapsed_ = 0.0f;
    } else {
        elapsed_ += Engine().clock.deltaTime;
    }
    if (elapsed_ >= seconds) {
        label->EndShowing();
        counting_ = false;
        done_ = true;
        return;
    }
    double share = static_cast<double>(elapsed_) / static_cast<double>(seconds);
    char digits[24];
    // Rounds down: a target of 75 halfway through shows 37.
    std::snprintf(digits, sizeof digits, "%lld",
                  static_cast<long long>(std::floor(static_cast<double>(target_) * share)));
    label->Show(digits);
}

void CountUp::OnDisable() {
    if (Text* label = Object().GetComponent<Text>()) {
        label->EndShowing();
    }
    counting_ = false;
    done_ = false;
}

}  // namespace hop
