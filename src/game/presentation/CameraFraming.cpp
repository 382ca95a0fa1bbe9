#include "game/presentation/CameraFraming.h"

#include <cmath>

#include "common/VectorMath.h"
#include "engine/camera/FramingSet.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/army/BallManager.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/AIController.h"
#include "game/stacking/TowerGeometry.h"

namespace hop {

namespace {

/// Reach of a unit from its centre: its 0.6 × 1 × 0.6 box and the hop's lean.
constexpr float kUnitRadius = 0.7f;
/// How many block lengths short of its resting point a sliding block can still be tapped: the
/// stretch of the slide the player has to see.
constexpr float kTapWindowLengths = 1.5f;

void AddCorners(FramingSet& set, Vec3 center, Quat rotation, Vec3 size) {
    Vec3 half = size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 sign{(corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                  (corner & 4) ? 1.0f : -1.0f};
        set.Add(center + rotation.Rotate(Scale(half, sign)), 0.0f);
    }
}

void AddUnit(FramingSet& set, const SceneObject* unit) {
    if (unit && unit->ActiveInHierarchy()) {
        set.Add(unit->Position(), kUnitRadius);
    }
}

}  // namespace

void CameraFraming::FillStacking(FramingSet& set, const PlayerController& player) {
    set.Clear();
    if (const SceneObject* top = player.lastBlock.Get()) {
        AddBox(set, *top);
    }
    AddSlide(set, player);
    AddArmy(set, player);
}

void CameraFraming::FillClash(FramingSet& set, const PlayerController& player) {
    set.Clear();
    AddArmy(set, player);
    AddEnemySide(set, player);
    const LevelController* level = player.levelController.Get();
    const SceneObject* platform = level ? level->endPlatform.Get() : nullptr;
    // The flags stand by the battle from the march on: framing them all along spares the view a
    // jump back at the win. A rival level raises none, but its platform still shows them.
    if (!platform || !platform->ActiveInHierarchy()) {
        return;
    }
    const SceneObject* flags = level->flags.Get();
    flags = flags ? flags : platform->FindChild("Flags");
    if (flags) {
        AddFlags(set, *flags);
    }
}

void CameraFraming::AddBox(FramingSet& set, const SceneObject& box) {
    AddCorners(set, box.Position(), box.Rotation(), box.LocalScale());
}

void CameraFraming::AddArmy(FramingSet& set, const PlayerController& player) {
    const BallManager* army = player.ballManager.Get();
    if (!army) {
        return;
    }
    for (const Ref<Ball>& ref : army->balls) {
        const Ball* unit = ref.Get();
        AddUnit(set, unit ? unit->ball.Get() : nullptr);
    }
}

void CameraFraming::AddSlide(FramingSet& set, const PlayerController& player) {
    const SceneObject* top = player.lastBlock.Get();
    const SceneObject* sliding = player.currentBlock.Get();
    if (!top || !sliding || player.isStackingFinished) {
        return;
    }
    const bool isStraight = player.stackingDirectionIndex == 1;
    Vec3 resting = isStraight ? StraightRestingPoint(*top) : RisingRestingPoint(*top);
    Vec3 far = isStraight ? StraightFarPoint(*top, player.stackCounter)
                          : RisingFarPoint(*top, player.stackCounter);
    Vec3 size = sliding->LocalScale();
    Vec3 way = Normalize(far - resting);
    float length = std::fabs(Dot(size, way));
    AddCorners(set, resting, sliding->Rotation(), size);
    AddCorners(set, resting + way * (length * kTapWindowLengths), sliding->Rotation(), size);
}

void CameraFraming::AddEnemySide(FramingSet& set, const PlayerController& player) {
    if (const LevelController* level = player.levelController.Get()) {
        for (const Ref<Enemy>& ref : level->enemies) {
            const Enemy* unit = ref.Get();
            AddUnit(set, unit ? unit->OwnObject() : nullptr);
        }
    }
    if (const AIController* rival = Engine().scene->FindObjectOfType<AIController>()) {
        for (const Ref<Enemy>& ref : rival->balls) {
            const Enemy* unit = ref.Get();
            AddUnit(set, unit ? unit->OwnObject() : nullptr);
        }
    }
    for (const ObjectRef& ref : player.enemies) {
        AddUnit(set, ref.Get());
    }
}

void CameraFraming::AddFlags(FramingSet& set, const SceneObject& flags) {
    for (const SceneObject* flag : flags.Children()) {
        for (const SceneObject* part : flag->Children()) {
            AddBox(set, *part);
        }
    }
}

}  // namespace hop
