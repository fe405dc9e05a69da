#pragma once
// A class: name, superclass, instance and class methods, and the factory that
// alloc uses. Classes are objects too (so a Class converts to id), registered
// once by name and never freed. Classes are built and extended on the main
// thread, before or between the messages sent to them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/objc/Method.h"
#include "platform/objc/Object.h"

namespace objc {

using Factory = std::function<Object*()>;

class ClassRecord final : public Object {
public:
    // Registers a new class; a name that is taken raises std::logic_error.
    static Class Register(const std::string& name, Class superclass);
    // The registered class of that name, or nil. Does not install the built-in classes.
    static Class Find(std::string_view name);

    bool isClassObject() const override { return true; }
    const std::string& name() const { return name_; }
    Class superclass() const { return superclass_; }
    Class rootClass() const;
    bool isSubclassOf(Class other) const;   // true for the class itself

    // Adds or replaces a method of this class.
    void addMethod(std::shared_ptr<const Method> method);
    // Looks along the superclass chain.
    std::shared_ptr<const Method> findInstanceMethod(SEL sel) const;
    std::shared_ptr<const Method> findClassMethod(SEL sel) const;
    bool hasOwnInstanceMethod(SEL sel) const { return instanceMethods_.count(sel) != 0; }

    void setFactory(Factory f) { factory_ = std::move(f); }
    // The nearest factory along the chain; a plain Object when none has one.
    Object* makeInstance() const;

private:
    ClassRecord(std::string name, Class superclass);

    std::string name_;
    Class superclass_;
    std::unordered_map<SEL, std::shared_ptr<const Method>> instanceMethods_;
    std::unordered_map<SEL, std::shared_ptr<const Method>> classMethods_;
    Factory factory_;
};

// The runtime's C-style helpers.
Class objc_getClass(const char* name);        // nil for an unknown or null name
Class objc_lookUpClass(const char* name);
const char* class_getName(Class cls);          // "nil" for nil
Class class_getSuperclass(Class cls);
bool class_respondsToSelector(Class cls, SEL sel);   // instances of cls
Class object_getClass(const Object* o);        // a class object answers itself
const char* object_getClassName(const Object* o);

// "-[NSTextView setString:]" or "+[NSApplication sharedApplication]".
std::string DescribeMessage(const Object* receiver, SEL sel);

} // namespace objc
