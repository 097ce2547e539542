// A button helper of the play scene that does nothing: the scene may carry it and bind its
// operation, which has no effect. Kept so that such bindings find a receiver.
//
// Operations handled by name: "BottonProc1" (sic: Botton; the binding's name depends on it).
#pragma once

#include "platform/GameObject.h"

namespace tessera {

class PlayBottonScript : public Behaviour {
public:
    PlayBottonScript();
    void BottonProc1();  // nothing
};

}  // namespace tessera
