#include "game/presentation/CameraFraming.h"

#include <cmath>

#include "common/VectorMath.h"
#include "engine/camera/FramingSet.h"
#include "engine/physics/RigidBody.h"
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

/// The top of the screen the fight leaves free, as a share of its height: the HUD's labels, and
/// under them the two count badges that float over the sides, stacked when the sides meet.
constexpr float kHudAndBadges = 0.26f;
/// Share of each half of the screen kept clear at its other edges.
constexpr float kFightMargin = 0.14f;
/// How far past its window the fight may lag while the view eases toward it.
constexpr float kFightSlack = 0.1f;
/// How far ahead in time the clash view looks at where each unit is heading, and at most how
/// far ahead in metres.
constexpr float kLeadSeconds = 0.25f;
constexpr float kFarthestLead = 1.5f;
/// Fewest metres the clash view shows across its narrower axis, and the nearest it comes to the
/// fight's middle: a last few units stay small enough to read as a fight on the field.
constexpr float kNearestFightSpan = 7.0f;
constexpr float kNearestFightDistance = 10.0f;

void AddCorners(FramingSet& set, Vec3 center, Quat rotation, Vec3 size, bool eased = false) {
    Vec3 half = size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 sign{(corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                  (corner & 4) ? 1.0f : -1.0f};
        Vec3 at = center + rotation.Rotate(Scale(half, sign));
        if (eased) {
            set.AddEased(at, 0.0f);
        } else {
            set.Add(at, 0.0f);
        }
    }
}

void AddUnit(FramingSet& set, const SceneObject* unit) {
    if (unit && unit->ActiveInHierarchy()) {
        set.Add(unit->Position(), kUnitRadius);
    }
}

/// Adds a standing unit, and where it is heading for the view to ease toward ahead of it: in
/// the thick of a fight the units scatter faster than the view could follow them otherwise.
void AddStanding(FramingSet& set, const Fighter* unit, const SceneObject* self) {
    if (!unit || unit->isDead || !self || !self->ActiveInHierarchy()) {
        return;
    }
    set.Add(self->Position(), kUnitRadius);
    if (const RigidBody* body = unit->rb.Get()) {
        Vec3 ahead = body->Velocity() * kLeadSeconds;
        float reach = Length(ahead);
        if (reach > kFarthestLead) {
            ahead = ahead * (kFarthestLead / reach);
        }
        set.AddEased(self->Position() + ahead, kUnitRadius);
    }
}

/// The middle of the spheres in set.
Vec3 MiddleOf(const FramingSet& set) {
    Vec3 sum;
    for (const FramingSet::Sphere& sphere : set.Spheres()) {
        sum += sphere.center;
    }
    return set.Empty() ? sum : sum / static_cast<float>(set.Spheres().size());
}

FramingSet::Style ClashStyle() {
    FramingSet::Style style;
    style.left = -(1.0f - kFightMargin);
    style.right = 1.0f - kFightMargin;
    style.bottom = -(1.0f - kFightMargin);
    style.top = 1.0f - 2.0f * kHudAndBadges;
    style.slack = kFightSlack;
    style.nearestSpan = kNearestFightSpan;
    style.nearestDistance = kNearestFightDistance;
    style.springy = true;
    return style;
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

void CameraFraming::FillClash(FramingSet& set, const PlayerController& player, float flagsShare) {
    set.Clear();
    set.SetStyle(ClashStyle());
    AddStandingArmy(set, player);
    AddStandingEnemies(set, player);
    const LevelController* level = player.levelController.Get();
    const SceneObject* platform = level ? level->endPlatform.Get() : nullptr;
    // At the win the view widens to the flags by the battle as they go up. A rival level raises
    // none, but its platform still shows them.
    if (flagsShare <= 0.0f || !platform || !platform->ActiveInHierarchy()) {
        return;
    }
    const SceneObject* flags = level->flags.Get();
    flags = flags ? flags : platform->FindChild("Flags");
    if (flags) {
        AddFlags(set, *flags, MiddleOf(set), flagsShare);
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

void CameraFraming::AddStandingArmy(FramingSet& set, const PlayerController& player) {
    if (const BallManager* army = player.ballManager.Get()) {
        for (const Ref<Ball>& ref : army->balls) {
            const Ball* unit = ref.Get();
            AddStanding(set, unit, unit ? unit->ball.Get() : nullptr);
        }
    }
}

void CameraFraming::AddStandingEnemies(FramingSet& set, const PlayerController& player) {
    if (const LevelController* level = player.levelController.Get()) {
        for (const Ref<Enemy>& ref : level->enemies) {
            const Enemy* unit = ref.Get();
            AddStanding(set, unit, unit ? unit->OwnObject() : nullptr);
        }
    }
    if (const AIController* rival = Engine().scene->FindObjectOfType<AIController>()) {
        for (const Ref<Enemy>& ref : rival->balls) {
            const Enemy* unit = ref.Get();
            AddStanding(set, unit, unit ? unit->OwnObject() : nullptr);
        }
    }
    for (const ObjectRef& ref : player.enemies) {
        AddUnit(set, ref.Get());
    }
}

void CameraFraming::AddFlags(FramingSet& set, const SceneObject& flags, Vec3 from, float share) {
    for (const SceneObject* flag : flags.Children()) {
        for (const SceneObject* part : flag->Children()) {
            AddCorners(set, Lerp(from, part->Position(), share), part->Rotation(),
                       part->LocalScale() * share, true);
        }
    }
}

}  // namespace hop
