/*
 * Keeps an intrusive reference count on each object and a lazily made map of objects hung on it by
 * key. An object starts with one reference; the release that drops the last one deletes it, and
 * the destructor then releases the associated objects.
 */
#include "platform/objc/Object.h"

#include "platform/objc/Foundation.h"

namespace objc {

Object::Object() : isa_(NSObjectClass()) {}

Object::Object(Class isa) : isa_(isa) {}

Object::Object(NoClass) {}

Object::~Object() {
    if (associated_) {
        for (auto& [key, value] : *associated_)
            if (value) value->release();
    }
}

Object* Object::retain() const {
    if (!immortal_) references_.fetch_add(1, std::memory_order_relaxed);
    return const_cast<Object*>(this);
}

void Object::release() const {
    if (immortal_) return;
    // fetch_sub returns the count before the drop, so 1 means the last reference went.
    // Acquire-release ordering makes other threads' earlier writes visible before the delete.
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

long Object::retainCount() const {
    return immortal_ ? NSIntegerMax : references_.load(std::memory_order_relaxed);
}

void Object::setAssociatedObject(const std::string& key, Object* value) {
    // Retaining before the old value is released keeps the object alive when the same one is set
    // again.
    if (value) value->retain();
    if (!associated_) associated_ = std::make_unique<std::map<std::string, Object*>>();
    Object*& slot = (*associated_)[key];
    Object* old = slot;
    slot = value;
    if (!value) associated_->erase(key);
    if (old) old->release();
}

Object* Object::associatedObject(const std::string& key) const {
    if (!associated_) return nullptr;
    auto it = associated_->find(key);
    return it == associated_->end() ? nullptr : it->second;
}

} // namespace objc
