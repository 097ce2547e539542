// RegisterAssets: the code-made assets, then every file the asset generator wrote.
//
// Files are found by scanning the asset directory once; nothing is decoded here. A face picture
// Faces/<Style>/<name>.png becomes three materials, one per look, that share its texture; every
// other picture becomes a sprite whose size is read from the PNG header; Sounds/*.wav become
// sound clips. Resource paths are file paths without the extension.
#include "assets/Assets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "assets/AssetManifest.h"
#include "assets/Assets_local.h"
#include "assets/CubeModels.h"
#include "assets/MaterialLooks.h"
#include "board/BoardNames.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {

namespace fs = std::filesystem;

// The generator writes a style's faces into "Faces/" + the style's material folder.
constexpr const char* kFacePictureFolder = "Faces/";

struct LookColours {
    CubeLook cubeLook;
    looks::Look look;
};
constexpr std::array<LookColours, 3> kLookColours{{{CubeLook::Normal, looks::kNormal},
                                                   {CubeLook::Selected, looks::kSelected},
                                                   {CubeLook::Hinted, looks::kHinted}}};

void RegisterFaceMaterials(int style, const std::string& name, const std::string& file) {
    for (const LookColours& lc : kLookColours) {
        looks::Look look = lc.look;
        Resources::Register(BoardNames::FaceMaterialPath(lc.cubeLook, style, name), [file, look] {
            auto m = std::make_shared<MaterialResource>();
            m->texture = file;
            m->tint = {look.multiplyR, look.multiplyG, look.multiplyB, 1};
            m->emission = {look.emissionR, look.emissionG, look.emissionB, look.emissionStrength};
            return m;
        });
    }
}

// Width and height from the IHDR chunk, which a valid PNG always has first.
bool ReadPngSize(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
    auto be32 = [&](size_t at) {
        return static_cast<int>((std::uint32_t{head[at]} << 24) |
                                (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// Sprites that the game places in the world straight from their resource, at a size of their
// own; every other sprite is sized by the scene that shows it. "Well Done!" drops in front of
// the board and spans about its width (6 units).
float PixelsPerUnit(const std::string& path) {
    return path == "Text/text_gameover" ? 170.0f : 100.0f;
}

void RegisterSprite(const std::string& path, const std::string& file, int width, int height) {
    const float ppu = PixelsPerUnit(path);
    Resources::Register(path, [file, width, height, ppu] {
        auto s = std::make_shared<SpriteResource>();
        s->texture = file;
        s->pixelsPerUnit = ppu;
        s->sizePixels = {static_cast<float>(width), static_cast<float>(height)};
        return s;
    });
}

// The folder against the generator's list of what it wrote: every file there, of the size
// written. Only the sizes are compared: a file cut short or emptied is what a failed copy or a
// full disk leaves, and reading every picture whole would double the start-up's file reads.
std::vector<std::string> CheckAgainstManifest(const std::string& assetDir) {
    std::vector<std::string> problems;
    std::ifstream list(fs::path(assetDir) / assetmanifest::kFileName);
    if (!list) {
        problems.push_back(std::string(assetmanifest::kFileName) +
                           ", the list of the game's files, is missing");
        return problems;
    }
    std::error_code ec;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::uintmax_t size = 0;
        std::string file;
        if (!(fields >> size) || !std::getline(fields >> std::ws, file) || file.empty()) {
            problems.push_back(std::string(assetmanifest::kFileName) + " is damaged");
            break;
        }
        const std::uintmax_t found = fs::file_size(fs::path(assetDir) / file, ec);
        if (ec)
            problems.push_back(file + " is missing");
        else if (found != size)
            problems.push_back(file + " is damaged (" + std::to_string(found) + " bytes, " +
                               std::to_string(size) + " written)");
    }
    return problems;
}

std::vector<std::string> RegisterFiles(const std::string& assetDir) {
    std::error_code ec;
    if (!fs::is_directory(assetDir, ec)) return {"the folder itself is missing"};
    std::vector<std::string> problems = CheckAgainstManifest(assetDir);
    int faces = 0, sprites = 0, sounds = 0;
    for (auto it = fs::recursive_directory_iterator(assetDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The iterator's paths are the folder's path as given with the relative part after it:
        // cut off, not worked out by fs::relative, which resolves both paths link by link for
        // every file of the scan.
        const fs::path rel = fs::path(it->path().native().substr(assetDir.size())).relative_path();
        const std::string file = rel.generic_string();
        const std::string ext = rel.extension().string();
        const std::string path = file.substr(0, file.size() - ext.size());
        const fs::path parent = rel.parent_path();
        if (ext == ".wav") {
            if (parent.generic_string() != "Sounds") continue;
            Resources::Register(path, [file] {
                auto s = std::make_shared<SoundResource>();
                s->file = file;
                return s;
            });
            ++sounds;
            continue;
        }
        if (ext != ".png") continue;
        // The generator's own contact sheet lies at the top; it is not game art.
        if (parent.empty()) continue;
        const std::string folder = parent.generic_string();
        auto style = std::find_if(
            BoardNames::kStyleFolders.begin(), BoardNames::kStyleFolders.end(),
            [&](const char* s) { return folder + "/" == std::string(kFacePictureFolder) + s; });
        if (style != BoardNames::kStyleFolders.end()) {
            RegisterFaceMaterials(static_cast<int>(style - BoardNames::kStyleFolders.begin()),
                                  rel.stem().string(), file);
            ++faces;
            continue;
        }
        int w = 0, h = 0;
        if (!ReadPngSize(it->path(), w, h)) {
            // Unless the list has said so already, with the sizes.
            if (std::none_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.rfind(file + " ", 0) == 0; }))
                problems.push_back(file + " is not a readable PNG");
            continue;
        }
        RegisterSprite(path, file, w, h);
        ++sprites;
    }
    Log::Line("Assets: ", faces, " faces, ", sprites, " sprites, ", sounds, " sounds from ",
              assetDir);
    return problems;
}

}  // namespace

void assets::RegisterModels() {
    for (const cubemodels::ModelInfo& info : cubemodels::kModels) {
        std::string name = info.name;
        Resources::Register(BoardNames::ModelPath(name), [name] {
            auto m = std::make_shared<ModelResource>();
            m->mesh = cubemodels::BuildCubeModel(name);
            m->slotCount = 2;
            m->colliderSize = Vec3::One() * cubemodels::kCubeEdge;
            return m;
        });
    }
}

std::string RegisterAssets() {
    assets::RegisterModels();
    assets::RegisterEffects();
    assets::RegisterPaths();
    const std::string& dir = Resources::AssetDirectory();
    const std::vector<std::string> problems = RegisterFiles(dir);
    if (problems.empty()) return "";
    std::string why = "the game's files in " + dir + " are incomplete: " + problems.front();
    if (problems.size() > 1) why += " (and " + std::to_string(problems.size() - 1) + " more)";
    return why;
}

}  // namespace tessera
