// The Android activity bridge over JNI. On Android it runs on SDL2's JNI environment and activity;
// off the device it runs against any JVM (the tests use stand-in classes). Every Java exception
// a call raises is cleared and reported as that call's failure, so none reaches the caller's next
// call. Main thread only: the environment belongs to the thread that made the bridge.
#pragma once

#include <jni.h>

#include "platform/services/AndroidBridge.h"

namespace qf {

class JniBridge : public AndroidBridge {
public:
    // `activity`: the running activity; the bridge keeps a reference of its own.
    JniBridge(JNIEnv* env, jobject activity);

    JavaRef findClass(const std::string& name) override;
    JavaRef staticField(const JavaRef& cls, const std::string& name, const std::string& type) override;
    JavaRef newObject(const JavaRef& cls) override;
    JavaRef callObject(const JavaRef& target, const std::string& method, const std::string& signature,
                       const std::vector<JavaArg>& args) override;
    bool callVoid(const JavaRef& target, const std::string& method, const std::string& signature,
                  const std::vector<JavaArg>& args) override;
    JavaRef callStatic(const JavaRef& cls, const std::string& method, const std::string& signature,
                       const std::vector<JavaArg>& args) override;
    JavaRef currentActivity() override;

    // The JNI reference behind a bridge reference, or nullptr.
    static jobject raw(const JavaRef& ref);

private:
    // A global reference to `local`, which is released; nullptr after a failure, or a null local.
    JavaRef keep(jobject local, const std::string& what);
    // True if the last JNI call raised: the exception is cleared and described in lastError().
    bool raised(const std::string& what);
    bool toJava(const std::vector<JavaArg>& args, std::vector<jvalue>& values, std::vector<jobject>& locals,
                const std::string& what);
    template <class Call>
    JavaRef call(const JavaRef& target, bool isStatic, const std::string& method, const std::string& signature,
                 const std::vector<JavaArg>& args, Call invoke);

    JNIEnv* env_;
    JavaRef activity_;
};

}  // namespace qf
