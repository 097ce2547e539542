// Any bytes as a level file, the whole way a file level start takes them: read with its bound,
// reduced to the layout text (or refused for a NUL byte), decoded and, through "StartFile",
// built into a board on the headless engine with stand-in art. The board must never hold cubes
// a refused file would give, and must hold one cube for every tile of an accepted one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "board/BoardNames.h"
#include "board/LayoutDecoder.h"
#include "board/LevelFile.h"
#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "play/PlayScript.h"
#include "scenes/MainGameScene.h"
#include "tests/board/FakeAssets.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tessera;
using fuzz::Require;

namespace {

constexpr const char* kScene = "FuzzBoard";

const std::string& FilePath() {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("tessera-fuzz-level-" + std::to_string(getpid()) + ".txt"))
                                        .string();
    return path;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A fresh board scene for every input, so that one input's level never leaks into the next.
HeadlessDriver& Board() {
    static HeadlessDriver* driver = [] {
        RegisterFakeBoardAssets();
        Engine::RegisterScene(kScene, [](Engine& e) { BuildBoardObjects(e); });
        return new HeadlessDriver(7);
    }();
    return *driver;
}

void ResetShared() {
    MakeCube::DefMaxX = MakeCube::DefMaxY = MakeCube::DefMaxZ = 0;
    MakeCube::RepTime = MakeCube::BusyTime = 0;
    MakeCube::enPairAmounmt = 0;
    MakeCube::FinalFlag = MakeCube::RunPathFlag = false;
    MakeCube::SeledCount = 0;
    MakeCube::FileTabDef0.clear();
    MakeCube::CardDefAmount = MakeCube::CardAmount = 0;
    MenuScript::SelDiff = MenuScript::SelChallengeMode = MenuScript::SelStyle = 0;
    PlayScript::HintCount = PlayScript::ReshuffleCount = 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = FilePath();
    Require(WriteFile(path, bytes), "the input can be written to a file");

    std::string why;
    const auto contents = LevelFile::Read(path, why);
    if (size > LevelFile::kMaxBytes) {
        Require(!contents && !why.empty(), "a file past the bound is refused with a reason");
        return 0;
    }
    Require(contents && *contents == bytes, "a file within the bound is read whole");

    const auto text = LevelFile::LayoutText(*contents, why);
    const bool hasNul = bytes.find('\0') != std::string_view::npos;
    Require(text.has_value() != hasNul && (text || !why.empty()),
            "a file with a NUL byte is refused with a reason, and only such a file");
    Require(!text || (text->size() <= size && text->find_first_of("\r\n") == std::string::npos),
            "the layout text is the file's lines joined");
    const DecodedLayout d = LayoutDecoder::Decode(text.value_or(""));
    const bool accepted = text && LayoutDecoder::Reject(d).empty();

    HeadlessDriver& driver = Board();
    ResetShared();
    MakeCube::LevelFilePath = path;
    Require(driver.Load(kScene), "the board scene loads");
    driver.Step(1);    // the board's scene start
    LogCapture quiet;  // the board's lines, kept off the terminal
    driver.engine().SendMessage(BoardNames::kBoard, "StartFile", 0);
    driver.Step(3);  // the first shuffle, the pair check and the placing of the cubes
    Require(MakeCube::CardDefAmount == (accepted ? d.tiles : 0) &&
                MakeCube::CardAmount == MakeCube::CardDefAmount,
            "the board counts the tiles of an accepted layout and none of a refused one");
    auto* board = driver.engine().Find(BoardNames::kBoard)->GetComponent<MakeCube>();
    int cubes = 0;
    for (const auto& cube : board->childCubeObj)
        if (cube.Get()) ++cubes;
    Require(cubes == MakeCube::CardDefAmount, "the board holds one cube for every tile");
    return 0;
}
