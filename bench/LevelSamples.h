// Frame costs and heap allocations of a level played with timed frames, phase by phase
// (stacking, march, battle).
#pragma once

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AllocationHook.h"
#include "GameRig.h"

namespace hop::bench {

/// Frame costs and heap allocations of one phase of a level.
struct PhaseSamples {
    std::vector<double> logicMs;
    std::vector<double> physicsMs;
    /// Physics of the frames that ran exactly one fixed step.
    std::vector<double> physicsStepMs;
    /// Fixed steps of each frame, in order.
    std::vector<int> stepsPerFrame;
    int frames = 0;
    uint64_t allocations = 0;
    /// Frames with no input and no change of phase in them or just before them, and what they
    /// allocated.
    int steadyFrames = 0;
    uint64_t steadyAllocations = 0;
    int steadyFramesAllocating = 0;

    void Add(const FrameCost& cost, bool steady) {
        logicMs.push_back(cost.logicSeconds * 1000.0);
        physicsMs.push_back(cost.physicsSeconds * 1000.0);
        if (cost.physicsSteps == 1) {
            physicsStepMs.push_back(cost.physicsSeconds * 1000.0);
        }
        stepsPerFrame.push_back(cost.physicsSteps);
        ++frames;
        allocations += cost.allocations;
        if (steady) {
            ++steadyFrames;
            steadyAllocations += cost.allocations;
            steadyFramesAllocating += cost.allocations > 0 ? 1 : 0;
        }
    }

    /// The frames of later, played on from where these end, added after these.
    void Append(const PhaseSamples& later) {
        logicMs.insert(logicMs.end(), later.logicMs.begin(), later.logicMs.end());
        physicsMs.insert(physicsMs.end(), later.physicsMs.begin(), later.physicsMs.end());
        physicsStepMs.insert(physicsStepMs.end(), later.physicsStepMs.begin(),
                             later.physicsStepMs.end());
        stepsPerFrame.insert(stepsPerFrame.end(), later.stepsPerFrame.begin(),
                             later.stepsPerFrame.end());
        frames += later.frames;
        allocations += later.allocations;
        steadyFrames += later.steadyFrames;
        steadyAllocations += later.steadyAllocations;
        steadyFramesAllocating += later.steadyFramesAllocating;
    }

    /// The first count frames of these (their timings only).
    PhaseSamples First(int count) const {
        PhaseSamples first;
        first.frames = std::min(frames, count);
        for (int i = 0; i < first.frames; ++i) {
            const auto k = static_cast<size_t>(i);
            first.logicMs.push_back(logicMs[k]);
            first.physicsMs.push_back(physicsMs[k]);
            first.stepsPerFrame.push_back(stepsPerFrame[k]);
            if (stepsPerFrame[k] == 1) {
                first.physicsStepMs.push_back(physicsMs[k]);
            }
        }
        return first;
    }

    /// One line: label, then the allocations of all frames and of the steady ones.
    void PrintAllocations(const char* label) const {
        std::printf("  %-26s %7" PRIu64 " in %4d frames; steady frames: %6" PRIu64
                    " in %4d (%d of them allocating)\n",
                    label, allocations, frames, steadyAllocations, steadyFrames,
                    steadyFramesAllocating);
    }
};

/// The three phases of one played level.
struct LevelSamples {
    PhaseSamples stacking;
    PhaseSamples march;
    PhaseSamples battle;
    bool finished = false;
};

/// Plays rig with timed frames until its level is finished, for at most maxFrames and at most
/// maxBattleFrames of battle; every frame is counted in the phase it began in. With
/// HOPSTACK_ALLOC_TRACE=N in the environment and trace set, the call stacks of the first N
/// allocations of frames that begin in a steady phase go to stderr, each frame's end marked with
/// whether it stayed steady.
inline LevelSamples PlayMeasured(GameRig& rig, int maxFrames, int maxBattleFrames, bool trace) {
    LevelSamples samples;
    const char* wanted = trace ? std::getenv("HOPSTACK_ALLOC_TRACE") : nullptr;
    int tracesLeft = wanted ? std::atoi(wanted) : 0;
    Phase previous = Phase::Waiting;
    Phase beforePrevious = Phase::Waiting;
    bool fedBefore = false;
    for (int frame = 0; frame < maxFrames && samples.battle.frames < maxBattleFrames; ++frame) {
        Phase phase = rig.CurrentPhase();
        if (phase == Phase::Finished) {
            samples.finished = true;
            break;
        }
        // What a tap or a change of phase makes reaches physics in the next frame's step: that
        // frame is no steadier than the one before it.
        bool steadyBefore = phase == previous && previous == beforePrevious && !fedBefore;
        bool traced = tracesLeft > 0 && steadyBefore && phase != Phase::Waiting;
        TraceNextAllocations(traced ? tracesLeft : 0);
        FrameCost cost = rig.TimedFrame();
        TraceNextAllocations(0);
        bool steady = steadyBefore && rig.CurrentPhase() == phase && !cost.fed;
        if (traced) {
            tracesLeft = std::max<int>(0, tracesLeft - static_cast<int>(cost.allocations));
            std::fprintf(stderr, "-- end of frame %d (%s): %" PRIu64 " allocations\n", frame,
                         steady ? "steady" : "not steady", cost.allocations);
        }
        if (phase == Phase::Stacking) {
            samples.stacking.Add(cost, steady);
        } else if (phase == Phase::March) {
            samples.march.Add(cost, steady);
        } else if (phase == Phase::Battle) {
            samples.battle.Add(cost, steady);
        }
        beforePrevious = previous;
        previous = phase;
        fedBefore = cost.fed;
    }
    return samples;
}

}  // namespace hop::bench
