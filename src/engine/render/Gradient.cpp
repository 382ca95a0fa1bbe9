/*
 * Samples a gradient whose colour and opacity run on separate key lists. Evaluate has Bracket find
 * the two keys around t in each list, then mixes their values. The lists may differ in length and
 * key times.
 */
#include "engine/render/Gradient.h"

namespace hop {

namespace {

/// Where t falls between the keys: the two keys around it and the blend between them.
template <class Key>
void Bracket(const std::vector<Key>& keys, float t, const Key*& low, const Key*& high,
             float& blend) {
    // Needs at least one key, which Evaluate checks first; low and high both start on the first
    // key, so mixing them returns it unchanged.
    low = &keys.front();
    high = low;
    blend = 0.0f;
    if (t <= keys.front().time) {
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // Takes the first key not before t, so the keys must rise in time. Keys at 0.2 and 0.6
        // with t 0.3 give a blend of 0.25.
        if (t <= keys[i].time) {
            low = &keys[i - 1];
            high = &keys[i];
            float span = high->time - low->time;
            blend = span > 0.0f ? (t - low->time) / span : 1.0f;
            return;
        }
    }
    low = &keys.back();
    high = low;
}

float Mix(float a, float b, float blend) {
    return a + (b - a) * blend;
}

}  // namespace

void GradientColorKey::Reflect(FieldVisitor& v) {
    v.Visit("color", color);
    v.Visit("time", time);
}

void GradientAlphaKey::Reflect(FieldVisitor& v) {
    v.Visit("alpha", alpha);
    v.Visit("time", time);
}

void Gradient::SetKeys(const std::vector<GradientColorKey>& colors,
                       const std::vector<GradientAlphaKey>& alphas) {
    // Keys are stored in the order given, without sorting, so callers must pass them in rising
    // time.
    colorKeys = colors;
    alphaKeys = alphas;
}

Color Gradient::Evaluate(float t) const {
    Color result;
    if (!colorKeys.empty()) {
        const GradientColorKey* low = nullptr;
        const GradientColorKey* high = nullptr;
        float blend = 0.0f;
        Bracket(colorKeys, t, low, high, blend);
        result.r = Mix(low->color.r, high->color.r, blend);
        result.g = Mix(low->color.g, high->color.g, blend);
        result.b = Mix(low->color.b, high->color.b, blend);
    }
    // Set even when colour keys exist, as their alpha is never mixed in.
    result.a = 1.0f;
    if (!alphaKeys.empty()) {
        const GradientAlphaKey* low = nullptr;
        const GradientAlphaKey* high = nullptr;
        float blend = 0.0f;
        Bracket(alphaKeys, t, low, high, blend);
        result.a = Mix(low->alpha, high->alpha, blend);
    }
    return result;
}

}  // namespace hop
