// Cube construction and the looks of cubes: build order, names, models, grid points, face
// slots, the three styles and the selection look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardNames.h"
#include "board/CubeName.h"
#include "board/PathFollower.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

// Builds small boards from layout text and checks what each cell and its cube hold afterwards:
// slot, kind, rotation, grid point and the materials on the renderer. Most tests fix the kinds
// through BuildWithKinds, change the look through the board's own calls, and read it back with
// Looks or Face. A cell and its cube are joined by the cell's Idx, which is the index into
// childCubeObj; a value below 1 means that the cell has no cube. A test that replaces a registered
// resource does so before it builds the board, because the cubes take their models and materials
// during the build.
class CubesTest : public BoardFixture {
protected:
    void SetUp() override {
        RegisterFakeBoardAssets();
        BoardFixture::SetUp();
    }
    void TearDown() override {
        RegisterFakeBoardAssets();  // some tests replace a stand-in
        BoardFixture::TearDown();
    }
    // Decodes the layout and builds its cubes with the given kinds in build order, without the
    // random deal, so that a test knows which kind every cube has.
    void BuildWithKinds(const std::string& layout, const std::vector<int>& kinds) {
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before LoadData runs.
        std::ofstream(LevelFile()) << layout;
        // A failed ASSERT returns from this helper only; the calling test goes on with a board
        // that has no cubes.
        ASSERT_TRUE(board->LoadData());
        ASSERT_TRUE(board->CopyLevelBuffer0(-1, 0));
        // This has to come between the decoding and CreateCube, which takes the kinds in build
        // order: entry 0 goes to slot 1, entry 1 to slot 2, and so on.
        for (size_t i = 0; i < kinds.size(); ++i) board->TabDefBuf[i] = kinds[i];
        board->CreateCube(0);
    }
    // Gives nullptr both for a cell without a slot and for a cell whose slot is set but whose cube
    // could not be built. Slots start at 1, so index 0 is not looked up.
    GameObject* CubeAt(int x, int y, int z) {
        int slot = board->Cells(x, y, z).Idx;
        return slot >= 1 ? board->childCubeObj[static_cast<size_t>(slot)].Get() : nullptr;
    }
    // The material paths of the cube's two slots ("" for an empty slot).
    std::vector<std::string> Looks(int x, int y, int z) {
        std::vector<std::string> out;
        GameObject* cube = CubeAt(x, y, z);
        // Without a cube the list is empty, which differs from a cube with two empty slots: that
        // one gives two "" entries.
        if (!cube) return out;
        for (const auto& m : cube->GetComponent<MeshRenderer>()->sharedMaterials)
            out.push_back(m ? m->path : "");
        return out;
    }
    // The slot follows from the shape letter in the cell, so one call serves both kinds of model:
    // slot 1 for an "a", slot 0 for a "y".
    std::string Face(int x, int y, int z) {
        auto looks = Looks(x, y, z);
        return looks.empty()
                   ? ""
                   : looks[static_cast<size_t>(MakeCube::FaceSlot(board->Cells(x, y, z).Shape))];
    }
};

// Two layers: the top one (y = 2) holds a "y" at column 5 of row 1; the bottom one (y = 1) an
// "a" at column 2 of row 1, an "a" at column 1 of row 3 and an "h" at column 9 of row 9.
const std::string kFourCubes =
    Layer({"....y"}) + Layer({".a", "", "a", "", "", "", "", "", "........h"}) + "z";

TEST_F(CubesTest, CubesAreBuiltInZYXOrderWithSlotNameModelRotationAndFaceSlot) {
    // Four different kinds, so that a cube built with another cube's entry shows up in the Type
    // check.
    BuildWithKinds(kFourCubes, {1, 17, 33, 49});
    struct Case {
        int x, y, z;
        int slot;
        const char* name;
        std::string model;
        Vec3 rotation;
        int faceSlot;
        int kind;
    } cases[] = {
        // The first tile cell (smallest z, then y, then x) is slot 1 with the first dealt kind,
        // although a cell of the layer above comes earlier in the text.
        {2, 1, 1, 1, "MJ:0:2:1:1", BoardNames::ModelPath("CubeTriSa0"), {270, 0, 0}, 1, 1},
        {5, 2, 1, 2, "MJ:1:5:2:1", BoardNames::ModelPath("CubeTriTa0"), {270, 0, 90}, 0, 17},
        {1, 1, 3, 3, "MJ:2:1:1:3", BoardNames::ModelPath("CubeTriSa0"), {270, 0, 0}, 1, 33},
        {9, 1, 9, 4, "MJ:3:9:1:9", BoardNames::ModelPath("CubeTriTa1"), {90, 0, 0}, 0, 49},
    };
    GameObject* root = engine().Find(BoardNames::kBoardRoot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CCells& cell = board->Cells(c.x, c.y, c.z);
        EXPECT_EQ(cell.Idx, c.slot);
        EXPECT_EQ(cell.Type, c.kind);
        EXPECT_EQ(cell.Shape, cell.Loc);
        EXPECT_EQ(MakeCube::FaceSlot(cell.Shape), c.faceSlot);
        GameObject* cube = board->childCubeObj[static_cast<size_t>(c.slot)].Get();
        ASSERT_NE(cube, nullptr);
        // The number in the name is the slot minus one, followed by x, y and z: slot 1 at (2, 1,
        // 1) is "MJ:0:2:1:1".
        EXPECT_EQ(cube->name, c.name);
        EXPECT_EQ(cube->parent(), root);
        EXPECT_EQ(cube->GetComponent<MeshRenderer>()->model->path, c.model);
        EXPECT_EQ(cell.OrgRot, c.rotation);
        EXPECT_EQ(cube->localRotation, Quat::Euler(c.rotation));
        // Extents 10, 4, 10: X = 0.8 (x − 5), Y = 0.8 (y + 3 − 2), Z = 0.8 (5 − z).
        Vec3 point{0.8f * static_cast<float>(c.x - 5), 0.8f * static_cast<float>(c.y + 1),
                   0.8f * static_cast<float>(5 - c.z)};
        // The point is worked out here separately from the board, hence the small tolerance for
        // rounding. For slot 2 at (5, 2, 1) it is 0.8 × 0 = 0, 0.8 × 3 = 2.4 and 0.8 × 4 = 3.2.
        EXPECT_NEAR(cell.OrgPos.x, point.x, 1e-5f);
        EXPECT_NEAR(cell.OrgPos.y, point.y, 1e-5f);
        EXPECT_NEAR(cell.OrgPos.z, point.z, 1e-5f);
    }
    // The "y" cube carries its face in slot 0, the "a" cube in slot 1; the other slot is blank.
    EXPECT_EQ(Looks(5, 2, 1), (std::vector<std::string>{
                                  BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_c1"),
                                  BoardNames::BlankMaterialPath(CubeLook::Normal)}));
    EXPECT_EQ(Looks(2, 1, 1), (std::vector<std::string>{
                                  BoardNames::BlankMaterialPath(CubeLook::Normal),
                                  BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w1")}));
    EXPECT_EQ(board->childCubeObj[5].Get(), nullptr) << "no fifth cube";
    EXPECT_EQ(board->Cells(3, 1, 1).Idx, -1) << "cells without a tile hold no cube";
    EXPECT_EQ(board->Cells(10, 4, 10).Idx, -1) << "the cells one beyond the extents are cleared";
}

// The three functions depend on the letter alone, so no board is built. Letters that share a model
// differ in one angle only, in steps of 90 degrees: "s", "d", "f" and "g" turn about z, while "w",
// "e", "r" and "t" turn about y. The face is in slot 0 for the two CubeTriTa models and in slot 1
// for the rest.
TEST_F(CubesTest, EveryShapeLetterHasItsModelRotationAndFaceSlot) {
    struct Case {
        char letter;
        const char* model;
        Vec3 rotation;
        int faceSlot;
    } cases[] = {
        {'a', "CubeTriSa0", {270, 0, 0}, 1},
        {'s', "CubeTriQa0", {270, 0, 90}, 1},
        {'d', "CubeTriQa0", {270, 0, 180}, 1},
        {'f', "CubeTriQa0", {270, 0, 270}, 1},
        {'g', "CubeTriQa0", {270, 0, 0}, 1},
        {'w', "CubeTriQa1", {0, 90, 0}, 1},
        {'e', "CubeTriQa1", {0, 180, 0}, 1},
        {'r', "CubeTriQa1", {0, 270, 0}, 1},
        {'t', "CubeTriQa1", {0, 0, 0}, 1},
        {'x', "CubeTriQa2", {180, 90, 0}, 1},
        {'c', "CubeTriQa2", {180, 180, 0}, 1},
        {'v', "CubeTriQa2", {180, 270, 0}, 1},
        {'b', "CubeTriQa2", {180, 0, 0}, 1},
        {'y', "CubeTriTa0", {270, 0, 90}, 0},
        {'u', "CubeTriTa0", {270, 0, 180}, 0},
        {'i', "CubeTriTa0", {270, 0, 270}, 0},
        {'o', "CubeTriTa0", {270, 0, 0}, 0},
        {'h', "CubeTriTa1", {90, 0, 0}, 0},
        {'j', "CubeTriTa1", {90, 0, 270}, 0},
        {'k', "CubeTriTa1", {90, 0, 180}, 0},
        {'l', "CubeTriTa1", {90, 0, 90}, 0},
        // Not a shape: no model, the plain rotation, the face in slot 1.
        {'@', "", {270, 0, 0}, 1},
        {'z', "", {270, 0, 0}, 1},
        {'.', "", {270, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeCube::GetNewCubeName(c.letter), c.model) << c.letter;
        EXPECT_EQ(MakeCube::GetNewCubeRot(c.letter), c.rotation) << c.letter;
        EXPECT_EQ(MakeCube::FaceSlot(c.letter), c.faceSlot) << c.letter;
    }
}

TEST_F(CubesTest, RightAfterConstructionEveryCubeWaitsOneHundredFiftyBelowItsGridPoint) {
    StartText(Layer({"aaaaaaaaa", "sdfgwertx", "cvbyuiohj", "kl"}) +
              Layer({"", "", "", "", "aaaaa"}) +
              Layer({"a", "", "", "", "", "", "", "", "........a"}) + "z");
    // The first layer has 9 + 9 + 9 + 2 tiles, the second 5 and the third 2. The sum, 36, is even,
    // as it must be for the layout to be accepted.
    ASSERT_EQ(MakeCube::CardDefAmount, 29 + 5 + 2);
    int cubes = 0;
    for (int z = 0; z < MakeCube::DefMaxZ; ++z)
        for (int y = 0; y < MakeCube::DefMaxY; ++y)
            for (int x = 0; x < MakeCube::DefMaxX; ++x) {
                const CCells& cell = board->Cells(x, y, z);
                if (cell.Idx < 1) continue;
                ++cubes;
                GameObject* cube = CubeAt(x, y, z);
                ASSERT_NE(cube, nullptr);
                Vec3 point{board->CaleLocPointX(x), board->CaleLocPointY(y),
                           board->CaleLocPointZ(z)};
                // An exact comparison works here because both sides come from the same grid
                // functions. The world position below needs a tolerance: near 150, neighbouring
                // floats are about 0.000015 apart.
                EXPECT_EQ(cell.OrgPos, point);
                Vec3 at = cube->Position();
                EXPECT_NEAR(at.x, point.x, 1e-4f) << cube->name;
                EXPECT_NEAR(at.y, point.y - 150, 1e-4f) << cube->name;
                EXPECT_NEAR(at.z, point.z, 1e-4f) << cube->name;
            }
    // Without this count the test would also pass if the scan found no cube at all.
    EXPECT_EQ(cubes, MakeCube::CardDefAmount);
}

TEST_F(CubesTest, GridPointsUseIntegerHalvesInXAndYAndARealHalfInZ) {
    // Odd extents are needed to tell the two roundings apart: half of 9 is 4 as an integer but 4.5
    // as a real number, whereas half of 10 is 5 either way. The extents are static, so they can be
    // set without starting a level.
    MakeCube::DefMaxX = 9, MakeCube::DefMaxY = 5, MakeCube::DefMaxZ = 9;
    EXPECT_FLOAT_EQ(board->CaleLocPointX(4), 0.0f);         // 0.8 × (4 − 4)
    EXPECT_FLOAT_EQ(board->CaleLocPointY(1), 0.8f * 2);     // 0.8 × (1 + 3 − 2)
    EXPECT_FLOAT_EQ(board->CaleLocPointZ(4), 0.8f * 0.5f);  // 0.8 × (4.5 − 4)
}

TEST_F(CubesTest, EachStyleShowsItsOwnFaceForTheSameKind) {
    // Slots 1 and 2 share kind 38 but have different shapes, an "a" and a "y", so the same face
    // has to turn up in slot 1 of one cube and slot 0 of the other.
    BuildWithKinds(kFourCubes, {38, 38, 1, 55});
    struct Case {
        int style;
        std::string face;
    } cases[] = {
        {0, BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_t6")},
        {1, BoardNames::FaceMaterialPath(CubeLook::Normal, 1, "plant_mat_25")},
        {2, BoardNames::FaceMaterialPath(CubeLook::Normal, 2, "Orpng_c24")},
    };
    for (const auto& c : cases) {
        // Set before the calls, since ChangeCubeMaterial picks the face by the board's current
        // style.
        board->SelStyle = c.style;
        board->ChangeCubeMaterial(2, 1, 1, 0);
        board->ChangeCubeMaterial(5, 2, 1, 0);
        EXPECT_EQ(Face(2, 1, 1), c.face);
        EXPECT_EQ(Face(5, 2, 1), c.face);
        // The blank is the mahjong one in every style.
        EXPECT_EQ(Looks(2, 1, 1)[0], BoardNames::BlankMaterialPath(CubeLook::Normal));
    }
    board->SelStyle = 1;
    // The last argument chooses the look: 0 gave the normal one above, 2 gives the hinted one. The
    // "h" cube has its face in slot 0, so the blank comes second, and the blank takes on the
    // hinted look too.
    board->ChangeCubeMaterial(9, 1, 9, 2);
    EXPECT_EQ(Looks(9, 1, 9), (std::vector<std::string>{
                                  BoardNames::FaceMaterialPath(CubeLook::Hinted, 1, "plant_mat_36"),
                                  BoardNames::BlankMaterialPath(CubeLook::Hinted)}));
    board->ChangeCubeMaterial(9, 1, 9, 7);
    EXPECT_EQ(Face(9, 1, 9), BoardNames::FaceMaterialPath(CubeLook::Hinted, 1, "plant_mat_36"))
        << "any other set is the hint";
}

TEST_F(CubesTest, StyleCycleGoesZeroOneTwoZeroAndLeavesRemovedCubesAlone) {
    BuildWithKinds(kFourCubes, {1, 1, 17, 17});
    // A removed cube: its cell is emptied as a match does, its object still shrinking.
    CCells& removed = board->Cells(1, 1, 3);
    // Only the cell is emptied. The object stays in childCubeObj[3], so a style change that walked
    // the objects instead of the cells would still reach it.
    removed.Idx = -1;
    removed.Type = -1;
    GameObject* removedCube = board->childCubeObj[3].Get();
    // A copy of the material list, not a reference, so it keeps the state from before the style
    // changes.
    auto removedLooks = removedCube->GetComponent<MeshRenderer>()->sharedMaterials;

    const std::string expected[] = {
        BoardNames::FaceMaterialPath(CubeLook::Normal, 1, "plant_mat_01"),
        BoardNames::FaceMaterialPath(CubeLook::Normal, 2, "Orpng_c1"),
        BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w1")};
    int styles[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        // Each message moves the style on by one, and the third wraps from 2 back to 0. The
        // removed cube is checked after every step, because after the full cycle a cube that had
        // wrongly followed along would look unchanged again.
        engine().SendMessage(BoardNames::kBoard, "ChangeAllcubeMaterial", 0);
        EXPECT_EQ(board->SelStyle, styles[i]);
        EXPECT_EQ(Face(2, 1, 1), expected[i]);
        EXPECT_EQ(Face(5, 2, 1), expected[i]);
        EXPECT_EQ(removedCube->GetComponent<MeshRenderer>()->sharedMaterials, removedLooks);
    }
    EXPECT_EQ(MenuScript::SelStyle, 0) << "the menu's selection is not the board's to change";
}

TEST_F(CubesTest, SelectionLookMovesFromCubeToCubeAndAGoneCubeIsNotRestored) {
    BuildWithKinds(kFourCubes, {1, 2, 3, 4});
    // Showing the selection on a cube also records its position, which the next show or hide uses
    // to find the cube it must restore.
    board->ShowMaskCube0(nullptr, 2, 1, 1, {});
    EXPECT_EQ(Face(2, 1, 1), BoardNames::FaceMaterialPath(CubeLook::Selected, 0, "mjpng_w1"));
    EXPECT_EQ(Looks(2, 1, 1)[0], BoardNames::BlankMaterialPath(CubeLook::Selected));

    board->ShowMaskCube0(nullptr, 5, 2, 1, {});
    EXPECT_EQ(Face(2, 1, 1), BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w1"))
        << "the first is restored";
    EXPECT_EQ(Face(5, 2, 1), BoardNames::FaceMaterialPath(CubeLook::Selected, 0, "mjpng_w2"));
    EXPECT_EQ(board->MaskBackX, 5);

    // Hiding restores the recorded cube but does not clear the record, so a set position does not
    // mean that a cube is selected.
    board->HideMaskCube0(0);
    EXPECT_EQ(Face(5, 2, 1), BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w2"));
    EXPECT_EQ(board->MaskBackX, 5) << "the position stays set";

    board->ShowMaskCube0(nullptr, 1, 1, 3, {});
    board->Cells(1, 1, 3).Idx = -1;  // removed while selected
    board->HideMaskCube0(0);
    // Reached by its slot number, since CubeAt gives nullptr once Idx is -1. Index 1 is the face
    // slot of an "a".
    EXPECT_EQ(board->childCubeObj[3]->GetComponent<MeshRenderer>()->sharedMaterials[1]->path,
              BoardNames::FaceMaterialPath(CubeLook::Selected, 0, "mjpng_w3"))
        << "the removed cube keeps the selection look it shrinks with";
}

TEST_F(CubesTest, AKindWithoutAFaceIsLoggedAndLeavesTheLookAlone) {
    BuildWithKinds(kFourCubes, {1, 2, 3, 4});
    auto before = Looks(2, 1, 1);
    LogCapture log;
    // Besides values outside the range of kinds, this includes 10, a gap between kinds that do
    // have a face, so a plain range check would not be enough. Each of the five calls has to log
    // one line.
    for (int kind : {0, 10, 56, -1, 1000}) {
        board->Cells(2, 1, 1).Type = kind;
        board->ChangeCubeMaterial(2, 1, 1, 0);
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>(5, "Error no Materials!34"));
    EXPECT_EQ(Looks(2, 1, 1), before);
}

TEST_F(CubesTest, AMissingOrWrongMaterialLeavesItsSlotEmpty) {
    // Two failures in one build: the face path yields a resource of another type, and the blank
    // path yields nothing. Both must end as an empty slot.
    Resources::Register(BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w1"), [] {
        auto fx = std::make_shared<EffectResource>();
        return fx;
    });
    Resources::Register(BoardNames::BlankMaterialPath(CubeLook::Normal), [] { return nullptr; });
    LogCapture log;
    BuildWithKinds(kFourCubes, {1, 1, 2, 2});
    EXPECT_EQ(Looks(2, 1, 1), (std::vector<std::string>{"", ""}));
    // Slot 3 has kind 2, whose face is still registered, so only its blank is empty: one failed
    // material does not cost the cube its other one.
    EXPECT_EQ(Looks(1, 1, 3), (std::vector<std::string>{"", BoardNames::FaceMaterialPath(
                                                                CubeLook::Normal, 0, "mjpng_w2")}));
    EXPECT_TRUE(log.Contains(BoardNames::FaceMaterialPath(CubeLook::Normal, 0, "mjpng_w1")));
}

TEST_F(CubesTest, AMissingModelSkipsThatCubeButKeepsItsCellAndTheLevelRuns) {
    // In this layout only the "y" cube, slot 2, uses this model; the "h" uses CubeTriTa1.
    Resources::Register(BoardNames::ModelPath("CubeTriTa0"), [] { return nullptr; });
    LogCapture log;
    BuildWithKinds(kFourCubes, {1, 1, 2, 2});
    int lines = 0;
    for (const auto& l : log.Lines())
        lines += l.find(BoardNames::ModelPath("CubeTriTa0")) != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The cell keeps its slot number, so the later cubes do not move up: the next one is still
    // slot 3 and its name still carries 2.
    EXPECT_EQ(board->Cells(5, 2, 1).Idx, 2);
    EXPECT_EQ(board->Cells(5, 2, 1).Type, 1);
    EXPECT_EQ(board->childCubeObj[2].Get(), nullptr);
    EXPECT_NE(board->childCubeObj[3].Get(), nullptr) << "the next cube is built as usual";
    EXPECT_EQ(board->childCubeObj[3]->name, "MJ:2:1:1:3");
    // The looks, the shuffle and the placement go on around the missing cube.
    board->ChangeCubeMaterial(5, 2, 1, 1);
    board->RandomStartup();
    MakeCube::RepTime = 0.01f;
    // The built cubes are renamed by slot when placed, and fly in to their grid points.
    const int built[][3] = {{2, 1, 1}, {1, 1, 3}, {9, 1, 9}};
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            for (const auto& c : built) {
                // A missing follower means that the cube has not been sent off yet, and a follower
                // with a path that it is still flying. Both count as not done; otherwise the wait
                // could end before the flight began.
                auto* follower = CubeAt(c[0], c[1], c[2])->GetComponent<PathFollower>();
                if (!follower || follower->Path()) return false;
            }
            return true;
        },
        600));
    for (const auto& c : built) {
        const CCells& cell = board->Cells(c[0], c[1], c[2]);
        GameObject* cube = CubeAt(c[0], c[1], c[2]);
        EXPECT_EQ(cube->name, CubeName::Compose(cell.Idx, c[0], c[1], c[2]));
        Vec3 point{board->CaleLocPointX(c[0]), board->CaleLocPointY(c[1]),
                   board->CaleLocPointZ(c[2])};
        EXPECT_NEAR(Distance(cube->Position(), point), 0, 1e-4f) << cube->name;
    }
}

}  // namespace
}  // namespace tessera
