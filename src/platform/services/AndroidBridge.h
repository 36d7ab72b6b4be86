// The Android activity bridge: the few Java calls the game makes on Android (the share sheet),
// as a layer of our own. Classes and objects are opaque references; methods and fields are named
// with their JNI type signatures, which fix the overload called. A failed call (no Android, a
// missing class, field or method, a Java exception) returns a null reference or false and leaves
// its reason in lastError(); the caller stops there.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qf {

// A Java class or object as an implementation holds it.
class JavaObject {
public:
    virtual ~JavaObject() = default;
};
using JavaRef = std::shared_ptr<const JavaObject>;
// A call's argument: a text passed as a java.lang.String, or an object.
using JavaArg = std::variant<std::string, JavaRef>;

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // A class by its dotted name ("android.content.Intent").
    virtual JavaRef findClass(const std::string& name) = 0;
    // A static field of a class, of JNI type `type` ("Ljava/lang/String;").
    virtual JavaRef staticField(const JavaRef& cls, const std::string& name, const std::string& type) = 0;
    // A new object of a class, by its constructor without arguments.
    virtual JavaRef newObject(const JavaRef& cls) = 0;
    // An instance method with an object result ("(Ljava/lang/String;)Landroid/content/Intent;"); a
    // null result counts as a failure.
    virtual JavaRef callObject(const JavaRef& target, const std::string& method, const std::string& signature,
                               const std::vector<JavaArg>& args) = 0;
    // An instance method without a result ("(Landroid/content/Intent;)V").
    virtual bool callVoid(const JavaRef& target, const std::string& method, const std::string& signature,
                          const std::vector<JavaArg>& args) = 0;
    // A static method with an object result.
    virtual JavaRef callStatic(const JavaRef& cls, const std::string& method, const std::string& signature,
                               const std::vector<JavaArg>& args) = 0;
    // The running activity.
    virtual JavaRef currentActivity() = 0;

    const std::string& lastError() const { return lastError_; }

protected:
    JavaRef fail(std::string why) {
        lastError_ = std::move(why);
        return nullptr;
    }
    std::string lastError_;
};

// Outside Android: every call fails at once.
class DesktopBridge : public AndroidBridge {
public:
    JavaRef findClass(const std::string& name) override { return fail("no Android: class " + name); }
    JavaRef staticField(const JavaRef&, const std::string& name, const std::string&) override {
        return fail("no Android: field " + name);
    }
    JavaRef newObject(const JavaRef&) override { return fail("no Android: new object"); }
    JavaRef callObject(const JavaRef&, const std::string& method, const std::string&,
                       const std::vector<JavaArg>&) override {
        return fail("no Android: method " + method);
    }
    bool callVoid(const JavaRef&, const std::string& method, const std::string&, const std::vector<JavaArg>&) override {
        fail("no Android: method " + method);
        return false;
    }
    JavaRef callStatic(const JavaRef&, const std::string& method, const std::string&,
                       const std::vector<JavaArg>&) override {
        return fail("no Android: method " + method);
    }
    JavaRef currentActivity() override { return fail("no Android: no activity"); }
};

}  // namespace qf
