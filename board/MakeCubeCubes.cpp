// Cube construction (once per level start, after the deal) and the looks of cubes: normal,
// selected and hinted, in the three tile styles.
//
// Index: shape table · grid points · CreateCube · looks (materials, one cube, every cube, the
// selection look).
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "board/BoardNames.h"
#include "board/CubeLook.h"
#include "board/CubeName.h"
#include "board/MakeCube.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"

namespace tessera {

namespace {

// ---------------------------------------------------------------------------------------------
// Shape table: the cell code picks model, rotation and the material slot that carries the face.
// The T models carry the face in slot 0, every other model in slot 1.
// ---------------------------------------------------------------------------------------------
struct ShapeRow {
    int code;
    const char* model;
    Vec3 rotation;  // Euler degrees
    int faceSlot;
};

constexpr std::array<ShapeRow, 21> kShapes = {{
    {MakeCube::CUBE_TRIS0, "CubeTriSa0", {270, 0, 0}, 1},
    {MakeCube::CUBE_TRI_QML, "CubeTriQa0", {270, 0, 90}, 1},
    {MakeCube::CUBE_TRI_QMU, "CubeTriQa0", {270, 0, 180}, 1},
    {MakeCube::CUBE_TRI_QMR, "CubeTriQa0", {270, 0, 270}, 1},
    {MakeCube::CUBE_TRI_QMB, "CubeTriQa0", {270, 0, 0}, 1},
    {MakeCube::CUBE_TRI_QUL, "CubeTriQa1", {0, 90, 0}, 1},
    {MakeCube::CUBE_TRI_QUU, "CubeTriQa1", {0, 180, 0}, 1},
    {MakeCube::CUBE_TRI_QUR, "CubeTriQa1", {0, 270, 0}, 1},
    {MakeCube::CUBE_TRI_QUB, "CubeTriQa1", {0, 0, 0}, 1},
    {MakeCube::CUBE_TRI_QBL, "CubeTriQa2", {180, 90, 0}, 1},
    {MakeCube::CUBE_TRI_QBU, "CubeTriQa2", {180, 180, 0}, 1},
    {MakeCube::CUBE_TRI_QBR, "CubeTriQa2", {180, 270, 0}, 1},
    {MakeCube::CUBE_TRI_QBB, "CubeTriQa2", {180, 0, 0}, 1},
    {MakeCube::CUBE_TRI_TUL, "CubeTriTa0", {270, 0, 90}, 0},
    {MakeCube::CUBE_TRI_TUU, "CubeTriTa0", {270, 0, 180}, 0},
    {MakeCube::CUBE_TRI_TUR, "CubeTriTa0", {270, 0, 270}, 0},
    {MakeCube::CUBE_TRI_TUB, "CubeTriTa0", {270, 0, 0}, 0},
    {MakeCube::CUBE_TRI_TBL, "CubeTriTa1", {90, 0, 0}, 0},
    {MakeCube::CUBE_TRI_TBU, "CubeTriTa1", {90, 0, 270}, 0},
    {MakeCube::CUBE_TRI_TBR, "CubeTriTa1", {90, 0, 180}, 0},
    {MakeCube::CUBE_TRI_TBB, "CubeTriTa1", {90, 0, 90}, 0},
}};

const ShapeRow* FindShape(int code) {
    for (const ShapeRow& row : kShapes)
        if (row.code == code) return &row;
    return nullptr;
}

constexpr int kFaces = 34;
constexpr int kBlankFace = kFaces;  // the cache keeps the blank after the 34 faces
constexpr float kWaitDepth = 150;   // cubes wait this far below their grid point until placed

// Face index by kind code for the codes of TabDefInit (1 … 55), -1 elsewhere: the look of a
// cube changes up to 130 times in the frame of a shuffle run, so this is not searched.
constexpr std::array<int, 64> kFaceByKind = [] {
    std::array<int, 64> t{};
    t.fill(-1);
    for (int i = 0; i < kFaces; ++i)
        t[static_cast<size_t>(MakeCube::TabDefInit[static_cast<size_t>(i)])] = i;
    return t;
}();

int FaceIndex(int kind) {
    if (kind >= 0 && kind < static_cast<int>(kFaceByKind.size()))
        return kFaceByKind[static_cast<size_t>(kind)];
    return -1;
}

}  // namespace

// The materials of the looks, loaded by path once per level build. A shuffle run gives every
// cube its normal look up to 130 times in one frame; loading two materials by path each time
// would cost more than the whole run may take.
struct MakeCube::LookCache {
    static constexpr int kPerStyle = kFaces + 1;  // 34 faces and the blank
    std::array<std::shared_ptr<const MaterialResource>, 3 * 3 * kPerStyle> materials;
    std::array<bool, 3 * 3 * kPerStyle> loaded{};
};

// ---------------------------------------------------------------------------------------------
// Shape table look-ups
// ---------------------------------------------------------------------------------------------

std::string MakeCube::GetNewCubeName(int rei) {
    const ShapeRow* row = FindShape(rei);
    return row ? row->model : "";
}

Vec3 MakeCube::GetNewCubeRot(int rei) {
    const ShapeRow* row = FindShape(rei);
    return row ? row->rotation : Vec3{270, 0, 0};
}

int MakeCube::FaceSlot(int shape) {
    const ShapeRow* row = FindShape(shape);
    return row ? row->faceSlot : 1;
}

// ---------------------------------------------------------------------------------------------
// Grid points: the board is centred on the root in x and z; y is lifted by 3 steps so that the
// layers sit above the root. x and y use integer halves of the extents, z a real half.
// ---------------------------------------------------------------------------------------------

float MakeCube::CaleLocPointX(int rex) const {
    return MasterStepX * static_cast<float>(rex - DefMaxX / 2);
}

float MakeCube::CaleLocPointY(int rey) const {
    return MasterStepY * static_cast<float>(rey + 3 - DefMaxY / 2);
}

float MakeCube::CaleLocPointZ(int rez) const {
    return MasterStepZ * (static_cast<float>(DefMaxZ) * 0.5f - static_cast<float>(rez));
}

// ---------------------------------------------------------------------------------------------
// CreateCube. Runs after the deal: the n-th tile cell in z-y-x order gets the n-th dealt kind
// and cube slot n + 1. The placement step after the first shuffle brings the cubes up.
// ---------------------------------------------------------------------------------------------

void MakeCube::CreateCube(int /*val*/) {
    Looks = std::make_shared<LookCache>();
    // The cells one beyond each extent are cleared too: later steps may look at them.
    const int edgeX = std::min(DefMaxX, CellGrid::kSize - 1);
    const int edgeY = std::min(DefMaxY, CellGrid::kSize - 1);
    const int edgeZ = std::min(DefMaxZ, CellGrid::kSize - 1);
    for (int x = 0; x <= edgeX; ++x)
        for (int y = 0; y <= edgeY; ++y)
            for (int z = 0; z <= edgeZ; ++z) Cells(x, y, z).Idx = -1;

    Engine& engine = gameObject().engine();
    const int maxX = std::min(DefMaxX, CellGrid::kSize);
    const int maxY = std::min(DefMaxY, CellGrid::kSize);
    const int maxZ = std::min(DefMaxZ, CellGrid::kSize);
    const int limit = std::min(CardDefAmount, static_cast<int>(TabDefBuf.size()));
    int n = 0;
    for (int z = 0; z < maxZ && n < limit; ++z)
        for (int y = 0; y < maxY && n < limit; ++y)
            for (int x = 0; x < maxX && n < limit; ++x) {
                CCells& cell = Cells(x, y, z);
                if (cell.Loc < CUBE_TRIS0) continue;  // empty, or "@": no cube for it
                const Vec3 p{CaleLocPointX(x), CaleLocPointY(y), CaleLocPointZ(z)};
                const int kind = TabDefBuf[static_cast<size_t>(n)];
                const Vec3 r = GetNewCubeRot(cell.Loc);
                const int slot = n + 1;
                const std::string name = CubeName::Compose(n, x, y, z);
                if (static_cast<size_t>(slot) >= childCubeObj.size())
                    childCubeObj.resize(static_cast<size_t>(slot) + 1);

                const std::string modelPath = BoardNames::ModelPath(GetNewCubeName(cell.Loc));
                std::shared_ptr<Resource> model = Resources::Load(modelPath);
                GameObject* cube = nullptr;
                if (!model) {
                    Log::Error("Cube model \"" + modelPath + "\" is missing; cube " + name +
                               " is not built (register the model or fix the layout)");
                } else {
                    quatAng = Quat::Euler(r);
                    cube = engine.Instantiate(model, p, quatAng);
                    quatAng = Quat::Identity();
                }
                childCubeObj[static_cast<size_t>(slot)] = cube;
                if (cube) {
                    cube->name = name;
                    cube->SetParent(MjMastObj.Get(), false);
                    cube->localRotation = Quat::Euler(r);
                }
                // The cell is booked even without an object, so that the deal stays whole and
                // every later step sees the same cube slots.
                cell.OrgPos = p;
                cell.OrgRot = r;
                cell.Idx = slot;
                cell.Type = kind;
                cell.Shape = cell.Loc;
                ChangeCubeMaterial(x, y, z, static_cast<int>(CubeLook::Normal));
                if (cube) cube->localPosition = {p.x, p.y - kWaitDepth, p.z};
                ++n;
            }
}

// ---------------------------------------------------------------------------------------------
// Looks
// ---------------------------------------------------------------------------------------------

void MakeCube::ChangeCubeMaterial(int rex, int rey, int rez, int type) {
    if (!CellGrid::InRange(rex, rey, rez)) return;
    const CCells& cell = Cells(rex, rey, rez);
    if (cell.Idx < 0) return;
    const int face = FaceIndex(cell.Type);
    if (face < 0) {
        Log::Line("Error no Materials!", kFaces);
        return;
    }
    if (static_cast<size_t>(cell.Idx) >= childCubeObj.size()) return;
    GameObject* cube = childCubeObj[static_cast<size_t>(cell.Idx)].Get();
    if (!cube) return;
    auto* renderer = cube->GetComponent<MeshRenderer>();
    if (!renderer) return;

    const CubeLook look = LookOfType(type);
    const int set = static_cast<int>(look);
    // A stored style outside the three shows the mahjong faces rather than none.
    const int style = SelStyle >= 0 && SelStyle < 3 ? SelStyle : 0;
    if (!Looks) Looks = std::make_shared<LookCache>();
    auto material = [this, set, look,
                     style](int faceIndex) -> const std::shared_ptr<const MaterialResource>& {
        const size_t at = static_cast<size_t>((set * 3 + style) * LookCache::kPerStyle + faceIndex);
        if (!Looks->loaded[at]) {
            Looks->loaded[at] = true;
            std::string path;
            if (faceIndex == kBlankFace) {
                path = BoardNames::BlankMaterialPath(look);
            } else {
                const char* faceName = style == 1 ? TabPlantMats[static_cast<size_t>(faceIndex)]
                                       : style == 2
                                           ? TabOracleMats[static_cast<size_t>(faceIndex)]
                                           : TabMahjongMats[static_cast<size_t>(faceIndex)];
                path = BoardNames::FaceMaterialPath(look, style, faceName);
            }
            Looks->materials[at] = Resources::Load<MaterialResource>(path);
            if (!Looks->materials[at])
                Log::Error("Material \"" + path +
                           "\" is missing or not a material; its slot stays empty");
        }
        return Looks->materials[at];
    };

    const size_t faceSlot = static_cast<size_t>(FaceSlot(cell.Shape));
    const size_t blankSlot = 1 - faceSlot;
    auto& slots = renderer->sharedMaterials;
    if (slots.size() < 2) slots.resize(2);
    // Compared first: assigning a shared pointer costs two atomic operations even when equal.
    if (const auto& m = material(face); slots[faceSlot] != m) slots[faceSlot] = m;
    if (const auto& m = material(kBlankFace); slots[blankSlot] != m) slots[blankSlot] = m;
}

void MakeCube::ChangeAllcubeMaterial(int /*res*/) {
    SelStyle = SelStyle + 1 >= 3 ? 0 : SelStyle + 1;
    const int maxX = std::min(DefMaxX, CellGrid::kSize);
    const int maxY = std::min(DefMaxY, CellGrid::kSize);
    const int maxZ = std::min(DefMaxZ, CellGrid::kSize);
    for (int z = 0; z < maxZ; ++z)
        for (int y = 0; y < maxY; ++y)
            for (int x = 0; x < maxX; ++x)
                if (Cells(x, y, z).Idx >= 0)
                    ChangeCubeMaterial(x, y, z, static_cast<int>(CubeLook::Normal));
}

void MakeCube::ShowMaskCube0(GameObject* /*gobj*/, int inx, int iny, int inz, Vec3 /*pos*/) {
    if (MaskBackX >= 0)
        ChangeCubeMaterial(MaskBackX, MaskBackY, MaskBackZ, static_cast<int>(CubeLook::Normal));
    MaskBackX = inx;
    MaskBackY = iny;
    MaskBackZ = inz;
    ChangeCubeMaterial(inx, iny, inz, static_cast<int>(CubeLook::Selected));
}

// The position stays set: restoring it later does nothing once that cube is gone (Idx -1).
void MakeCube::HideMaskCube0(int /*rei*/) {
    if (MaskBackX >= 0)
        ChangeCubeMaterial(MaskBackX, MaskBackY, MaskBackZ, static_cast<int>(CubeLook::Normal));
}

}  // namespace tessera
