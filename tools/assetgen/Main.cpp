// tessera_assetgen: writes every picture and sound of the game from code.
//   tessera_assetgen OUTDIR                     faces, sprites and sounds under OUTDIR
//   tessera_assetgen --gallery OUT.png ASSETDIR  contact sheet of an asset folder
// Run by the build (target tessera_assets); never linked into the game.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Catalog.h"
#include "Gallery.h"
#include "Paint.h"
#include "Sounds.h"
#include "assets/AssetManifest.h"

namespace {

using namespace assetgen;

// Pango sets up fontconfig lazily; doing it once before the workers start keeps the first
// font lookups off the worker threads.
void WarmUpFonts() {
    SurfacePtr s = NewSurface(8, 8);
    ContextPtr cr = NewContext(s.get());
    (void)MeasureInk(cr.get(), "Tessera 萬", Font{});
    (void)MeasureInk(cr.get(), "萬", Font{kSerifCjk, true, 12});
}

bool Generate(const std::string& outDir) {
    std::error_code gone;
    std::filesystem::remove(outDir + "/" + tessera::assetmanifest::kFileName, gone);
    std::vector<ImageAsset> images = AllImages();
    // Largest pictures first, so the slowest jobs never start last and stretch the run.
    std::stable_sort(images.begin(), images.end(), [](const ImageAsset& a, const ImageAsset& b) {
        return a.Width * a.Height > b.Width * b.Height;
    });
    const std::vector<SoundAsset> sounds = AllSounds();
    const size_t jobs = images.size() + sounds.size();
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};

    // Every asset is independent: a surface and a context per job, so workers share nothing
    // but the catalog, which they only read.
    auto worker = [&] {
        for (size_t i = next++; i < jobs; i = next++) {
            if (i < images.size()) {
                const ImageAsset& a = images[i];
                SurfacePtr s = NewSurface(a.Width, a.Height);
                ContextPtr cr = NewContext(s.get());
                // Faces are pictures, not words: their characters are the tiles' own.
                const bool face =
                    a.Group != ImageGroup::Sprite && a.Group != ImageGroup::Background;
                if (!face) OpenWordCheck(a.Words);
                a.Paint(cr.get());
                if (!face)
                    for (const std::string& stray : CloseWordCheck()) {
                        std::fprintf(stderr,
                                     "assetgen: %s paints \"%s\", which is not a text of the "
                                     "table in shell/Texts.h for its language\n",
                                     a.Path.c_str(), stray.c_str());
                        ok = false;
                    }
                if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
                    std::fprintf(stderr, "assetgen: drawing %s failed: %s\n", a.Path.c_str(),
                                 cairo_status_to_string(cairo_status(cr.get())));
                    ok = false;
                }
                if (a.Group == ImageGroup::Background) s = Shrink(s.get(), kBackgroundStoreDivisor);
                if (!WritePng(s.get(), outDir + "/" + a.Path + ".png")) ok = false;
            } else {
                const SoundAsset& a = sounds[i - images.size()];
                if (!WriteWav(a.Synth(), outDir + "/" + a.Path + ".wav")) ok = false;
            }
        }
    };
    WarmUpFonts();
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (!ok) return false;
    // Written last, so that a folder whose writing stopped half way has no list to pass.
    std::ofstream manifest(outDir + "/" + tessera::assetmanifest::kFileName, std::ios::trunc);
    std::error_code ec;
    for (const ImageAsset& a : images)
        manifest << std::filesystem::file_size(outDir + "/" + a.Path + ".png", ec) << ' ' << a.Path
                 << ".png\n";
    for (const SoundAsset& a : sounds)
        manifest << std::filesystem::file_size(outDir + "/" + a.Path + ".wav", ec) << ' ' << a.Path
                 << ".wav\n";
    manifest.close();
    if (!manifest || ec) {
        std::fprintf(stderr, "assetgen: cannot write the list of files in %s\n", outDir.c_str());
        return false;
    }
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tessera_assetgen OUTDIR\n"
                 "       tessera_assetgen --gallery OUT.png ASSETDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    if (argc == 2 && argv[1][0] != '-') {
        ok = Generate(argv[1]);
    } else if (argc == 4 && std::strcmp(argv[1], "--gallery") == 0) {
        WarmUpFonts();
        ok = WriteGallery(argv[2], argv[3]);
    } else {
        return Usage();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("tessera_assetgen: %s in %.2f s\n", ok ? "done" : "FAILED", seconds);
    return ok ? 0 : 1;
}
