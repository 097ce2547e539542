// The autoplay bot on the real play scene, headless: it clears levels by taps and drags alone,
// never taps a point whose pick ray meets another cube first, falls back on the aids, and the
// command keeps records as a player's wins keep them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/LayoutDecoder.h"
#include "bots/Autoplay.h"
#include "bots/AutoplaySight.h"
#include "levels/LevelSets.h"
#include "menus/StoreKeys.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/store/SqliteStore.h"
#include "tests/app/TesseraProcess.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

// ---------------------------------------------------------------------------------------------
// The sample: of each set its first and last level, the largest (most tiles) and the deepest
// (most cubes with no free face at the start).
// ---------------------------------------------------------------------------------------------

struct SampleLevel {
    int set;  // 0 easy, 1 hard, 2 challenge, as PlayFixture::Open takes it
    int index;
    std::string what;
};

void PrintTo(const SampleLevel& s, std::ostream* os) {
    *os << s.what;
}

// Cubes whose six neighbouring cells all hold a tile: no face of theirs can be seen at first.
int Enclosed(const DecodedLayout& d) {
    auto tile = [&](int c, int l, int r) {
        return LayoutDecoder::IsTileCode(static_cast<char>(d.At(c, l, r)));
    };
    int n = 0;
    for (int c = 0; c < DecodedLayout::kSize; ++c)
        for (int l = 0; l < DecodedLayout::kSize; ++l)
            for (int r = 0; r < DecodedLayout::kSize; ++r)
                if (tile(c, l, r) && tile(c - 1, l, r) && tile(c + 1, l, r) && tile(c, l - 1, r) &&
                    tile(c, l + 1, r) && tile(c, l, r - 1) && tile(c, l, r + 1))
                    ++n;
    return n;
}

std::vector<SampleLevel> Sample() {
    std::vector<SampleLevel> out;
    for (int set = 0; set < 3; ++set) {
        const LevelTable& table = kLevelSets[static_cast<size_t>(set)]->table;
        int largest = 0, deepest = 0, mostTiles = -1, mostEnclosed = -1;
        for (size_t i = 0; i < table.size(); ++i) {
            const DecodedLayout d = LayoutDecoder::Decode(table[i]);
            if (d.tiles > mostTiles) mostTiles = d.tiles, largest = static_cast<int>(i);
            if (int e = Enclosed(d); e > mostEnclosed)
                mostEnclosed = e, deepest = static_cast<int>(i);
        }
        const int last = static_cast<int>(table.size()) - 1;
        for (auto [index, what] : {std::pair{0, "first"}, std::pair{last, "last"},
                                   std::pair{largest, "largest"}, std::pair{deepest, "deepest"}}) {
            const bool known = std::any_of(out.begin(), out.end(), [&](const SampleLevel& s) {
                return s.set == set && s.index == index;
            });
            if (!known)
                out.push_back({set, index,
                               std::string(kLevelSets[static_cast<size_t>(set)]->name) + "_" +
                                   std::to_string(index) + "_" + what});
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The bot on the fixture's scene, with every press the game takes in play and what its pick
// ray meets first, seen as the frame's update begins (the camera stands still then).
// ---------------------------------------------------------------------------------------------

struct Press {
    Vec2 point;
    std::string firstHit;  // empty when the ray meets nothing
};

class AutoplayFixture : public PlayFixture {
protected:
    AutoplayResult PlayWithBot(AutoplaySettings settings = {}) {
        engine().phaseHook = [this](FramePhase phase) {
            const InputState& in = engine().input;
            if (phase != FramePhase::Update || !play->StartRunFlag || !in.GetMouseButtonDown(0))
                return;
            Camera* cam = play->_camPlayer.Get();
            const auto hit = Physics::Raycast(
                engine(), cam->ScreenPointToRay(in.mousePosition, engine().ScreenSize()),
                play->_fDistance);
            presses.push_back({in.mousePosition, hit ? hit->object->name : std::string()});
        };
        bot = std::make_unique<AutoPlayer>(
            engine(), [this](AutoPlayer::InputFrame f) { driver.backend().Queue(std::move(f)); },
            settings);
        while (!bot->Finished()) {
            bot->BeforeFrame();
            driver.Step(1);
        }
        engine().phaseHook = nullptr;
        return bot->Result();
    }

    // Every tap the bot meant for a cube met that cube first; every other press in play (the
    // start of a drag, a button) met nothing.
    void ExpectEveryPressMetWhatItWasMeantFor() {
        size_t at = 0;
        for (const AutoplayTap& tap : bot->Taps()) {
            while (at < presses.size() && !(presses[at].point == tap.point)) {
                EXPECT_EQ(presses[at].firstHit, "") << "a press not meant for a cube picked one";
                ++at;
            }
            ASSERT_LT(at, presses.size()) << "the game never took the tap meant for " << tap.cube;
            EXPECT_EQ(presses[at].firstHit, tap.cube) << "frame " << tap.frame;
            ++at;
        }
    }

    std::unique_ptr<AutoPlayer> bot;
    std::vector<Press> presses;
};

class AutoplaySampleTest : public AutoplayFixture,
                           public ::testing::WithParamInterface<SampleLevel> {};

TEST_P(AutoplaySampleTest, ClearsTheLevelTappingOnlyCubesThatItsRayMeetsFirst) {
    Open(GetParam().set, GetParam().index);
    const AutoplayResult r = PlayWithBot();
    EXPECT_TRUE(r.cleared) << r.why << ": " << r.cubesLeft << " cubes left, " << r.knownPairs
                           << " known pairs";
    EXPECT_EQ(MakeCube::CardAmount, 0);
    EXPECT_GT(r.taps, 0);
    ExpectEveryPressMetWhatItWasMeantFor();
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplaySampleTest, ::testing::ValuesIn(Sample()),
                         [](const auto& level) { return level.param.what; });

// ---------------------------------------------------------------------------------------------
// What the bot's eyes offer.
// ---------------------------------------------------------------------------------------------

using AutoplayTest = AutoplayFixture;

TEST_F(AutoplayTest, OffersNoPointWhosePickRayMeetsAnotherCubeFirst) {
    Open(1, 0);
    StartPlay();
    BoardSight sight(engine());
    ASSERT_TRUE(driver.StepUntil([&] { return sight.CubesAtRest(); }, 600));
    ASSERT_TRUE(sight.Look());
    Camera* cam = play->_camPlayer.Get();
    const Vec2 screen = engine().ScreenSize();
    auto firstHit = [&](Vec2 p) -> std::string {
        const auto hit =
            Physics::Raycast(engine(), cam->ScreenPointToRay(p, screen), play->_fDistance);
        return hit ? hit->object->name : "";
    };
    int hiddenCentres = 0, offered = 0, hiddenCentreButOffered = 0;
    for (int i = 0; i < sight.CubeCount(); ++i) {
        GameObject* cube = engine().Find(sight.Name(i));
        ASSERT_TRUE(cube);
        // The cube's centre projects onto the cube; does its ray meet another cube first?
        const Vec3 c = cam->WorldToScreenPoint(cube->Position(), screen);
        const bool centreHidden = firstHit({c.x, c.y}) != cube->name;
        hiddenCentres += centreHidden ? 1 : 0;
        const auto p = sight.TapPoint(i);
        if (!sight.Visible(i)) {
            EXPECT_FALSE(p) << cube->name;
        }
        if (!p) continue;
        ++offered;
        hiddenCentreButOffered += centreHidden ? 1 : 0;
        EXPECT_EQ(firstHit(*p), cube->name);
        EXPECT_FALSE(sight.CoveredByHud(*p));
    }
    // The board shows both cases: cubes hidden behind others, and cubes seen past a corner.
    EXPECT_GT(hiddenCentres, 0);
    EXPECT_GT(offered, 0);
    EXPECT_GT(hiddenCentreButOffered, 0);
    // A hidden cube shows the bot nothing of its picture.
    for (int i = 0; i < sight.CubeCount(); ++i) {
        if (!sight.Visible(i)) {
            EXPECT_EQ(sight.Face(i), -1);
        }
    }
}

TEST_F(AutoplayTest, WithoutTurningTheBoardItFallsBackOnTheHintAndTheReshuffle) {
    Open(1, 0);
    const int hintsAtStart = PlayScript::HintCount, reshufflesAtStart = PlayScript::ReshuffleCount;
    AutoplaySettings still;
    still.turnBoard = false;
    const AutoplayResult r = PlayWithBot(still);
    EXPECT_EQ(r.drags, 0);
    EXPECT_GE(r.hints, 1);
    EXPECT_GE(r.reshuffles, 1);
    // Only what the game took is counted.
    EXPECT_EQ(PlayScript::HintCount, hintsAtStart - r.hints);
    EXPECT_EQ(PlayScript::ReshuffleCount, reshufflesAtStart - r.reshuffles);
    if (!r.cleared) {
        // What it reports as left is what the board has left.
        EXPECT_EQ(r.cubesLeft, MakeCube::CardAmount);
        EXPECT_EQ(r.hintsLeft, PlayScript::HintCount);
        EXPECT_EQ(r.reshufflesLeft, PlayScript::ReshuffleCount);
        EXPECT_EQ(r.visiblePairs, 0);
        EXPECT_FALSE(r.why.empty());
    }
    ExpectEveryPressMetWhatItWasMeantFor();
}

// ---------------------------------------------------------------------------------------------
// The command: its lines, its exit codes and the store.
// ---------------------------------------------------------------------------------------------

class AutoplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tessera-autoplay-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = (dir / "store.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<SqliteStore> OpenStore() {
        StoreOpenResult r = SqliteStore::Open(store);
        EXPECT_TRUE(r.store) << r.message;
        return std::move(r.store);
    }

    std::filesystem::path dir;
    std::string store;
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

bool IsNumber(const std::string& w) {
    return !w.empty() && w.find_first_not_of("0123456789.") == std::string::npos;
}

// `line` is the given words with a number wherever the pattern says "#".
bool Matches(const std::string& line, const std::vector<std::string>& pattern) {
    const std::vector<std::string> words = Words(line);
    if (words.size() != pattern.size()) return false;
    for (size_t i = 0; i < words.size(); ++i)
        if (pattern[i] == "#" ? !IsNumber(words[i]) : words[i] != pattern[i]) return false;
    return true;
}

// The seconds of the first cleared level in `out`; -1 when there is none.
float ClearedSeconds(const std::string& out) {
    for (const std::string& line : Lines(out)) {
        const std::vector<std::string> w = Words(line);
        if (w.size() >= 16 && w[3] == "cleared" && w[14] == "seconds") return std::stof(w[15]);
    }
    return -1;
}

TEST_F(AutoplayCommandTest, PrintsOneLineALevelAndTheTotalsAfterARange) {
    const ProcessResult one = RunTessera("autoplay easy 0");
    EXPECT_EQ(one.code, 0);
    const std::vector<std::string> oneLines = Lines(one.out);
    ASSERT_EQ(oneLines.size(), 1u) << one.out;
    EXPECT_TRUE(
        Matches(oneLines[0], {"autoplay", "easy", "0", "cleared", "frames", "#", "taps", "#",
                              "drags", "#", "hints", "#", "reshuffles", "#", "seconds", "#"}))
        << one.out;

    const ProcessResult range = RunTessera("autoplay challenge 0 1");
    EXPECT_EQ(range.code, 0);
    const std::vector<std::string> lines = Lines(range.out);
    ASSERT_EQ(lines.size(), 4u) << range.out;
    EXPECT_EQ(lines[1].rfind("autoplay challenge 1 cleared ", 0), 0u) << range.out;
    EXPECT_TRUE(Matches(lines[3], {"autoplay", "total", "levels", "2", "cleared", "2", "stuck", "0",
                                   "frames", "#", "wall_s", "#"}))
        << range.out;

    for (const char* bad : {"autoplay", "autoplay easy", "autoplay easy 150", "autoplay easy 3 1",
                            "autoplay medium 0", "autoplay easy x"})
        EXPECT_EQ(RunTessera(bad).code, 2) << bad;
}

TEST_F(AutoplayCommandTest, WithoutAStoreNothingIsWrittenAnywhere) {
    const std::string home = (dir / "home").string();
    std::filesystem::create_directories(home);
    // Any challenge level can be played then, as by a player who has won them all.
    const ProcessResult r = RunTessera("autoplay challenge 3", " 2>/dev/null",
                                       "HOME=" + home + " XDG_DATA_HOME=" + home + "/data");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(home));
}

TEST_F(AutoplayCommandTest, ALockedChallengeLevelIsRefusedAndTheStoreKeepsWhatItHad) {
    {
        auto s = OpenStore();
        s->SetInt(StoreKeys::RecordRunMaxC(), 2);  // levels 0 to 2 are open
        s->SetInt(StoreKeys::kRunAllCount, 7);
    }
    const ProcessResult locked = RunTessera("autoplay challenge 5 --store " + store);
    EXPECT_EQ(locked.code, 2);
    EXPECT_EQ(locked.out, "");
    {
        auto s = OpenStore();
        EXPECT_EQ(s->GetInt(StoreKeys::RecordRunMaxC()), 2);
        EXPECT_EQ(s->GetInt(StoreKeys::kRunAllCount), 7);
        EXPECT_FALSE(s->HasKey(StoreKeys::RecordCountC(5)));
        EXPECT_FALSE(s->HasKey(StoreKeys::RecordTimeC(5)));
    }
    // The last open level is played, and its win opens the next.
    const ProcessResult open = RunTessera("autoplay challenge 2 --store " + store);
    EXPECT_EQ(open.code, 0) << open.out;
    auto s = OpenStore();
    EXPECT_EQ(s->GetInt(StoreKeys::RecordCountC(2)), 1);
    EXPECT_EQ(s->GetInt(StoreKeys::RecordRunMaxC()), 3);
}

TEST_F(AutoplayCommandTest, TwoWinsOfALevelCountTwoAndKeepTheLowerTime) {
    // Both orders: the faster win first, and the faster win second, which a store keeping its
    // first time would get wrong.
    for (const auto& seeds : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE("seeds " + std::to_string(seeds.first) + ", " + std::to_string(seeds.second));
        std::filesystem::remove(store);
        const ProcessResult first = RunTessera("autoplay easy 1 --seed " +
                                               std::to_string(seeds.first) + " --store " + store);
        const ProcessResult second = RunTessera("autoplay easy 1 --seed " +
                                                std::to_string(seeds.second) + " --store " + store);
        ASSERT_EQ(first.code, 0) << first.out;
        ASSERT_EQ(second.code, 0) << second.out;
        const float a = ClearedSeconds(first.out), b = ClearedSeconds(second.out);
        ASSERT_GE(std::min(a, b), 5) << "a win under 5 s is not recorded at all";
        ASSERT_GT(std::fabs(a - b), 0.05f) << "the two seeds must give two different times";
        auto s = OpenStore();
        EXPECT_EQ(s->GetInt(StoreKeys::RecordCount(0, 1)), 2);
        EXPECT_NEAR(s->GetFloat(StoreKeys::RecordTime(0, 1)), std::min(a, b), 0.006);
        EXPECT_EQ(s->GetInt(StoreKeys::kRunAllCount), 2);
    }
}

// One stuck level makes the run fail, wherever it falls among cleared ones: the exit code is
// what a gate over every level goes by. A level not cleared within --frames counts as stuck.
TEST_F(AutoplayCommandTest, ARunWithAStuckLevelExitsOneWhateverComesAfterIt) {
    // Two neighbours of which the first takes the bot longer: a limit between their lengths
    // leaves the first stuck and clears the second.
    const ProcessResult whole = RunTessera("autoplay easy 0 5");
    ASSERT_EQ(whole.code, 0) << whole.out;
    std::vector<long> frames;
    for (const std::string& line : Lines(whole.out)) {
        const std::vector<std::string> w = Words(line);
        if (w.size() > 5 && w[1] == "easy" && w[3] == "cleared") frames.push_back(std::stol(w[5]));
    }
    ASSERT_EQ(frames.size(), 6u) << whole.out;
    size_t k = 0;
    while (k + 1 < frames.size() && frames[k] <= frames[k + 1] + 2) ++k;
    ASSERT_LT(k + 1, frames.size()) << "no level takes longer than the next one:\n" << whole.out;
    const std::string limit = " --frames " + std::to_string((frames[k] + frames[k + 1]) / 2);
    const std::string pair = std::to_string(k) + " " + std::to_string(k + 1);
    const struct {
        std::string args;
        int code;
        const char* total;  // the totals line's counts
    } cases[] = {
        {"autoplay easy " + pair + limit, 1, "levels 2 cleared 1 stuck 1"},
        {"autoplay easy " + std::to_string(k + 1) + limit, 0, nullptr},
        {"autoplay all --frames 3", 1, "levels 590 cleared 0 stuck 590"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult r = RunTessera(c.args);
        EXPECT_EQ(r.code, c.code) << r.out;
        if (c.total) {
            EXPECT_NE(r.out.find(c.total), std::string::npos) << r.out;
        }
    }
}

}  // namespace
}  // namespace tessera
