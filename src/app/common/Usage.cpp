#include "app/common/Usage.h"

#include "app/common/AppFiles.h"

namespace hop {

namespace {

constexpr const char* kUsage =
    "usage: hopstack [play] [--scene FILE] [--store FILE] [--record FILE]\n"
    "       hopstack --version\n"
    "       hopstack sim [options]\n"
    "       hopstack shot --at FRAME[,FRAME...] [--out DIR] [--size WxH] [sim options]\n"
    "       hopstack sounds [--scene FILE] [--out DIR]\n"
    "\n"
    "play opens the game in a window (play may be left out). A left click, a touch or Space\n"
    "drops the sliding block; Esc quits. Its options:\n"
    "  --store FILE          keep progress in FILE (default $XDG_DATA_HOME/hopstack/progress.db,\n"
    "                        else ~/.local/share/hopstack/progress.db; delete it to start over)\n"
    "  --scene FILE          play another scene file than the game's own\n"
    "  --record FILE         write what was played as an input script for sim --input\n"
    "  --version             print the release and commit (give it when you report a problem)\n"
    "  --help, -h            print this\n"
    "\n"
    "sim runs the game headless, for tests and tools. Its options:\n"
    "  --scene FILE          the scene file\n"
    "  --store FILE          the progress store, or --memory-store: one that lives for the run\n"
    "  --set KEY=INT         write a store key before the scene loads (repeatable)\n"
    "  --seed N              the random numbers' seed (default: the script's, else 0)\n"
    "  --dt SECONDS          the fixed frame time (default 1/60)\n"
    "  --display-dt SECONDS  run the game frames through the window's loop at this display time\n"
    "  --frames N            run N frames, or --until-finished [--max-seconds S] (the default)\n"
    "  --levels N            play N levels back to back\n"
    "  --input SCRIPT.json   replay an input script; --record SCRIPT.json writes one\n"
    "  --bot SKILL           let the bot play, 0 to 1\n"
    "  --dump FILE           write the final state as JSON\n"
    "  --summary             one line per level; --hash: the state hash after every frame\n"
    "  --size WxH            the picture the camera frames (default 540x960)\n"
    "shot runs sim and draws the frames --at names into DIR/frame-N.png (--out DIR, default .).\n"
    "sounds writes the sounds the game plays into DIR/NAME.wav (--out DIR) with their loudness.\n"
    "\n"
    "Exit status: 0 done; 1 no display (play) or no OpenAL loopback (sounds); 2 a bad argument\n"
    "or file, with one line saying what and where; 3 some progress never reached the store.\n";

}  // namespace

std::string UsageText() {
    std::string text = kUsage;
    const std::string guide = UserGuidePath();
    if (!guide.empty()) {
        text += "How to play, your progress and playing on a phone: " + guide + "\n";
    }
    return text;
}

}  // namespace hop
