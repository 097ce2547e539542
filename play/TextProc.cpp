/*
 * Named messages create or remove two floating texts, and Update moves whichever exist. The
 * new-record text follows an age clock that advances only while it exists; the game-over text
 * follows its height alone and stays until destroyed.
 */
#include "play/TextProc.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/PlayNames.h"

namespace tessera {

TextProc::TextProc() {
    OnMessage(kOpCreateNewRecord, [this](const std::string& s) { CreateNewRecord(s); });
    OnMessage(kOpCreateGameOver, [this](const std::string& s) { CreateGameOver(s); });
    OnMessage(kOpDestroyGameOver, [this](const std::string& s) { DestroyGameOver(s); });
}

void TextProc::Start() {
    NewRecordCurrentTime = 0;
}

// A null result leaves the caller's reference empty, so Update skips that text.
GameObject* TextProc::MakeText(const std::shared_ptr<Resource>& templ, Vec3 position,
                               const char* what) {
    if (!templ) {
        Log::Error(std::string("TextProc: no template for the ") + what +
                   " text; nothing shown (the scene sets it)");
        return nullptr;
    }
    return gameObject().engine().Instantiate(templ, position, quatAng.Normalized());
}

void TextProc::CreateNewRecord(const std::string& /*sDir*/) {
    Log::Write("Create new record text!\n");
    childNewRecordObj = MakeText(NewRecordObj, NewRecordObjStartPosition, "new-record");
}

void TextProc::CreateGameOver(const std::string& /*sDir*/) {
    Log::Write("Create game over!\n");
    childGemaOverObj = MakeText(GemaOverObj, GemaOverObjStartPosition, "game-over");
}

void TextProc::DestroyGameOver(const std::string& /*sDir*/) {
    if (childGemaOverObj) gameObject().engine().Destroy(childGemaOverObj.Get());
}

void TextProc::Update() {
    Engine& engine = gameObject().engine();
    const float dt = engine.time.deltaTime;

    if (childNewRecordObj) {
        GameObject& text = *childNewRecordObj;
        NewRecordCurrentTime += dt;
        const float t = NewRecordCurrentTime;
        // From 1 to 3 s no branch runs and the text rests. The test for 5.5 must precede the one
        // for 3, or the text would never be destroyed. With the default speed of 10 it sinks about
        // 25 units in those 2.5 s.
        if (t < 1) {
            Log::Write("p1!\n");
            if (text.Position().y > NewRecordObjEndPosition.y)
                text.Translate({0, NewRecordObjSpeed.y * dt, 0});
            else
                text.SetPosition(NewRecordObjEndPosition);
        } else if (t > 5.5f) {
            Log::Write("p3!\n");
            engine.Destroy(&text);
        } else if (t > 3) {
            Log::Write("p2!\n");
            text.Translate({0, -NewRecordObjSpeed.y * dt, 0});
        }
    }

    if (childGemaOverObj) {
        GameObject& text = *childGemaOverObj;
        // A step may overshoot: at speed -10 and dt 0.1, a text 0.5 above its end lands 0.5 below,
        // and the next frame sets it exactly.
        if (text.Position().y > GemaOverObjEndPosition.y)
            text.Translate({GemaOverObjSpeed.x * dt, GemaOverObjSpeed.y * dt, 0});
        else
            text.SetPosition(GemaOverObjEndPosition);
    }
}

}  // namespace tessera
