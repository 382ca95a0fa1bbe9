#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include "common/VectorMath.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BoxBatch.h"
#include "engine/render/EffectBoard.h"
#include "engine/render/GlProgram.h"
#include "engine/render/LyingFigures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkyBackdrop.h"
#include "engine/render/StickFigure.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

constexpr int kFloatsPerBox = BoxBatch::kFloatsPerBox;
/// Boxes room is kept for from the start: a 100 v 100 battle's figures and their shadows fit
/// without the lists growing mid-game.
constexpr size_t kReservedBoxes = 2048;
constexpr Color kSkyTop{0.38f, 0.62f, 0.95f, 1.0f};
constexpr Color kSkyBottom{0.93f, 0.88f, 0.80f, 1.0f};

/// The soft dark patch under every figure.
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.22f};
/// A figure's arms and legs, a shade darker than its body so they read against it.
constexpr float kLimbShade = 0.72f;
/// How a figure lying still is drawn: part of the way to grey, and darker.
constexpr float kLyingGreying = 0.35f;
constexpr float kLyingShade = 0.8f;
/// Dark iron: a helmet stays darker than any side's colour, so it shows in grey too.
constexpr Color kHelmet{0.2f, 0.21f, 0.25f, 1.0f};
/// A box thinner than this on any side is a cut of nothing (a perfect tap's piece): not drawn.
constexpr float kThinnest = 1e-4f;
/// How a leftover of a miss leaves: it drops this fast (units/s^2) and is gone after this long.
constexpr float kFallingGravity = 30.0f;
constexpr double kFallingSeconds = 0.5;

Vec3 Abs(Vec3 v) {
    return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y, v.z < 0 ? -v.z : v.z};
}

/// Where to draw object: between its body's last two physics poses (or its parent's, for a
/// figure riding a body), so 50 Hz physics looks smooth at any frame rate.
DrawnPose PhysicsPose(const SceneObject& object, float alpha) {
    DrawnPose pose;
    pose.scale = Abs(object.LossyScale());
    if (const RigidBody* body = object.GetComponent<RigidBody>()) {
        if (body->RenderPose(alpha, pose.position, pose.rotation)) {
            return pose;
        }
    }
    const SceneObject* parent = object.Parent();
    const RigidBody* carrier = parent ? parent->GetComponent<RigidBody>() : nullptr;
    Vec3 parentPosition;
    Quat parentRotation;
    if (carrier && carrier->RenderPose(alpha, parentPosition, parentRotation)) {
        pose.position = parentPosition + parentRotation.Rotate(hop::Scale(parent->LossyScale(),
                                                                          object.LocalPosition()));
        pose.rotation = parentRotation * object.LocalRotation();
        return pose;
    }
    pose.position = object.Position();
    pose.rotation = object.Rotation();
    return pose;
}

float PhysicsAlpha() {
    return Engine().physics ? Engine().physics->InterpolationAlpha() : 1.0f;
}

bool HasVolume(const SceneObject& object) {
    Vec3 size = Abs(object.LossyScale());
    return size.x > kThinnest && size.y > kThinnest && size.z > kThinnest;
}

/// Calls visit(object, renderer) for every drawn box's object, then visitFigure(body, renderer)
/// for every drawn stick figure's body: what Collect draws and KeepPreviousState records.
template <class VisitBox, class VisitFigure>
void ForEachDrawn(const Scene& scene, VisitBox&& visit, VisitFigure&& visitFigure) {
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<MeshRenderer>())) {
        const auto* renderer = static_cast<const MeshRenderer*>(scene.Get(id));
        if (renderer && renderer->Object().ActiveInHierarchy() &&
            renderer->material.color.a > 0.0f && renderer->role != SurfaceRole::Hidden &&
            HasVolume(renderer->Object())) {
            visit(renderer->Object(), *renderer);
        }
    }
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<SkinnedMeshRenderer>())) {
        const auto* renderer = static_cast<const SkinnedMeshRenderer*>(scene.Get(id));
        if (renderer && renderer->Object().ActiveInHierarchy()) {
            visitFigure(renderer->Object(), *renderer);
        }
    }
}

}  // namespace

GlRenderer::~GlRenderer() {
    // Programs started but never waited on still hold their stages.
    for (const StartedProgram& started : {startedBox_, startedSky_}) {
        if (started.program) {
            std::string ignored;
            glDeleteProgram(FinishProgram(started, ignored));
        }
    }
    glDeleteProgram(boxProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteVertexArrays(1, &skyVao_);
}

void GlRenderer::StartPrograms() {
    if (startedBox_.program || boxProgram_) {
        return;
    }
    startedBox_ = StartProgram(shaders::kBoxVertex, shaders::kBoxFragment);
    startedSky_ = StartProgram(shaders::kSkyVertex, shaders::kSkyFragment);
}

bool GlRenderer::Init(std::string& error) {
    StartPrograms();
    // The interface's program links while these two compile, where the driver compiles in
    // parallel; all three are waited on only then.
    bool uiReady = ui_.Init(error);
    std::string boxError;
    std::string skyError;
    boxProgram_ = FinishProgram(std::exchange(startedBox_, {}), boxError);
    skyProgram_ = FinishProgram(std::exchange(startedSky_, {}), skyError);
    if (!uiReady) {
        return false;
    }
    if (!boxProgram_ || !skyProgram_) {
        error = !boxProgram_ ? boxError : skyError;
        return false;
    }
    viewProjectionLocation_ = glGetUniformLocation(boxProgram_, "viewProjection");
    eyeLocation_ = glGetUniformLocation(boxProgram_, "eye");
    horizonLocation_ = glGetUniformLocation(boxProgram_, "horizon");
    skyLightLocation_ = glGetUniformLocation(boxProgram_, "skyTop");
    skyTopLocation_ = glGetUniformLocation(skyProgram_, "top");
    skyBottomLocation_ = glGetUniformLocation(skyProgram_, "bottom");

    boxes_.Init(boxProgram_);
    glGenVertexArrays(1, &skyVao_);
    opaque_.reserve(kReservedBoxes * kFloatsPerBox);
    translucent_.reserve(kReservedBoxes / 4 * kFloatsPerBox);
    return true;
}

void GlRenderer::AddBox(const Mat4& model, Color color, SurfaceRole role, int32_t layer) {
    const bool underfoot = role == SurfaceRole::Field || role == SurfaceRole::Ground;
    std::vector<float>& boxes = color.a < 1.0f ? translucent_ : underfoot ? floors_ : opaque_;
    boxes.insert(boxes.end(), model.m, model.m + 16);
    boxes.insert(boxes.end(), {color.r, color.g, color.b, color.a, static_cast<float>(role),
                               static_cast<float>(layer), 0.0f, 0.0f});
}

void GlRenderer::AddSurface(const SceneObject& object, const MeshRenderer& renderer, double seconds,
                            float fraction) {
    DrawnPose pose = history_.Blend(object.Id(), PhysicsPose(object, alpha_), fraction);
    Color color = renderer.material.color;
    if (renderer.role == SurfaceRole::Falling) {
        double age = seconds - renderer.roleSince;
        if (age >= kFallingSeconds) {
            return;
        }
        float t = static_cast<float>(age > 0.0 ? age : 0.0);
        pose.position.y -= 0.5f * kFallingGravity * t * t;
        color.a *= 1.0f - t / static_cast<float>(kFallingSeconds);
    }
    AddBox(Mat4::FromPose(pose.position, pose.rotation, pose.scale), color, renderer.role,
           renderer.layer);
}

void GlRenderer::AddStickFigure(const SceneObject& body, Color color, bool helmet, double seconds,
                                float fraction) {
    const SceneObject* unit = body.Parent() ? body.Parent() : &body;
    const Animator* animator = unit->GetComponent<Animator>();
    if (!animator) {
        animator = body.GetComponent<Animator>();
    }
    DrawnPose pose = history_.Blend(body.Id(), PhysicsPose(body, alpha_), fraction);
    Mat4 model = Mat4::FromPose(pose.position, pose.rotation, pose.scale);
    float phase = static_cast<float>(body.SerialNumber() % 17) * 0.37f;
    AddFigureParts(model, PoseStickFigure(animator, seconds, phase, helmet), color);
    // A flat patch just above the feet; it lies on whatever the figure stands on.
    Vec3 scale = pose.scale;
    Vec3 feet = pose.position - Vec3{0, scale.y * 0.5f - 0.02f, 0};
    AddBox(Mat4::FromPose(feet, Quat::Identity(), {scale.x * 0.7f, 0.01f, scale.z * 0.7f}),
           kShadow);
}

void GlRenderer::AddFigureParts(const Mat4& model, const FigurePose& pose, Color color) {
    Color limbs{color.r * kLimbShade, color.g * kLimbShade, color.b * kLimbShade, color.a};
    for (const FigurePart& part : pose) {
        Color tone = part.tone == PartTone::Body   ? color
                     : part.tone == PartTone::Limb ? limbs
                                                   : kHelmet;
        AddBox(model * Mat4::FromPose(part.centre, part.rotation, part.size), tone);
    }
}

void GlRenderer::AddLyingFigures(const LyingFigures& lying) {
    const FigurePose bare = PoseLyingFigure(false);
    const FigurePose helmeted = PoseLyingFigure(true);
    for (const LyingFigures::Figure& figure : lying.Figures()) {
        // Greyer and darker than the living, so the fight still reads over the fallen.
        Color c = figure.color;
        float grey = (c.r + c.g + c.b) / 3.0f;
        auto fade = [&](float channel) {
            return (channel + (grey - channel) * kLyingGreying) * kLyingShade;
        };
        Color faded{fade(c.r), fade(c.g), fade(c.b), 1.0f};
        AddFigureParts(Mat4::FromPose(figure.position, figure.rotation, figure.scale),
                       figure.helmet ? helmeted : bare, faded);
    }
}

void GlRenderer::Collect(const Scene& scene, double seconds, float fraction) {
    opaque_.clear();
    floors_.clear();
    translucent_.clear();
    ForEachDrawn(
        scene,
        [&](const SceneObject& object, const MeshRenderer& renderer) {
            AddSurface(object, renderer, seconds, fraction);
        },
        [&](const SceneObject& body, const SkinnedMeshRenderer& figure) {
            AddStickFigure(body, figure.material.color, figure.helmet, seconds, fraction);
        });
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<LyingFigures>())) {
        const auto* lying = static_cast<const LyingFigures*>(scene.Get(id));
        if (lying && lying->Object().ActiveInHierarchy()) {
            AddLyingFigures(*lying);
        }
    }
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<ParticleBurst>())) {
        const auto* burst = static_cast<const ParticleBurst*>(scene.Get(id));
        if (burst && burst->Object().ActiveInHierarchy()) {
            AddFlakes(*burst);
        }
    }
}

void GlRenderer::KeepPreviousState(const Scene& scene, const CameraView& view) {
    history_.Begin(view, Engine().clock.time);
    float alpha = PhysicsAlpha();
    auto record = [&](const SceneObject& object, const auto&) {
        history_.Record(object.Id(), PhysicsPose(object, alpha));
    };
    ForEachDrawn(scene, record, record);
}

void GlRenderer::AddFlakes(const ParticleBurst& burst) {
    if (burst.materials.empty()) {
        return;
    }
    Vec3 size{burst.size, burst.size * 0.15f, burst.size * 0.7f};
    size_t i = 0;
    for (const ParticleBurst::Flake& flake : burst.Flakes()) {
        const Material& material = burst.materials[i++ % burst.materials.size()];
        if (flake.scale > 0.0f) {
            AddBox(Mat4::FromPose(flake.position, flake.rotation, size * flake.scale),
                   material.color);
        }
    }
}

void GlRenderer::AddEffects(const Scene& scene, double seconds, Vec3 eye) {
    if (const EffectBoard* board = Engine().effects) {
        effects_.Paint(*board, scene, seconds, eye);
        for (const EffectBox& box : effects_.Boxes()) {
            AddBox(Mat4::FromPose(box.position, box.rotation, box.scale), box.color,
                   box.glow ? SurfaceRole::Glow : SurfaceRole::Plain);
        }
    }
}

void GlRenderer::DrawSky(Color top, Color bottom) {
    glUseProgram(skyProgram_);
    glUniform4f(skyTopLocation_, top.r, top.g, top.b, top.a);
    glUniform4f(skyBottomLocation_, bottom.r, bottom.g, bottom.b, bottom.a);
    glBindVertexArray(skyVao_);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
}

void GlRenderer::Draw(const Scene& scene, const CameraView& shown, int width, int height,
                      float fraction) {
    drawCalls_ = 0;
    const bool multisampled = msaa_.Begin(width, height);
    glViewport(0, 0, width, height);
    glClearColor(kSkyBottom.r, kSkyBottom.g, kSkyBottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    const SkyBackdrop* sky = scene.FindObjectOfType<SkyBackdrop>();
    Color top = sky ? sky->ColorAt(1.0f) : kSkyTop;
    Color bottom = sky ? sky->ColorAt(0.0f) : kSkyBottom;
    // The backdrop is the farthest thing there is: its colours cover the screen whole.
    top.a = 1.0f;
    bottom.a = 1.0f;
    DrawSky(top, bottom);

    alpha_ = PhysicsAlpha();
    const double seconds = history_.BlendTime(Engine().clock.time, fraction);
    Collect(scene, seconds, fraction);
    CameraView view = history_.BlendView(shown, fraction);
    if (Engine().effects && !reducedMotion_) {
        view = EffectPainter::Nudged(*Engine().effects, view, seconds);
    }
    AddEffects(scene, seconds, view.eye);
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    Mat4 viewProjection = Mat4::Perspective(view.fieldOfView, aspect, 0.3f, 500.0f) *
                          Mat4::LookAt(view.eye, view.target);
    glEnable(GL_DEPTH_TEST);
    // Every box is closed and drawn with a positive scale, so its inner faces never show. The
    // view keeps +X on the right looking along +Z, a mirror of GL's own convention, so the
    // cube's outward faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(boxProgram_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(eyeLocation_, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(horizonLocation_, bottom.r, bottom.g, bottom.b);
    glUniform3f(skyLightLocation_, top.r, top.g, top.b);
    // The slab and the ground go after everything standing on them: where those cover them,
    // the depth test turns their pixels away before they are shaded.
    opaque_.insert(opaque_.end(), floors_.begin(), floors_.end());
    boxes_.Upload(opaque_, translucent_);
    // Opaque first, so the translucent boxes blend over whatever lies behind them.
    glDisable(GL_BLEND);
    drawCalls_ += boxes_.DrawOpaque() ? 1 : 0;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent boxes leave the depth alone: two shadows that overlap on the same ground then
    // darken it evenly instead of striping where their depths tie.
    glDepthMask(GL_FALSE);
    drawCalls_ += boxes_.DrawTranslucent() ? 1 : 0;
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    drawCalls_ += ui_.Draw(scene, width, height, viewProjection, effects_.Overlay());
    if (multisampled) {
        msaa_.End();
    }
}

}  // namespace hop
