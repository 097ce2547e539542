/*
 * Builds the advert configuration in layers: the house defaults come first, then each valid line
 * of an optional text file overwrites one field. Refused files and lines become messages in the
 * result instead of errors thrown, so the caller gets usable settings either way. The default path
 * is worked out separately and may be empty, which the reader takes as no file.
 */
#include "shell/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/StartNames.h"

namespace tessera {

namespace {

// A configuration file is a few lines; anything larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr size_t kDeviceIdLength = 32;

constexpr const char* kBannerUnitKey = "banner_unit";
constexpr const char* kInterstitialUnitKey = "interstitial_unit";
constexpr const char* kRewardedUnitKey = "rewarded_unit";
constexpr const char* kRewardedInterstitialUnitKey = "rewarded_interstitial_unit";
constexpr const char* kKeywordKey = "keyword";
constexpr const char* kTestDeviceKey = "test_device";

// Returns a copy, so the result outlives the viewed text; input of nothing but whitespace gives an
// empty string. The casts matter because isspace is undefined for negative char values. A carriage
// return left by Windows line ends is stripped too.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

bool IsDeviceId(const std::string& v) {
    return v.size() == kDeviceIdLength &&
           std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

AdSettings HouseAdSettings() {
    AdSettings s;
    s.bannerUnit = StartNames::kHouseBannerUnit;
    s.interstitialUnit = StartNames::kHouseInterstitialUnit;
    s.rewardedUnit = StartNames::kHouseRewardedUnit;
    s.rewardedInterstitialUnit = StartNames::kHouseRewardedInterstitialUnit;
    s.keyword = StartNames::kHouseKeyword;
    return s;
}

AdSettingsRead ReadAdSettings(const std::string& path) {
    AdSettingsRead out;
    // Filled in before any check, so every early return below hands back complete settings.
    out.settings = HouseAdSettings();
    if (path.empty()) return out;
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report failure here instead of throwing.
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return out;
    auto problem = [&](const std::string& what) {
        out.problems.push_back("advert settings " + path + ": " + what);
    };
    if (!fs::is_regular_file(st)) {
        problem("not a regular file; the house units are used");
        return out;
    }
    // The size is read before ec is tested, so a failed query is caught as well. A file of exactly
    // 65536 bytes still passes.
    if (fs::file_size(path, ec) > kMaxFileBytes || ec) {
        problem("larger than a settings file can be; the house units are used");
        return out;
    }
    std::ifstream in(path);
    if (!in) {
        problem("cannot be read; the house units are used");
        return out;
    }
    out.fileRead = true;
    std::string line;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a value
        // also cuts it: "keyword = a#b" yields "a".
        const std::string text = Trim(std::string_view(line).substr(0, line.find('#')));
        if (text.empty()) continue;
        const size_t eq = text.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        // Must precede the split: npos + 1 wraps to 0 and would make the whole line the value.
        if (eq == std::string::npos) {
            problem(where + "not \"key = value\"; skipped");
            continue;
        }
        const std::string key = Trim(std::string_view(text).substr(0, eq));
        // Only the first '=' splits, so "keyword = a=b" gives the value "a=b".
        const std::string value = Trim(std::string_view(text).substr(eq + 1));
        if (value.empty()) {
            problem(where + key + " has no value; skipped");
            continue;
        }
        // A repeated key overwrites the earlier value, while test devices accumulate, duplicates
        // included.
        AdSettings& s = out.settings;
        if (key == kBannerUnitKey) {
            s.bannerUnit = value;
        } else if (key == kInterstitialUnitKey) {
            s.interstitialUnit = value;
        } else if (key == kRewardedUnitKey) {
            s.rewardedUnit = value;
        } else if (key == kRewardedInterstitialUnitKey) {
            s.rewardedInterstitialUnit = value;
        } else if (key == kKeywordKey) {
            s.keyword = value;
        } else if (key == kTestDeviceKey) {
            if (IsDeviceId(value))
                s.testDevices.push_back(value);
            else
                problem(where + "a test device is 32 hexadecimal characters, not \"" + value +
                        "\"; skipped");
        } else {
            problem(where + "unknown key \"" + key + "\"; skipped");
        }
    }
    return out;
}

// A variable set to an empty string counts as unset. The choice looks only at the variables, not
// at whether the file exists.
std::string DefaultAdSettingsPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tessera/ads.conf";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/tessera/ads.conf";
    return {};
}

}  // namespace tessera
