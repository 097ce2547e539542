#include "play/PlayHintLevelMess.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/PlayNames.h"

namespace tessera {

void PlayHintLevelMess::Start() {
    Engine& engine = gameObject().engine();
    LevelMessText1 = engine.Find(kLevelMessObject);
    LevelMessTextMesh1 = LevelMessText1 ? LevelMessText1->GetComponent<TextMesh>() : nullptr;
    // Without the text the banner still moves, so the timing stays that of a full scene.
    if (!LevelMessTextMesh1)
        Log::Error(std::string("PlayHintLevelMess: no 3D text on \"") + kLevelMessObject +
                   "\"; the level banner shows no text (add a TextMesh to that object)");
}

void PlayHintLevelMess::Update() {
    const float dt = gameObject().engine().time.deltaTime;
    if (StartFlag) {
        RunStep = 1000;
        StartFlag = false;
    }
    if (RunTime >= 0) RunTime -= dt;

    GameObject& banner = gameObject();
    switch (RunStep) {
        case 1000:
            // Acts in the frame the flag is seen: the restart never lags a frame behind it.
            if (LevelMessTextMesh1) LevelMessTextMesh1->text = String;
            banner.SetPosition(kTopPosition);
            NewPos = kRestPosition;
            RunTime = kShownSeconds;
            RunStep = 1001;
            break;
        case 1001:
            banner.SetPosition(MoveTowards(banner.Position(), NewPos, kDropSpeed * dt));
            if (RunTime <= 0) {
                NewPos = kTopPosition;
                RunTime = kRiseSeconds;
                RunStep = 1002;
            }
            break;
        case 1002:
            banner.SetPosition(MoveTowards(banner.Position(), NewPos, kRiseSpeed * dt));
            if (RunTime <= 0) {
                RunTime = 1;  // nothing waits on it: the idle step only ends by the flag
                RunStep = 1003;
            }
            break;
        default:
            break;
    }
}

}  // namespace tessera
