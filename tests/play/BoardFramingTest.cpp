// The play scene's camera frames the board: the first view shows every cube, clear of the HUD
// and with a margin, on screens of any shape; as pairs go the view follows the cubes left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/CubeModels.h"
#include "board/CubeName.h"
#include "platform/Camera.h"
#include "scenes/BoardFraming.h"
#include "tests/play/PlayFixture.h"

namespace tessera {

namespace {

struct Outline {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Overlaps(const ScreenRect& r) const {
        return x0 < r.x + r.w && x1 > r.x && y0 < r.y + r.h && y1 > r.y;
    }
};

class BoardFramingTest : public PlayFixture {
protected:
    std::vector<GameObject*> Cubes() {
        std::vector<GameObject*> out;
        for (const Ref& c : board->childCubeObj)
            if (c && CubeName::Parse(c->name)) out.push_back(c.Get());
        return out;
    }
    // Where the boxes of the cubes left fall on the screen, from their places now.
    Outline CubesOnScreen() {
        Outline o;
        Camera* cam = engine().MainCamera();
        const Vec2 screen = engine().ScreenSize();
        const float h = cubemodels::kCubeEdge * 0.5f;
        for (GameObject* cube : Cubes())
            for (int i = 0; i < 8; ++i) {
                const Vec3 p = cam->WorldToScreenPoint(
                    cube->Position() + Vec3{i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h},
                    screen);
                o = {std::min(o.x0, p.x), std::min(o.y0, p.y), std::max(o.x1, p.x),
                     std::max(o.y1, p.y)};
            }
        return o;
    }
    // Every piece the HUD shows in play.
    std::vector<ScreenRect> Hud() {
        std::vector<ScreenRect> out;
        std::vector<GameObject*> open{engine().Find(PlayPaths::kHudPanel)};
        while (!open.empty()) {
            GameObject* o = open.back();
            open.pop_back();
            if (!o || !o->activeSelf()) continue;
            if (o->name != "MenuPanel" && (o->GetComponent<UIImage>() || o->GetComponent<UIText>()))
                out.push_back(UI::ComputeRect(*o, engine().ScreenSize()));
            for (GameObject* c : o->children()) open.push_back(c);
        }
        return out;
    }
    // Matches the first pair of the board by name, as a pick would, and waits until the board
    // takes picks again; false when there is none.
    bool MatchAPair() {
        std::vector<std::string> names;
        std::vector<int> kinds;
        for (GameObject* c : Cubes()) {
            auto cell = CubeName::Parse(c->name);
            names.push_back(c->name);
            kinds.push_back(board->Cells(cell->x, cell->y, cell->z).Type);
        }
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) {
                if (kinds[i] != kinds[j]) continue;
                engine().SendMessage(PlayPaths::kBoard, "SeledObject", names[i]);
                engine().SendMessage(PlayPaths::kBoard, "SeledObject", names[j]);
                driver.StepUntil([] { return MakeCube::BusyTime <= 0 && MakeCube::RepTime <= 0; },
                                 600);
                driver.Step(2);
                return true;
            }
        return false;
    }
};

}  // namespace

TEST_F(BoardFramingTest, TheFirstViewShowsEveryCubeClearOfTheHudWithAMargin) {
    // The smallest and largest boards, a tall one and a wide one, on portrait, landscape,
    // square and very long screens.
    const int levels[][2] = {{0, 0}, {0, 82}, {1, 20}, {2, 211}, {2, 235}, {1, 199}};
    const Vec2 screens[] = {{540, 960},   {1280, 720}, {800, 800},
                            {1920, 1080}, {400, 1000}, {1500, 500}};
    for (const auto& level : levels)
        for (Vec2 screen : screens) {
            SCOPED_TRACE(std::to_string(level[0]) + "/" + std::to_string(level[1]) + " at " +
                         std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)));
            ResetPlayStatics();
            Open(level[0], level[1], screen);
            StartPlay();
            driver.Step(120);  // the last cubes of the fly-in land after play starts
            const Outline o = CubesOnScreen();
            const float margin = std::min(screen.x, screen.y) * 0.02f;
            EXPECT_GT(o.x0, margin);
            EXPECT_GT(o.y0, margin);
            EXPECT_LT(o.x1, screen.x - margin);
            EXPECT_LT(o.y1, screen.y - margin);
            for (const ScreenRect& r : Hud()) EXPECT_FALSE(o.Overlaps(r));
            // Not lost in the room either: the board takes most of one of its sides.
            EXPECT_TRUE(o.x1 - o.x0 > screen.x * 0.3f || o.y1 - o.y0 > screen.y * 0.3f);
        }
}

TEST_F(BoardFramingTest, AsPairsGoTheViewCentresTheCubesLeftAndComesNearer) {
    Open(0, 82, {1280, 720});
    StartPlay();
    const float start = CameraClipGuard::closestDistance1;
    const Outline full = CubesOnScreen();
    while (Cubes().size() > 6 && MatchAPair()) {
    }
    ASSERT_LE(Cubes().size(), 6u);
    driver.Step(180);  // the follow eases in over a second or two
    std::vector<Vec3> corners = BoardFraming::CubeCorners(*board);
    const Vec3 centre = BoardFraming::Centre(corners, {});
    const Vec3 rig = engine().Find(PlayPaths::kCamRig)->Position();
    EXPECT_LT(std::hypot(rig.x - centre.x, rig.z - centre.z), 0.05f);
    EXPECT_LT(CameraClipGuard::closestDistance1, start);
    EXPECT_GE(CameraClipGuard::closestDistance1, 13.0f);
    const Outline rest = CubesOnScreen();
    EXPECT_NEAR((rest.x0 + rest.x1) * 0.5f, 640, 1280 * 0.05f);
    EXPECT_NEAR((rest.y0 + rest.y1) * 0.5f, 360, 720 * 0.05f);
    for (const ScreenRect& r : Hud()) EXPECT_FALSE(rest.Overlaps(r));
    EXPECT_GT(full.y1 - full.y0, rest.y1 - rest.y0);
}

TEST_F(BoardFramingTest, AZoomChosenByThePlayerKeepsItsDifferenceWhileTheViewFollows) {
    Open(0, 82, {540, 960});
    StartPlay();
    const float start = CameraClipGuard::closestDistance1;
    CameraClipGuard::closestDistance1 = start + 5;  // zoomed out
    while (Cubes().size() > 6 && MatchAPair()) {
    }
    driver.Step(180);
    // Eased in by the follow, but still farther than the follow alone would have come.
    EXPECT_LT(CameraClipGuard::closestDistance1, start + 5);
    EXPECT_GT(CameraClipGuard::closestDistance1, 13.0f + 5 - 0.01f);
}

TEST(BoardRoomTest, EachHudPieceIsKeptOutAcrossTheCheaperSide) {
    const Vec2 portrait{540, 960};
    struct RoomCase {
        const char* what;
        std::vector<ScreenRect> hud;
        float halfX, halfY;
    };
    const RoomCase cases[] = {
        {"nothing", {}, 1, 1},
        {"a bar across the top", {{0, 860, 540, 100}}, 1, 380.0f / 480},
        {"buttons in the bottom corners",
         {{20, 20, 100, 100}, {420, 20, 100, 100}},
         1,
         360.0f / 480},
        {"a column at the left, across the middle", {{0, 100, 135, 760}}, 0.5f, 1},
        {"a piece outside the room already",
         {{0, 860, 540, 100}, {0, 900, 60, 60}},
         1,
         380.0f / 480},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardFraming::Room room = BoardFraming::RoomClearOf(portrait, c.hud, 0);
        EXPECT_NEAR(room.halfX, c.halfX, 1e-4f);
        EXPECT_NEAR(room.halfY, c.halfY, 1e-4f);
    }
    const BoardFraming::Room shrunk = BoardFraming::RoomClearOf(portrait, {}, 0.1f);
    EXPECT_NEAR(shrunk.halfX, 0.9f, 1e-6f);
}

}  // namespace tessera
