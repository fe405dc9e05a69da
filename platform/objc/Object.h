#pragma once
// Every native object: its class pointer and an intrusive reference count.
//
// Ownership: an object starts with one reference, owned by whoever made it
// (alloc, new, copy, the CF Create and Copy functions, and methods whose
// results are marked owned). retain adds one, release drops one and deletes
// the object at zero. There is no autorelease: a method either returns an
// object that something else keeps alive (a borrowed result) or hands its
// reference to the caller (an owned result).
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/objc/Types.h"

namespace objc {

class Object {
public:
    Object();                         // an instance of NSObject
    explicit Object(Class isa);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // For a class object this is nil: classes answer class methods.
    Class isa() const { return isa_; }
    void setIsa(Class c) { isa_ = c; }
    virtual bool isClassObject() const { return false; }

    Object* retain() const;
    void release() const;
    long retainCount() const;
    // Constants and classes live for the whole program: retain and release do nothing.
    bool isImmortal() const { return immortal_; }
    void makeImmortal() { immortal_ = true; }

    // Objects hung on this one by key; retained, and released with it.
    void setAssociatedObject(const std::string& key, Object* value);
    Object* associatedObject(const std::string& key) const;

protected:
    struct NoClass {};
    explicit Object(NoClass);

private:
    Class isa_ = nullptr;
    mutable std::atomic<long> references_{1};
    bool immortal_ = false;
    std::unique_ptr<std::map<std::string, Object*>> associated_;
};

// A new object that lives for the whole program: a shared instance or a constant.
template <class T, class... A>
T* NewImmortal(A&&... args) {
    T* o = new T(std::forward<A>(args)...);
    o->makeImmortal();
    return o;
}

} // namespace objc
