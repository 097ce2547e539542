// `tessera probe level SET N` and `tessera probe file PATH`: builds one level headless and
// prints its extents and tile count, then one line per cube in build order.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Arguments.h"
#include "app/Backends.h"
#include "app/Commands.h"
#include "app/LevelEntry.h"
#include "board/BoardNames.h"
#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tessera probe level <easy|hard|challenge> <index>\n"
                 "       tessera probe file <path>\n");
    return 2;
}

// Walks slots from 1 up to CardDefAmount and stops early if childCubeObj is shorter; index 0 is
// not read. The grid limits and the count are static members of MakeCube, so they must still
// describe the same build as `board` when this runs.
void PrintCubes(const MakeCube& board) {
    for (int slot = 1;
         slot <= MakeCube::CardDefAmount && slot < static_cast<int>(board.childCubeObj.size());
         ++slot) {
        GameObject* cube = board.childCubeObj[static_cast<size_t>(slot)].Get();
        // An empty slot prints no line, so the cube lines can be fewer than the tile count in the
        // header.
        if (!cube) continue;
        // The cell is named by the cube's grid point; find it through the cell's slot.
        for (int z = 0; z < MakeCube::DefMaxZ; ++z)
            for (int y = 0; y < MakeCube::DefMaxY; ++y)
                for (int x = 0; x < MakeCube::DefMaxX; ++x) {
                    const CCells& c = board.Cells(x, y, z);
                    // The link runs from cell to slot only, hence the scan of the whole grid for
                    // each cube. A cube whose slot is in no cell prints nothing.
                    if (c.Idx != slot) continue;
                    std::printf("cube %d %s %s %d %d %d %.3f %.3f %.3f %d\n", slot,
                                cube->name.c_str(), MakeCube::GetNewCubeName(c.Shape).c_str(),
                                static_cast<int>(std::lround(c.OrgRot.x)),
                                static_cast<int>(std::lround(c.OrgRot.y)),
                                static_cast<int>(std::lround(c.OrgRot.z)),
                                static_cast<double>(c.OrgPos.x), static_cast<double>(c.OrgPos.y),
                                static_cast<double>(c.OrgPos.z), MakeCube::FaceSlot(c.Shape));
                }
    }
}

}  // namespace

int RunProbe(const Options& o) {
    const auto& p = o.positional;
    std::string label;
    std::string message;
    int argument = 0;
    // p[0] is the command word itself, so `probe level easy 3` arrives as four entries and `probe
    // file PATH` as three.
    if (p.size() == 4 && p[1] == "level") {
        // The same checks as a level view or --play: a whole index inside the set.
        auto index = Arguments::Int("probe level", p[3], 0, INT_MAX);
        if (!index) return 2;
        auto level = ParseLevelChoice(p[2], *index);
        if (!level) return 2;
        MenuScript::SelChallengeMode = level->challenge ? 1 : 0;
        MenuScript::SelDiff = level->challenge ? 0 : level->diff;
        // The difficulty goes into the message name and the index into its argument: diff 2 with
        // index 7 sends "Start2" with 7, while a challenge level sends "Start0" with
        // SelChallengeMode at 1.
        message = "Start" + std::to_string(MenuScript::SelDiff);
        argument = level->index;
        label = "level " + p[2] + " " + p[3];
    } else if (p.size() == 3 && p[1] == "file") {
        MakeCube::LevelFilePath = p[2];
        message = "StartFile";
        label = "file " + p[2];
    } else {
        return Usage();
    }
    // Runs after both branches, so a path given in the options replaces the one from `probe file`;
    // the label keeps the positional path.
    if (!o.levelFile.empty()) MakeCube::LevelFilePath = o.levelFile;
    if (!InstallContent()) return 1;
    auto opened = OpenedBackend::Open(o, BackendUse::Headless);
    if (!opened) return 1;
    Engine engine(opened->backend());
    // Without a seed option the generator starts from 1, so repeated probes draw the same random
    // sequence.
    engine.random.Seed(o.seed.value_or(1));
    if (!engine.LoadSceneNow("MainGame")) return 1;
    engine.RunFrames(1);  // scene start
    // Cleared after the scene's first frame and before the message, so a count left from earlier
    // cannot reach the header or the loop in PrintCubes.
    MakeCube::CardDefAmount = 0;
    engine.SendMessage(BoardNames::kBoard, message, argument);
    auto* board = engine.Find(BoardNames::kBoard)->GetComponent<MakeCube>();
    // The message's outcome is read from the board: a non-empty LastRefusal ends the probe with 1
    // and nothing on stdout.
    if (!board->LastRefusal.empty()) {
        std::fprintf(stderr, "tessera: %s; nothing built\n", board->LastRefusal.c_str());
        return 1;
    }
    std::printf("%s extents %d %d %d tiles %d\n", label.c_str(), MakeCube::DefMaxX,
                MakeCube::DefMaxY, MakeCube::DefMaxZ, MakeCube::CardDefAmount);
    PrintCubes(*board);
    return 0;
}

}  // namespace tessera
