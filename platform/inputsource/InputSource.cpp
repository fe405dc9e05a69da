/*
 * Ties a copied source to the backend that made it by a weak reference, so destroying the source
 * reports its release only while that backend still exists.
 */
#include "platform/inputsource/InputSource.h"

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace inputsource {

objc::Class InputSource::InputSourceClass() {
    static const objc::Class cls = objc::ClassBuilder("TISInputSource", objc::NSObjectClass()).cls();
    return cls;
}

InputSource::InputSource(SourceInfo info, std::weak_ptr<Backend> backend)
    : objc::Object(InputSourceClass()), info_(std::move(info)), backend_(std::move(backend)) {}

InputSource::~InputSource() {
    if (auto b = backend_.lock()) b->released(info_);
}

} // namespace inputsource
