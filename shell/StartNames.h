// The names the start-up and advertising side is found by and reads: its scenes, the language
// names the backend gives, the stored switch, the house service's own units and the resources of
// the splash and the house adverts. Spelt once here; the scene content, the command line and the
// tests use the same constants.
#pragma once

namespace tessera::StartNames {

// ---- scenes ----
inline constexpr const char* kStartScene = "Start";
inline constexpr const char* kMenuScene = "Menu";

// ---- objects ----
inline constexpr const char* kStartObject = "StartScript";  // carries StartScript; never destroyed

// ---- language names, as Backend::SystemLanguage gives them ----
inline constexpr const char* kChineseTraditional = "ChineseTraditional";
inline constexpr const char* kChineseSimplified = "ChineseSimplified";
inline constexpr const char* kEnglish = "English";
// The suffix of the Chinese version of a picture with words ("Menu/pb_easy_zh").
inline constexpr const char* kChineseVariant = "_zh";

// ---- the stored switch: int, 1 turns the adverts off (absent reads as 0: on) ----
inline constexpr const char* kAdsOffKey = "AdsOff";

// ---- the house service's own units and keyword: the defaults of the configuration ----
inline constexpr const char* kHouseBannerUnit = "house/banner";
inline constexpr const char* kHouseInterstitialUnit = "house/interstitial";
inline constexpr const char* kHouseRewardedUnit = "house/rewarded";
inline constexpr const char* kHouseRewardedInterstitialUnit = "house/rewarded-interstitial";
inline constexpr const char* kHouseKeyword = "puzzle";
// The house interstitial's rhythm: seconds of play between two cards (HouseAdsOptions).
inline constexpr float kHouseInterstitialGapSeconds = 180;

// ---- resources ----
inline constexpr const char* kSplashBack = "Start/splash_back";
inline constexpr const char* kTitle = "Menu/title";
inline constexpr const char* kTitleZh = "Menu/title_zh";
// House adverts: "Ads/banner_" and "Ads/card_" followed by the creative's number from 0.
inline constexpr const char* kHouseBannerPrefix = "Ads/banner_";
inline constexpr const char* kHouseCardPrefix = "Ads/card_";
inline constexpr int kHouseCreatives = 4;

}  // namespace tessera::StartNames
