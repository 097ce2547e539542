// The advertising SDK as the shell uses it: banner, interstitial and rewarded adverts.
// Events may arrive on another thread in a real SDK; implementations queue them and the shell
// drains the queue on the main thread with TakeEvents().
#pragma once

#include <string>
#include <vector>

namespace tessera {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdEvent { Loaded, FailedToLoad, Opened, Closed, Rewarded };

struct AdNotice {
    AdKind kind;
    AdEvent event;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void Initialize(const std::vector<std::string>& testDevices) = 0;
    virtual void Load(AdKind kind, const std::string& unitId, const std::string& keyword) = 0;
    virtual void Show(AdKind kind) = 0;
    virtual void Hide(AdKind kind) = 0;
    virtual void Destroy(AdKind kind) = 0;
    virtual std::vector<AdNotice> TakeEvents() = 0;
};

// No network: every load succeeds at once and every show closes at once; calls are recorded.
class HeadlessAds : public AdsSdk {
public:
    void Initialize(const std::vector<std::string>&) override { calls.push_back("Initialize"); }
    void Load(AdKind kind, const std::string& unitId, const std::string&) override;
    void Show(AdKind kind) override;
    void Hide(AdKind kind) override;
    void Destroy(AdKind kind) override;
    std::vector<AdNotice> TakeEvents() override;
    std::vector<std::string> calls;

private:
    std::vector<AdNotice> pending_;
};

}  // namespace tessera
