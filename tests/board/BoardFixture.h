// A play scene with its board, headless, with the shared fields reset: the smallest scene the
// board needs. Level texts can be given directly through the level file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/BoardNames.h"
#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "play/PlayScript.h"
#include "scenes/MainGameScene.h"

namespace tessera {

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCube::DefMaxX = MakeCube::DefMaxY = MakeCube::DefMaxZ = 0;
        MakeCube::RepTime = MakeCube::BusyTime = 0;
        MakeCube::enPairAmounmt = 0;
        MakeCube::FinalFlag = MakeCube::RunPathFlag = false;
        MakeCube::SeledCount = 0;
        MakeCube::FileTabDef0.clear();
        MakeCube::CardDefAmount = MakeCube::CardAmount = 0;
        MakeCube::LevelFilePath = LevelFile();
        MenuScript::SelDiff = MenuScript::SelChallengeMode = MenuScript::SelStyle = 0;
        MenuScript::SelLevel = 0;
        PlayScript::PlaySoundIdx = 0;
        PlayScript::HintCount = PlayScript::ReshuffleCount = 3;
        Engine::RegisterScene("BoardTest", [this](Engine& e) { board = &BuildBoardObjects(e); });
        ASSERT_TRUE(driver.Load("BoardTest"));
        driver.Step(1);  // the board's scene start
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(LevelFile(), ec);
        MakeCube::LevelFilePath = "mjdef.txt";
    }
    static std::string LevelFile() {
        return (std::filesystem::temp_directory_path() /
                ("tessera-level-" + std::to_string(getpid()) + ".txt"))
            .string();
    }
    // Starts the level given as text through the level file, as "StartFile" does.
    void StartText(const std::string& layout) {
        std::ofstream(LevelFile()) << layout;
        engine().SendMessage(BoardNames::kBoard, "StartFile", 0);
    }
    Engine& engine() { return driver.engine(); }

    HeadlessDriver driver{7};
    MakeCube* board = nullptr;
};

// A 9 × 9 layer closed by "/": the given rows padded with "." to 9 cells, then empty rows.
inline std::string Layer(std::initializer_list<const char*> rows) {
    std::string out;
    auto it = rows.begin();
    for (int n = 0; n < 9; ++n) {
        std::string row = it != rows.end() ? *it++ : "";
        row.resize(9, '.');
        out += row + (n < 8 ? "-" : "/");
    }
    return out;
}

}  // namespace tessera
