// One JVM per test process, started on first use with the stand-in Android classes on its class
// path, and the calling thread attached. A JVM that does not start fails the test that asked, with
// the reason; nothing waits.
#pragma once

#include <jni.h>

#include <string>

namespace qf::test {

// The environment of the calling thread, or nullptr with `why` set.
JNIEnv* testJvm(std::string* why);
// A new instance of the stand-in activity (a local reference), or nullptr.
jobject newStandInActivity(JNIEnv* env);
// The text a stand-in Intent describes itself with, of the intent the activity last started ("" if none).
std::string lastStartedIntent(JNIEnv* env);
int startsOfTheActivity(JNIEnv* env);

}  // namespace qf::test
