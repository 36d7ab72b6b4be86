#include "TestJvm.h"

namespace qf::test {

namespace {
JavaVM* vm = nullptr;
std::string startError;

void start() {
    // The options point into this string, so it has to live until JNI_CreateJavaVM returns.
    std::string classPath = "-Djava.class.path=" QUILLFEN_STANDINS_JAR;
    // Small and quiet: no JIT or GC threads to speak of, the process's signals left alone, no
    // performance files in /tmp.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xint"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("-Xmx32m"), nullptr},
                              {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                              {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the JVM does not know makes the start fail instead of being silently dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        // Null is what testJvm() tests to tell a failed start from a failed attach.
        vm = nullptr;
        startError = "the JVM did not start (JNI_CreateJavaVM returned " + std::to_string(rc) + ")";
    }
}

std::string text(JNIEnv* env, jstring s) {
    if (!s) return "";
    // Gives null if the JVM runs out of memory; otherwise the characters are copied before they
    // are released.
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}
}  // namespace

JNIEnv* testJvm(std::string* why) {
    // A static local is initialised once, even with several threads arriving together. A failed
    // start is therefore remembered and not tried again.
    static const bool started = (start(), true);
    (void)started;
    JNIEnv* env = nullptr;
    // Attaching a thread that is already attached changes nothing and just yields its environment.
    if (!vm || vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        *why = vm ? "the thread could not attach to the JVM" : startError;
        return nullptr;
    }
    return env;
}

jobject newStandInActivity(JNIEnv* env) {
    jclass cls = env->FindClass("android/app/Activity");
    // A failed lookup leaves a Java exception pending as well as returning null.
    if (!cls) return nullptr;
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    return init ? env->NewObject(cls, init) : nullptr;
}

std::string lastStartedIntent(JNIEnv* env) {
    jclass activity = env->FindClass("android/app/Activity");
    jclass intent = env->FindClass("android/content/Intent");
    jfieldID started = env->GetStaticFieldID(activity, "started", "Landroid/content/Intent;");
    jobject last = env->GetStaticObjectField(activity, started);
    if (!last) return "";
    jmethodID describe = env->GetMethodID(intent, "describe", "()Ljava/lang/String;");
    return text(env, static_cast<jstring>(env->CallObjectMethod(last, describe)));
}

int startsOfTheActivity(JNIEnv* env) {
    jclass activity = env->FindClass("android/app/Activity");
    return env->GetStaticIntField(activity, env->GetStaticFieldID(activity, "starts", "I"));
}

}  // namespace qf::test
