/*
 * Walks the responder chain by sending nextResponder as a message, so the links may be objects of
 * other classes too.
 */
#include "platform/objc/Responder.h"

#include "platform/objc/Exceptions.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/MessageSend.h"

namespace objc {

Responder::Responder() : Object(NSResponderClass()) {}

Responder::Responder(Class isa) : Object(isa) {}

Object* Responder::FindResponder(Object* start, SEL action) {
    static const SEL next = sel_registerName("nextResponder");
    int steps = 0;
    for (Object* r = start; r; r = RespondsToSelector(r, next) ? msgSend<id>(r, next) : nullptr) {
        if (RespondsToSelector(r, action)) return r;
        // A chain that loops never reaches nil, so the 1001st object that does not respond raises.
        if (++steps > 1000) throw Exception("the responder chain runs in a circle");
    }
    return nullptr;
}

} // namespace objc
