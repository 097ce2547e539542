#include "scenes/LevelChallengeLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/LevelChallengeNames.h"
#include "menus/LevelChallengeScript.h"
#include "platform/Engine.h"
#include "platform/UI.h"

namespace tessera {

namespace {

namespace Names = LevelChallengeNames;

// Each orientation is drawn on a design board of its own, in design units, scaled to fit the
// screen whole and centred on it.
struct Design {
    Vec2 board;       // design units
    int columns;      // cells a row; FrameMax / columns rows
    float cell, gap;  // a cell's side and the room between two cells
    Vec2 title;       // the title's box (the picture keeps its shape inside it)
    float titleTop;   // from the board's top edge to the title's
    float gridTop;    // from the title's bottom edge to the grid's top
    float button;     // a round button's side
};
constexpr Design kPortrait{{1080, 1920}, 3, 250, 34, {820, 220}, 50, 44, 150};
constexpr Design kLandscape{{1920, 1080}, 5, 228, 30, {640, 170}, 30, 50, 150};
constexpr float kButtonGap = 40;   // between two buttons of the portrait row
constexpr float kButtonEdge = 40;  // from the board's edge to a button

// A cell's parts, relative to the cell's centre, in fractions of its side. The texts keep
// inside the frame's inner face (LevelChallengeLayout::kCellFace): a line lower than that is
// written over the rim.
struct PartPlace {
    const char* name;
    float y, h, font;  // centre offset, box height, font size
    float w;           // box width
};
constexpr PartPlace kParts[] = {
    {Names::kLevelText0, 0.15f, 0.36f, 0.32f, 0.7f},
    {Names::kScoreText, -0.11f, 0.17f, 0.16f, 0.7f},
    {Names::kWinsText, -0.27f, 0.15f, 0.13f, 0.7f},
    {Names::kLevelText1, 0.17f, 0.34f, 0.27f, 0.7f},
    {Names::kLockImage, -0.2f, 0.34f, 0, 0.34f},
};

void SetFont(GameObject* obj, float px, Vec2 screen) {
    if (auto* t = obj ? obj->GetComponent<UIText>() : nullptr)
        t->fontSize = std::max(8, static_cast<int>(std::lround(px / UI::ScaleFactor(screen))));
}

}  // namespace

bool LevelChallengeLayout::Landscape(Vec2 screen) {
    return screen.x > screen.y * 1.2f;
}

void LevelChallengeLayout::Start() {
    LateUpdate();
}

void LevelChallengeLayout::LateUpdate() {
    const Vec2 screen = gameObject().engine().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    if (screen.x == laidOutFor_.x && screen.y == laidOutFor_.y) return;
    laidOutFor_ = screen;
    Layout(screen);
}

void LevelChallengeLayout::Layout(Vec2 screen) {
    Engine& engine = gameObject().engine();
    const bool wide = Landscape(screen);
    const Design& d = wide ? kLandscape : kPortrait;
    const float u = std::min(screen.x / d.board.x, screen.y / d.board.y);
    // The board's bottom left on the screen; a design point p is at origin + p × u.
    const Vec2 origin = (screen - d.board * u) * 0.5f;
    auto at = [&](Vec2 p) { return origin + p * u; };

    // The background covers the whole screen, keeping the picture's shape.
    if (GameObject* back = engine.Find(Names::kBackground)) {
        Vec2 picture{1080, 1920};
        if (auto* img = back->GetComponent<UIImage>(); img && img->sprite)
            picture = img->sprite->sizePixels;
        const float k = std::max(screen.x / picture.x, screen.y / picture.y);
        UI::PlaceAtPixels(back, screen, screen * 0.5f, picture * k);
    }

    const float titleY = d.board.y - d.titleTop - d.title.y * 0.5f;
    UI::PlaceAtPixels(engine.Find(Names::kTitle), screen, at({d.board.x * 0.5f, titleY}),
                      d.title * u);

    const int rows = LevelChallengeScript::FrameMax / d.columns;
    const float step = d.cell + d.gap;
    const Vec2 grid{d.columns * step - d.gap, rows * step - d.gap};
    const float gridTop = titleY - d.title.y * 0.5f - d.gridTop;
    const float gridLeft = (d.board.x - grid.x) * 0.5f;
    const float cellPx = d.cell * u;
    for (int i = 0; i < LevelChallengeScript::FrameMax; ++i) {
        GameObject* cell = engine.Find(Names::kCellPrefix + std::to_string(i));
        if (!cell) continue;
        const int col = i % d.columns, row = i / d.columns;
        const Vec2 c{gridLeft + col * step + d.cell * 0.5f, gridTop - row * step - d.cell * 0.5f};
        UI::PlaceAtPixels(cell, screen, at(c), {cellPx, cellPx});
        for (const PartPlace& p : kParts) {
            GameObject* part = cell->FindChild(p.name);
            UI::PlaceFromParentCentre(part, screen, {0, p.y * cellPx}, Vec2{p.w, p.h} * cellPx);
            SetFont(part, p.font * cellPx, screen);
        }
    }

    // Portrait: one row under the grid, home in the middle. Landscape: the page buttons in
    // pairs either side of the grid (one page nearer the grid), home in the top left corner.
    struct ButtonAt {
        const char* path;
        Vec2 portrait, landscape;
    };
    const float b = d.button;
    const float rowY = kButtonEdge + b * 0.5f;
    const float rowStep = b + kButtonGap;
    const float mid = d.board.x * 0.5f;
    const float gridMidY = gridTop - grid.y * 0.5f;
    const float nearX = gridLeft - kButtonEdge - b * 0.5f;
    const float pairY = b * 0.5f + d.gap;
    const ButtonAt kButtons[] = {
        {Names::kPbFastLeft, {mid - 2 * rowStep, rowY}, {nearX, gridMidY - pairY}},
        {Names::kPbLeft, {mid - rowStep, rowY}, {nearX, gridMidY + pairY}},
        {Names::kPbHome, {mid, rowY}, {kButtonEdge + b * 0.5f, d.board.y - kButtonEdge - b * 0.5f}},
        {Names::kPbRight, {mid + rowStep, rowY}, {d.board.x - nearX, gridMidY + pairY}},
        {Names::kPbFastRight, {mid + 2 * rowStep, rowY}, {d.board.x - nearX, gridMidY - pairY}},
    };
    for (const ButtonAt& bt : kButtons)
        UI::PlaceAtPixels(engine.Find(bt.path), screen, at(wide ? bt.landscape : bt.portrait),
                          Vec2{b, b} * u);
}

}  // namespace tessera
