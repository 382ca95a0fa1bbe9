#include "game/flow/BattlefieldReach.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/army/ArmyGrid.h"
#include "game/army/BallManager.h"
#include "game/flow/LevelController.h"
#include "game/stacking/AIController.h"

namespace hop {

namespace {

/// The open ground of the battlefield on the X-Z plane, between the walls' inner faces.
struct Field {
    float minX = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float minZ = -std::numeric_limits<float>::infinity();
    float maxZ = std::numeric_limits<float>::infinity();

    bool Holds(Vec3 p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
};

/// The X-Z extent of a box object (a unit cube scaled, turned and placed by its object).
Field Footprint(const SceneObject& box) {
    Field extent{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float x : {-0.5f, 0.5f}) {
        for (float z : {-0.5f, 0.5f}) {
            Vec3 corner = box.TransformPoint({x, 0.0f, z});
            extent.minX = std::min(extent.minX, corner.x);
            extent.maxX = std::max(extent.maxX, corner.x);
            extent.minZ = std::min(extent.minZ, corner.z);
            extent.maxZ = std::max(extent.maxZ, corner.z);
        }
    }
    return extent;
}

/// The ground inside the walls: each wall that spans the field's centre on one axis closes the
/// field on the other at its inner face. A side without a wall is left open.
Field OpenGround(const SceneObject& battleField, const SceneObject* walls) {
    Field ground;
    Vec3 centre = battleField.Position();
    if (!walls) {
        return ground;
    }
    for (const SceneObject* wall : walls->Children()) {
        Field box = Footprint(*wall);
        if (box.minZ <= centre.z && centre.z <= box.maxZ) {
            if (box.minX > centre.x) {
                ground.maxX = std::min(ground.maxX, box.minX);
            } else if (box.maxX < centre.x) {
                ground.minX = std::max(ground.minX, box.maxX);
            }
        }
        if (box.minX <= centre.x && centre.x <= box.maxX) {
            if (box.minZ > centre.z) {
                ground.maxZ = std::min(ground.maxZ, box.minZ);
            } else if (box.maxZ < centre.z) {
                ground.minZ = std::max(ground.minZ, box.maxZ);
            }
        }
    }
    return ground;
}

/// What must stand inside the walls, with the name the error gives it.
struct Place {
    std::string what;
    Vec3 at;
};

/// Where an army's centre stands once its group object has moved to its battle point; the point
/// itself when the army has no group object to measure from. The largest grids overhang the
/// walls at their edges, but an army whose middle lies beyond them could never be met.
void AddArmyAtBattle(std::vector<Place>& places, const std::string& army, const ArmyGrid& grid,
                     const LevelController& level, const SceneObject* group,
                     const SceneObject& point) {
    std::string what = army + " at its battle point " + point.Path();
    if (!group) {
        places.push_back({what, point.Position()});
        return;
    }
    if (level.rowCount <= 0 || level.columnCount <= 0) {
        return;
    }
    Vec3 first = grid.Cell(0, 0, 0.0f);
    Vec3 last = grid.Cell(level.rowCount - 1, level.columnCount - 1, 0.0f);
    Vec3 centre = (first + last) * 0.5f;
    places.push_back({what, centre + point.Position() - group->Position()});
}

const AIController* FindRival(const SceneObject& object) {
    if (const AIController* rival = object.GetComponent<AIController>()) {
        return rival;
    }
    for (const SceneObject* child : object.Children()) {
        if (const AIController* rival = FindRival(*child)) {
            return rival;
        }
    }
    return nullptr;
}

std::string Describe(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.z);
    return text;
}

std::vector<Place> PlacesOfTheBattle(const LevelController& level) {
    std::vector<Place> places;
    if (const SceneObject* point = level.battleStartPoint.Get()) {
        const BallManager* army = level.Object().OwnerScene().FindObjectOfType<BallManager>();
        AddArmyAtBattle(places, "the army", kPlayerArmyGrid, level,
                        army ? army->ballsParent.Get() : nullptr, *point);
    }
    if (!level.isAIExist) {
        if (const SceneObject* squad = level.standartEnemyParent.Get()) {
            for (const SceneObject* unit : squad->Children()) {
                places.push_back({"the squad's unit " + unit->Path(), unit->Position()});
            }
        }
        return places;
    }
    const AIController* rival = FindRival(level.Object());
    if (const SceneObject* point = rival ? rival->AI_BattleStartPoint.Get() : nullptr) {
        AddArmyAtBattle(places, "the rival's army", kRivalArmyGrid, level, rival->ballsParent.Get(),
                        *point);
    }
    return places;
}

}  // namespace

bool CheckBattlefieldReach(const LevelController& level, std::string& error) {
    const SceneObject* platform = level.endPlatform.Get();
    const SceneObject* battleField = platform ? platform->FindChild("BattleField") : nullptr;
    if (!battleField) {
        return true;
    }
    Field ground = OpenGround(*battleField, platform->FindChild("InvisibleWalls"));
    for (const Place& place : PlacesOfTheBattle(level)) {
        if (ground.Holds(place.at)) {
            continue;
        }
        char walls[96];
        std::snprintf(walls, sizeof walls, "x %g .. %g, z %g .. %g", ground.minX, ground.maxX,
                      ground.minZ, ground.maxZ);
        error = "level " + level.Object().Path() + ": " + place.what + " at " + Describe(place.at) +
                " lies outside the battlefield's walls (" + walls +
                "), so the armies could not reach each other";
        return false;
    }
    return true;
}

}  // namespace hop
