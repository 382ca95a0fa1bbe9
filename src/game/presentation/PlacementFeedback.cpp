#include "game/presentation/PlacementFeedback.h"

#include <algorithm>

#include "engine/render/EffectBoard.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/GameReports.h"

namespace hop {

namespace {

/// Less lost than this is no loss: the trim works on whole units, so a perfect tap keeps
/// exactly the top block's size and a cut loses at least part of a unit.
constexpr float kNoLoss = 1e-4f;
/// How far the view is pushed down per unit cut away, and at most.
constexpr float kNudgePerUnit = 0.25f;
constexpr float kMostNudge = 0.8f;

}  // namespace

void PlacementFeedback::Judge(const SceneObject& placed, Vec3 topSize, bool alongX,
                              const SceneObject* piece) {
    Vec3 kept = placed.LocalScale();
    float along = alongX ? topSize.x - kept.x : topSize.z - kept.z;
    float across = alongX ? topSize.z - kept.z : topSize.x - kept.x;
    EffectBoard* board = Engine().effects;
    if (board) {
        board->Dust(placed.Position(), kept);
    }
    if (along < kNoLoss && across < kNoLoss) {
        ++streak_;
        ReportPerfect(streak_);
        if (board) {
            board->Ring(placed.Position(), kept);
            board->Pop(streak_);
        }
        return;
    }
    // A top left off the whole units by an earlier cut can make the snap cut across the slide
    // alone: then that is the loss.
    const float lost = along >= kNoLoss ? along : across;
    streak_ = 0;
    ReportCut(lost);
    if (!board) {
        return;
    }
    board->EndPop();
    if (piece) {
        board->Flash(piece->Id());
    }
    board->Nudge({0, -std::min(kMostNudge, kNudgePerUnit * lost), 0});
}

}  // namespace hop
