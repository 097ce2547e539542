#include "platform/Ads.h"

namespace tessera {

namespace {
const char* Name(AdKind k) {
    switch (k) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
    }
    return "?";
}
}  // namespace

void HeadlessAds::Load(AdKind kind, const std::string& unitId, const std::string&) {
    calls.push_back(std::string("Load ") + Name(kind) + " " + unitId);
    pending_.push_back({kind, AdEvent::Loaded});
}

void HeadlessAds::Show(AdKind kind) {
    calls.push_back(std::string("Show ") + Name(kind));
    pending_.push_back({kind, AdEvent::Opened});
    if (kind != AdKind::Banner) pending_.push_back({kind, AdEvent::Closed});
}

void HeadlessAds::Hide(AdKind kind) {
    calls.push_back(std::string("Hide ") + Name(kind));
}
void HeadlessAds::Destroy(AdKind kind) {
    calls.push_back(std::string("Destroy ") + Name(kind));
}

std::vector<AdNotice> HeadlessAds::TakeEvents() {
    auto out = std::move(pending_);
    pending_.clear();
    return out;
}

}  // namespace tessera
