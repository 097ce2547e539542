/*
 * Binds kOpBottonProc1 at construction to an empty method, so receiving it changes nothing.
 */
#include "play/PlayBottonScript.h"

#include "play/PlayNames.h"

namespace tessera {

PlayBottonScript::PlayBottonScript() {
    OnMessage(kOpBottonProc1, [this] { BottonProc1(); });
}

void PlayBottonScript::BottonProc1() {}

}  // namespace tessera
