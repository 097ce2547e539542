// Registers stand-ins for the resources the board loads: the six cube models, every face
// material of the three looks and styles, the blank, the effects and the opening path. Lets
// board tests run without the generated art; paths and kinds are the real ones.
#pragma once

#include <memory>
#include <string>

#include "board/BoardNames.h"
#include "board/CubeLook.h"
#include "board/MakeCube.h"
#include "platform/Curve.h"
#include "platform/Resources.h"

namespace tessera {

inline void RegisterFakeBoardAssets() {
    for (const char* model :
         {"CubeTriSa0", "CubeTriQa0", "CubeTriQa1", "CubeTriQa2", "CubeTriTa0", "CubeTriTa1"})
        Resources::Register(BoardNames::ModelPath(model), [] {
            auto m = std::make_shared<ModelResource>();
            m->colliderSize = {0.76f, 0.76f, 0.76f};
            return m;
        });
    auto material = [](const std::string& path) {
        Resources::Register(path, [] { return std::make_shared<MaterialResource>(); });
    };
    for (CubeLook look : {CubeLook::Normal, CubeLook::Selected, CubeLook::Hinted}) {
        material(BoardNames::BlankMaterialPath(look));
        for (const char* n : MakeCube::TabMahjongMats)
            material(BoardNames::FaceMaterialPath(look, 0, n));
        for (const char* n : MakeCube::TabPlantMats)
            material(BoardNames::FaceMaterialPath(look, 1, n));
        for (const char* n : MakeCube::TabOracleMats)
            material(BoardNames::FaceMaterialPath(look, 2, n));
    }
    for (const char* fx :
         {BoardNames::kEliminateParticle, BoardNames::kShockwave, BoardNames::kPathParticle})
        Resources::Register(fx, [] {
            auto e = std::make_shared<EffectResource>();
            e->emitters.emplace_back();
            return e;
        });
    Resources::Register(BoardNames::kPathAsset, [] {
        auto c = std::make_shared<CurveResource>();
        c->curve = std::make_shared<Curve>(std::vector<Vec3>{{3, 14, -2}, {2, 6, -1}, {0, 0, 0}});
        return c;
    });
}

}  // namespace tessera
