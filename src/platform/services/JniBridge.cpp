/*
 * Carries out the bridge's calls through JNI, looking up classes, fields and methods by name and
 * signature each time. The object and static calls share call(), which checks the target and the
 * argument count, converts the arguments and then runs the caller's lambda for the actual
 * invocation. New references leave through keep(), which swaps JNI's short-lived local reference
 * for a global one owned by a JavaRef. After a JNI step that can throw, raised() has to run before
 * the next one, because JNI allows hardly any calls while an exception is pending.
 */
#include "platform/services/JniBridge.h"

#include <algorithm>

namespace qf {

namespace {
// Owns one global reference, deleted with the last JavaRef to it. A JNIEnv is valid only on its
// own thread, so that last JavaRef must be dropped there too.
struct JniObject : JavaObject {
    JniObject(JNIEnv* env, jobject ref) : env(env), ref(ref) {}
    ~JniObject() override { env->DeleteGlobalRef(ref); }
    JNIEnv* env;
    jobject ref;
};

// Classes are named with dots, as in Java; JNI wants slashes.
std::string jniClassName(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// The number of parameters of a method signature when all of them are objects (the only kind
// the bridge passes), else -1: a call with other arguments than its signature names would read
// past them inside the JVM.
int objectParameters(const std::string& signature) {
    if (signature.empty() || signature[0] != '(') return -1;
    int n = 0;
    size_t i = 1;
    // Each pass consumes one parameter: any '[' first, then a class name up to its ';' or a single
    // letter. "(Ljava/lang/String;[I)V" gives 2, "()V" gives 0 and "(I)V" gives -1. Running out of
    // text before ')' also gives -1.
    while (i < signature.size() && signature[i] != ')') {
        size_t j = signature.find_first_not_of('[', i);
        if (j == std::string::npos) return -1;
        if (signature[j] == 'L') {
            j = signature.find(';', j);
            if (j == std::string::npos) return -1;
        } else if (j == i) {
            return -1;  // a primitive; an array of primitives is an object
        }
        i = j + 1;
        ++n;
    }
    return i < signature.size() ? n : -1;
}

// Frees the local references a call made.
struct Locals {
    JNIEnv* env;
    std::vector<jobject> refs;
    ~Locals() {
        for (jobject r : refs)
            if (r) env->DeleteLocalRef(r);
    }
};
}  // namespace

JniBridge::JniBridge(JNIEnv* env, jobject activity) : env_(env) {
    // keep() deletes the local reference it is given, so it gets a fresh one and the caller's
    // stays the caller's to release.
    if (activity) activity_ = keep(env_->NewLocalRef(activity), "the activity");
}

jobject JniBridge::raw(const JavaRef& ref) {
    // A null reference, or one made by another kind of bridge, gives nullptr here instead of a bad
    // cast.
    const auto* o = dynamic_cast<const JniObject*>(ref.get());
    return o ? o->ref : nullptr;
}

bool JniBridge::raised(const std::string& what) {
    if (!env_->ExceptionCheck()) return false;
    jthrowable thrown = env_->ExceptionOccurred();
    // Clearing comes before the lookups below, which may not run with an exception pending. The
    // throwable stays usable through its local reference.
    env_->ExceptionClear();
    std::string why = "an exception";
    // Its own description (the exception's class and message), if that can be had.
    jclass throwable = env_->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env_->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    auto text = toString ? static_cast<jstring>(env_->CallObjectMethod(thrown, toString)) : nullptr;
    // Asking for the description can itself throw. That second exception is cleared as well, and
    // the message falls back to "an exception".
    if (env_->ExceptionCheck()) {
        env_->ExceptionClear();
    } else if (text) {
        if (const char* chars = env_->GetStringUTFChars(text, nullptr)) {
            why = chars;
            env_->ReleaseStringUTFChars(text, chars);
        }
    }
    for (jobject r : {static_cast<jobject>(text), static_cast<jobject>(throwable), static_cast<jobject>(thrown)})
        if (r) env_->DeleteLocalRef(r);
    fail(what + ": " + why);
    return true;
}

JavaRef JniBridge::keep(jobject local, const std::string& what) {
    // The exception check comes first: a call that threw has no usable result, and its message
    // says more than "null" would. Past the null check, the local reference is released whether or
    // not the global one could be made.
    if (raised(what)) return nullptr;
    if (!local) return fail(what + ": null");
    jobject global = env_->NewGlobalRef(local);
    env_->DeleteLocalRef(local);
    if (!global) return fail(what + ": no global reference");
    return std::make_shared<JniObject>(env_, global);
}

JavaRef JniBridge::findClass(const std::string& name) {
    return keep(env_->FindClass(jniClassName(name).c_str()), "class " + name);
}

JavaRef JniBridge::staticField(const JavaRef& cls, const std::string& name, const std::string& type) {
    auto c = static_cast<jclass>(raw(cls));
    if (!c) return fail("field " + name + ": no class");
    jfieldID id = env_->GetStaticFieldID(c, name.c_str(), type.c_str());
    // A failed lookup gives a null id, which must not reach GetStaticObjectField.
    if (raised("field " + name + " " + type)) return nullptr;
    return keep(env_->GetStaticObjectField(c, id), "field " + name);
}

JavaRef JniBridge::newObject(const JavaRef& cls) {
    auto c = static_cast<jclass>(raw(cls));
    if (!c) return fail("new object: no class");
    jmethodID init = env_->GetMethodID(c, "<init>", "()V");
    if (raised("constructor ()V")) return nullptr;
    return keep(env_->NewObject(c, init), "new object");
}

bool JniBridge::toJava(const std::vector<JavaArg>& args, std::vector<jvalue>& values, std::vector<jobject>& locals,
                       const std::string& what) {
    for (const JavaArg& a : args) {
        jvalue v{};
        if (const auto* text = std::get_if<std::string>(&a)) {
            v.l = env_->NewStringUTF(text->c_str());
            if (raised(what + ": a text argument") || !v.l) return false;
            // Strings made here are local references, listed so that call() frees them even if a
            // later argument fails. A JavaRef argument stays owned by its JavaRef and is not
            // listed; a null one is passed as Java null.
            locals.push_back(v.l);
        } else {
            v.l = raw(std::get<JavaRef>(a));
        }
        values.push_back(v);
    }
    return true;
}

template <class Call>
JavaRef JniBridge::call(const JavaRef& target, bool isStatic, const std::string& method, const std::string& signature,
                        const std::vector<JavaArg>& args, Call invoke) {
    const std::string what = "method " + method + signature;
    jobject t = raw(target);
    if (!t) return fail(what + ": no target");
    const int parameters = objectParameters(signature);
    if (parameters < 0) return fail(what + ": only object parameters can be passed");
    // The JVM takes as many values from the array as the signature has parameters, so the counts
    // must match exactly.
    if (static_cast<size_t>(parameters) != args.size())
        return fail(what + ": " + std::to_string(args.size()) + " arguments for " + std::to_string(parameters) +
                    " parameters");
    // Declared before the first local reference is made, so every return below frees what was
    // collected. For a static call the class is the target's own global reference and must stay
    // out of the list.
    Locals locals{env_, {}};
    jclass cls = isStatic ? static_cast<jclass>(t) : env_->GetObjectClass(t);
    if (!isStatic) locals.refs.push_back(cls);
    jmethodID id = isStatic ? env_->GetStaticMethodID(cls, method.c_str(), signature.c_str())
                            : env_->GetMethodID(cls, method.c_str(), signature.c_str());
    if (raised(what)) return nullptr;
    std::vector<jvalue> values;
    if (!toJava(args, values, locals.refs, what)) return nullptr;
    return invoke(t, cls, id, values.data(), what);
}

JavaRef JniBridge::callObject(const JavaRef& target, const std::string& method, const std::string& signature,
                              const std::vector<JavaArg>& args) {
    return call(target, false, method, signature, args,
                [&](jobject t, jclass, jmethodID id, const jvalue* v, const std::string& what) {
                    return keep(env_->CallObjectMethodA(t, id, v), what);
                });
}

bool JniBridge::callVoid(const JavaRef& target, const std::string& method, const std::string& signature,
                         const std::vector<JavaArg>& args) {
    bool done = false;
    // call() returns nullptr for a void method even on success, so the outcome travels in `done`,
    // which stays false if the lambda is never reached.
    call(target, false, method, signature, args,
         [&](jobject t, jclass, jmethodID id, const jvalue* v, const std::string& what) -> JavaRef {
             env_->CallVoidMethodA(t, id, v);
             done = !raised(what);
             return nullptr;
         });
    return done;
}

JavaRef JniBridge::callStatic(const JavaRef& cls, const std::string& method, const std::string& signature,
                              const std::vector<JavaArg>& args) {
    return call(cls, true, method, signature, args,
                [&](jobject, jclass c, jmethodID id, const jvalue* v, const std::string& what) {
                    return keep(env_->CallStaticObjectMethodA(c, id, v), what);
                });
}

JavaRef JniBridge::currentActivity() { return activity_ ? activity_ : fail("no activity"); }

}  // namespace qf
