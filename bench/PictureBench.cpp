// The CPU side of a picture's way to the screen, as the first frame pays for it: reading the
// asset PNG and making its mip levels.
//
// BM_ReadPng/<picture>: decoding one asset file to RGBA (a face, the play backdrop, the splash).
// BM_MipChain/<face|backdrop>: every mip level of a decoded picture, halved in place; faces
// are averaged in linear light (sRGB), pictures as stored.
// BM_WritePng: writing a 540 × 960 screenshot (the play backdrop magnified stands in for one).
#if TESSERA_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/backends/sdl_gl/GlTextures.h"
#include "platform/backends/sdl_gl/PngFiles.h"

namespace tessera {
namespace {

const char* const kPictures[] = {"Faces/Mahjong/mjpng_c5.png", "Main/play_back02.png",
                                 "Start/splash_back.png"};

std::string AssetFile(const char* file) {
    return std::string(TESSERA_BENCH_ASSET_DIR) + "/" + file;
}

void BM_ReadPng(benchmark::State& state) {
    const std::string path = AssetFile(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    gl::RgbaImage image;
    std::string error;
    for (auto _ : state) {
        if (!gl::ReadPng(path, image, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_ReadPng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_MipChain(benchmark::State& state) {
    const bool face = state.range(0) == 0;
    const char* file = kPictures[face ? 0 : 1];
    state.SetLabel(file);
    gl::RgbaImage image;
    std::string error;
    if (!gl::ReadPng(AssetFile(file), image, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<unsigned char> pixels = image.pixels;
        state.ResumeTiming();
        int w = image.width, h = image.height;
        while (w > 1 || h > 1) gl::HalveInPlace(pixels.data(), w, h, face);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_MipChain)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_WritePng(benchmark::State& state) {
    gl::RgbaImage image;
    std::string error;
    if (!gl::ReadPng(AssetFile(kPictures[1]), image, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string out = std::string(TESSERA_BENCH_ASSET_DIR) + "/../bench-screenshot.png";
    for (auto _ : state)
        if (!gl::WritePng(out, image.pixels.data(), image.width, image.height, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    std::remove(out.c_str());
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera

#endif
