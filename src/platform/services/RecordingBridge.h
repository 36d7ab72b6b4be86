// The Android activity bridge for tests: every call succeeds and is written down as one line, so
// that a test reads the exact sequence the game made. Classes are named by their dotted names,
// every other reference by its number in order of creation ("#1"); texts are quoted:
//   class android.content.Intent
//   new android.content.Intent = #1
//   static android.content.Intent.ACTION_SEND Ljava/lang/String; = #2
//   #1.setAction(Ljava/lang/String;)Landroid/content/Intent; #2 = #3
//   #5.startActivity(Landroid/content/Intent;)V #4
// Starting an activity emits "share_opened" in the trace.
#pragma once

#include <string>
#include <vector>

#include "platform/services/AndroidBridge.h"

namespace qf {

class Trace;

class RecordingBridge : public AndroidBridge {
public:
    explicit RecordingBridge(Trace* trace = nullptr) : trace_(trace) {}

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

    std::vector<std::string> calls;
    // A class, field or method of this name is missing, as on a device without it: its call
    // fails (and is still written down).
    std::string missing;

private:
    JavaRef result(std::string line, const std::string& name, std::string label = {});
    std::string call(const JavaRef& target, const std::string& method, const std::string& signature,
                     const std::vector<JavaArg>& args) const;

    Trace* trace_;
    int objects_ = 0;
};

}  // namespace qf
