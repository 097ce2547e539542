/*
 * Keeps one process-wide map from path to factory and cached result. Load runs a factory the first
 * time its entry is needed, and later loads share that one object. The variant suffix is read at
 * each Load, so a change affects later loads but not resources already handed out.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <map>

namespace tessera {

const char* ToString(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Model:
            return "model";
        case ResourceKind::Material:
            return "material";
        case ResourceKind::Sprite:
            return "sprite";
        case ResourceKind::Effect:
            return "effect";
        case ResourceKind::Curve:
            return "curve";
        case ResourceKind::Sound:
            return "sound";
        case ResourceKind::Prefab:
            return "prefab";
    }
    return "?";
}

namespace {
struct Entry {
    Resources::Factory factory;
    std::shared_ptr<Resource> cached;
};
// Built on the first call, so registration during another file's static initialisation still finds
// a live map.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}
std::string& AssetDir() {
    static std::string dir = "assets";
    return dir;
}
std::string& Variant() {
    static std::string suffix;
    return suffix;
}
}  // namespace

void Resources::Register(const std::string& path, Factory factory) {
    Registry()[path] = Entry{std::move(factory), nullptr};
}

std::shared_ptr<Resource> Resources::Load(const std::string& path) {
    auto it = Registry().end();
    // With suffix "_de", "logo" tries "logo_de" first, then "logo"; each entry has its own cache.
    if (!Variant().empty()) it = Registry().find(path + Variant());
    if (it == Registry().end()) it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    Entry& e = it->second;
    // A factory that returns null leaves nothing cached, so the next load runs it again.
    if (!e.cached && e.factory) {
        e.cached = e.factory();
        if (e.cached) e.cached->path = it->first;
    }
    return e.cached;
}

bool Resources::Exists(const std::string& path) {
    return Registry().count(path) != 0;
}

std::vector<std::string> Resources::Paths() {
    std::vector<std::string> out;
    out.reserve(Registry().size());
    for (const auto& [p, e] : Registry()) out.push_back(p);
    return out;
}

// Drops factories and cache together; resources that callers still hold live on through their
// shared pointers.
void Resources::Clear() {
    Registry().clear();
}

void Resources::SetVariant(std::string suffix) {
    Variant() = std::move(suffix);
}
const std::string& Resources::VariantSuffix() {
    return Variant();
}

void Resources::SetAssetDirectory(std::string dir) {
    AssetDir() = std::move(dir);
}
const std::string& Resources::AssetDirectory() {
    return AssetDir();
}

}  // namespace tessera
