#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/store/SqliteStore.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tessera-store-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = (dir / "sub" / "store.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, ValuesSurviveAReopenAndAbsentOrMistypedKeysReadZero) {
    {
        auto s = SqliteStore::Open(path);
        ASSERT_TRUE(s);
        s->SetInt("RecordCount0_5", 3);
        s->SetFloat("RecordTime0_5", 61.5f);
        s->SetInt("it's \"quoted\"; DROP TABLE kv;--", 9);
        s->SetInt("RecordCount0_5", 4);
    }
    auto s = SqliteStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("RecordCount0_5"), 4);
    EXPECT_FLOAT_EQ(s->GetFloat("RecordTime0_5"), 61.5f);
    EXPECT_EQ(s->GetInt("it's \"quoted\"; DROP TABLE kv;--"), 9);
    EXPECT_EQ(s->GetInt("Absent"), 0);
    EXPECT_FALSE(s->HasKey("Absent"));
    EXPECT_EQ(s->GetInt("RecordTime0_5"), 0) << "a float key read as int";
}

TEST_F(StoreTest, ACrashBetweenWritesLosesNothingWrittenBeforeIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = SqliteStore::Open(path);
        if (!s) _exit(3);
        s->SetInt("First", 1);
        s->SetFloat("Second", 2.5f);
        raise(SIGKILL);  // no destructor, no close: as a crash or a killed app
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = SqliteStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("First"), 1);
    EXPECT_FLOAT_EQ(s->GetFloat("Second"), 2.5f);
}

TEST_F(StoreTest, ACorruptFileIsMovedAsideAndAFreshStoreIsUsed) {
    fs::create_directories(fs::path(path).parent_path());
    {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, but someone's data all the same";
    }
    LogCapture log;
    auto s = SqliteStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("SelStyle"), 0);
    s->SetInt("SelStyle", 2);
    EXPECT_EQ(s->GetInt("SelStyle"), 2);
    ASSERT_TRUE(fs::exists(path + ".corrupt-1"));
    std::ifstream kept(path + ".corrupt-1");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "this is not a database, but someone's data all the same");
    EXPECT_TRUE(log.Contains("moved it to"));
}

}  // namespace
}  // namespace tessera
