// The advertising configuration: the unit identifiers, the keyword every request carries and the
// test devices. The start controller reads it once, when it is made, from an optional file of
// "key = value" lines ('#' starts a comment); without the file the house service's own units
// apply. No identifier of any real network is built in.
//
// Keys: banner_unit, interstitial_unit, rewarded_unit, rewarded_interstitial_unit, keyword,
// test_device (once per device: 32 hexadecimal characters).
#pragma once

#include <string>
#include <vector>

namespace tessera {

struct AdSettings {
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string rewardedInterstitialUnit;
    std::string keyword;
    std::vector<std::string> testDevices;  // besides the simulator marker, which is always on
};

struct AdSettingsRead {
    AdSettings settings;
    bool fileRead = false;              // the file existed and was read
    std::vector<std::string> problems;  // one line for each line refused, the file's name in it
};

// The house service's units and keyword, no test devices.
AdSettings HouseAdSettings();

// The settings of `path`, each key the file does not set left at its house default. A missing
// file (or an empty path) is no problem; an unreadable or oversized one, an unknown key or a bad
// value is said in `problems` and the line is skipped.
AdSettingsRead ReadAdSettings(const std::string& path);

// Where the file is looked for: $XDG_CONFIG_HOME/tessera/ads.conf, else
// $HOME/.config/tessera/ads.conf; empty when neither variable is set.
std::string DefaultAdSettingsPath();

}  // namespace tessera
