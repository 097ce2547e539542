#include "scenes/LevelChallengeScene.h"

#include <string>
#include <tuple>

#include "menus/LevelChallengeNames.h"
#include "menus/LevelChallengeScript.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/PlayScenePaths.h"
#include "scenes/LevelChallengeLayout.h"
#include "scenes/Scenes.h"

namespace tessera {

namespace {

namespace Names = LevelChallengeNames;

const Color kCream{1.0f, 0.93f, 0.78f, 1};
const Color kWinsColor{0.86f, 0.88f, 0.95f, 0.9f};
const Color kLockedLabel{0.78f, 0.78f, 0.8f, 1};

// The last segment of a path: the object's own name under its parent.
std::string Leaf(const char* path) {
    const std::string p = path;
    const size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

GameObject* UiNode(Engine& e, GameObject* parent, const std::string& name) {
    GameObject* o = e.CreateObject(name, parent);
    o->AddComponent<UIRect>();
    return o;
}

// A node that covers its parent: the groups are full-screen, so the layout places their
// children from the screen's bottom left.
GameObject* FullNode(Engine& e, GameObject* parent, const std::string& name) {
    GameObject* o = UiNode(e, parent, name);
    auto& r = *o->GetComponent<UIRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return o;
}

UIImage& AddImage(GameObject* o, const char* sprite, bool preserveAspect = true) {
    auto& img = o->AddComponent<UIImage>();
    img.sprite = Resources::Load<SpriteResource>(sprite);
    img.preserveAspect = preserveAspect;
    return img;
}

UIText& AddText(GameObject* o, Color color, bool bold) {
    auto& t = o->AddComponent<UIText>();
    t.color = color;
    t.bold = bold;
    return t;
}

}  // namespace

void BuildLevelChallengeScene(Engine& engine) {
    MakeMainCamera(engine);
    GameObject* scriptObj = engine.CreateObject(Names::kScript);
    scriptObj->AddComponent<LevelChallengeScript>();

    GameObject* root = engine.CreateObject(Names::kPanel);
    GameObject* canvas = engine.CreateObject(Leaf(Names::kCanvas), root);
    canvas->AddComponent<Canvas>();
    // The play scene's background of the tile style in force, so that the screen between two
    // challenge levels looks like the levels around it.
    AddImage(FullNode(engine, canvas, Leaf(Names::kBackground)),
             PlayPaths::PlayBackground(MenuScript::SelStyle).c_str(), false);

    GameObject* group = FullNode(engine, canvas, Leaf(Names::kGroup));
    AddImage(UiNode(engine, group, Leaf(Names::kTitle)), Names::kTitleChallenge);
    const std::string cellName = Leaf(Names::kCellPrefix);
    for (int i = 0; i < LevelChallengeScript::FrameMax; ++i) {
        GameObject* cell = UiNode(engine, group, cellName + std::to_string(i));
        AddImage(cell, Names::kCellCurrent);
        auto& button = cell->AddComponent<UIButton>();
        button.target = scriptObj;
        button.operation = "OnButtonCell";
        // A button's operation takes no argument; the cell's number goes with the message.
        button.onClick = [script = Ref(scriptObj), i] {
            if (script) script->engine().SendMessage(script.Get(), "OnButtonCell", i);
        };
        // The name is drawn over the frame, the lock over the locked name's lower half.
        AddText(UiNode(engine, cell, Names::kLevelText0), kCream, true);
        AddText(UiNode(engine, cell, Names::kScoreText), kCream, true);
        AddText(UiNode(engine, cell, Names::kWinsText), kWinsColor, false);
        AddText(UiNode(engine, cell, Names::kLevelText1), kLockedLabel, true);
        AddImage(UiNode(engine, cell, Names::kLockImage), Names::kLock);
    }

    GameObject* buttons = FullNode(engine, canvas, Leaf(Names::kButtonsGroup));
    for (const auto& [path, sprite, op] :
         {std::tuple{Names::kPbFastLeft, Names::kPbFastLeftSprite, "OnButtonFastLeft"},
          std::tuple{Names::kPbLeft, Names::kPbLeftSprite, "OnButtonLeft"},
          std::tuple{Names::kPbHome, Names::kPbHomeSprite, "OnButtonHome"},
          std::tuple{Names::kPbRight, Names::kPbRightSprite, "OnButtonRight"},
          std::tuple{Names::kPbFastRight, Names::kPbFastRightSprite, "OnButtonFastRight"}}) {
        GameObject* b = UiNode(engine, buttons, Leaf(path));
        AddImage(b, sprite);
        auto& button = b->AddComponent<UIButton>();
        button.target = scriptObj;
        button.operation = op;
    }

    engine.CreateObject(Names::kLayout)->AddComponent<LevelChallengeLayout>();
}

}  // namespace tessera
