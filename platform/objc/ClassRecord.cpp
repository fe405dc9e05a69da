/*
 * Keeps one process-wide table of class records by name and answers questions about a class by
 * walking its superclass chain. Register puts a record in the table; the record then gains methods
 * and a factory, and lookups start at the class itself, so the nearest definition wins. The mutex
 * guards the name table alone: method maps and factories change without a lock. The free functions
 * at the end wrap the records and accept nil.
 */
#include "platform/objc/ClassRecord.h"

#include <mutex>
#include <stdexcept>

#include "platform/objc/Foundation.h"
#include "platform/objc/SelectorRecord.h"

namespace objc {

namespace {

struct ClassTable {
    std::mutex mutex;
    std::unordered_map<std::string_view, Class> byName;   // keys view the records' names
};

ClassTable& table() {
    static ClassTable* t = new ClassTable;   // classes outlive static teardown
    return *t;
}

} // namespace

ClassRecord::ClassRecord(std::string name, Class superclass)
    : Object(NoClass{}), name_(std::move(name)), superclass_(superclass) {
    makeImmortal();
}

Class ClassRecord::Register(const std::string& name, Class superclass) {
    if (name.empty()) throw std::logic_error("a class needs a name");
    auto& t = table();
    std::lock_guard lock(t.mutex);
    if (t.byName.count(name)) throw std::logic_error("the class " + name + " is registered already");
    Class cls = new ClassRecord(name, superclass);
    // The key has to view the record's own name_, not the name argument, which may be gone once
    // the caller goes on. The record is never freed, so the view stays good.
    t.byName.emplace(std::string_view(cls->name_), cls);
    return cls;
}

Class ClassRecord::Find(std::string_view name) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

Class ClassRecord::rootClass() const {
    const ClassRecord* c = this;
    while (c->superclass_) c = c->superclass_;
    return const_cast<Class>(c);
}

bool ClassRecord::isSubclassOf(Class other) const {
    // A nil other gives false, since the loop ends before c can equal it.
    for (const ClassRecord* c = this; c; c = c->superclass_)
        if (c == other) return true;
    return false;
}

void ClassRecord::addMethod(std::shared_ptr<const Method> method) {
    auto& methods = method->classSide ? classMethods_ : instanceMethods_;
    // std::move is only a cast, so the selector is still read from a valid pointer before the
    // assignment takes it over.
    methods[method->selector] = std::move(method);
}

std::shared_ptr<const Method> ClassRecord::findInstanceMethod(SEL sel) const {
    for (const ClassRecord* c = this; c; c = c->superclass_) {
        auto it = c->instanceMethods_.find(sel);
        if (it != c->instanceMethods_.end()) return it->second;
    }
    return nullptr;
}

std::shared_ptr<const Method> ClassRecord::findClassMethod(SEL sel) const {
    for (const ClassRecord* c = this; c; c = c->superclass_) {
        auto it = c->classMethods_.find(sel);
        if (it != c->classMethods_.end()) return it->second;
    }
    return nullptr;
}

Object* ClassRecord::makeInstance() const {
    // An inherited factory makes an object of the class it was written for: an instance of an
    // NSObject subclass without its own factory starts out as NSObject until alloc sets its isa.
    for (const ClassRecord* c = this; c; c = c->superclass_)
        if (c->factory_) return c->factory_();
    return new Object(const_cast<Class>(this));
}

Class objc_getClass(const char* name) {
    if (!name) return nullptr;
    // Find alone would miss the built-in classes if nothing had installed them yet.
    EnsureFoundationClasses();
    return ClassRecord::Find(name);
}

Class objc_lookUpClass(const char* name) { return objc_getClass(name); }

const char* class_getName(Class cls) { return cls ? cls->name().c_str() : "nil"; }

Class class_getSuperclass(Class cls) { return cls ? cls->superclass() : nullptr; }

bool class_respondsToSelector(Class cls, SEL sel) {
    return cls && sel && cls->findInstanceMethod(sel) != nullptr;
}

Class object_getClass(const Object* o) {
    if (!o) return nullptr;
    if (o->isClassObject()) return static_cast<Class>(const_cast<Object*>(o));
    return o->isa();
}

const char* object_getClassName(const Object* o) { return class_getName(object_getClass(o)); }

std::string DescribeMessage(const Object* receiver, SEL sel) {
    // A nil receiver counts as an instance of class nil, so a length message reads -[nil length].
    bool toClass = receiver && receiver->isClassObject();
    return std::string(toClass ? "+[" : "-[") + object_getClassName(receiver) + " " + sel_getName(sel) + "]";
}

} // namespace objc
