// The executable's start-up options, run as a player runs them: the start scene reaches the
// menu, --lang chooses the artwork's language, --no-ads turns the adverts off.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

// Both streams: the log lines and the refusals are what these tests read.
ProcessResult Tessera(const std::string& args) {
    return RunTessera(args, " 2>&1");
}

bool Has(const ProcessResult& r, const char* text) {
    return r.out.find(text) != std::string::npos;
}

TEST(StartCommandTest, TheStartSceneOpensTheMenuAndTheOptionsReachTheStart) {
    // 100 frames of 1/60 s: past the 1.5 s of the start.
    const ProcessResult plain = Tessera("--headless --scene Start --frames 100 --log --no-ads");
    EXPECT_EQ(plain.code, 0) << plain.out;
    EXPECT_TRUE(Has(plain, "load scene Start")) << plain.out;
    EXPECT_TRUE(Has(plain, "load scene Menu")) << plain.out;
    EXPECT_TRUE(Has(plain, "Adverts are off")) << plain.out;

    const ProcessResult early = Tessera("--headless --scene Start --frames 80 --log --no-ads");
    EXPECT_FALSE(Has(early, "load scene Menu")) << early.out;

    const ProcessResult ads = Tessera("--headless --scene Start --frames 30 --log --lang zh");
    EXPECT_EQ(ads.code, 0) << ads.out;
    EXPECT_FALSE(Has(ads, "Adverts are off"));

    for (const char* bad : {"--lang", "--lang fr", "--lang ZH"}) {
        const ProcessResult r = Tessera(std::string("--headless --scene Start --frames 1 ") + bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_TRUE(Has(r, "--lang")) << r.out;
    }
    const ProcessResult help = Tessera("--help");
    EXPECT_TRUE(Has(help, "--lang en|zh") && Has(help, "--no-ads")) << help.out;
}

}  // namespace
}  // namespace tessera
