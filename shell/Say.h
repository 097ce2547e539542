// The game's shown words in the language decided at start-up (StartScript::LangZhFlag): every
// scene and controller that writes a word on the screen takes it from here.
#pragma once

#include "shell/StartScript.h"
#include "shell/Texts.h"

namespace tessera {

inline Language ShownLanguage() {
    return StartScript::LangZhFlag ? Language::Chinese : Language::English;
}

inline const char* Say(TextId id) {
    return Texts::Of(id, ShownLanguage());
}

}  // namespace tessera
