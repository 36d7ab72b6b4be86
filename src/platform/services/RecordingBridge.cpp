/*
 * Answers bridge calls with labelled dummy objects and logs each call as text. Calls that return a
 * reference go through result(), which writes the line, picks the label and applies `missing`;
 * callVoid() does the same by hand, as it has no object to return. Labels link the lines: an
 * object's label appears wherever it is later used as a target or argument.
 */
#include "platform/services/RecordingBridge.h"

#include "platform/services/Trace.h"

namespace qf {

namespace {
struct Recorded : JavaObject {
    explicit Recorded(std::string label) : label(std::move(label)) {}
    std::string label;
};

// Null and references from another kind of bridge both read as "null".
std::string labelOf(const JavaRef& ref) {
    const auto* r = dynamic_cast<const Recorded*>(ref.get());
    return r ? r->label : "null";
}
}  // namespace

JavaRef RecordingBridge::result(std::string line, const std::string& name, std::string label) {
    // The check precedes the numbering, so a failed call uses up no number: if the first call
    // fails, the next unnamed object is still #1.
    if (name == missing) {
        calls.push_back(std::move(line) + " FAILS");
        return fail("missing: " + name);
    }
    // Only findClass() passes a label, so classes take no number. Everything else does, and asking
    // for the activity twice gives two numbers, such as #1 and #2.
    if (label.empty()) {
        label = "#" + std::to_string(++objects_);
        line += " = " + label;
    }
    calls.push_back(std::move(line));
    return std::make_shared<Recorded>(std::move(label));
}

std::string RecordingBridge::call(const JavaRef& target, const std::string& method, const std::string& signature,
                                  const std::vector<JavaArg>& args) const {
    std::string line = labelOf(target) + "." + method + signature;
    // The quotes keep a text "#2" apart from the reference #2.
    for (const JavaArg& a : args)
        line += " " + (std::holds_alternative<std::string>(a) ? "\"" + std::get<std::string>(a) + "\""
                                                              : labelOf(std::get<JavaRef>(a)));
    return line;
}

JavaRef RecordingBridge::findClass(const std::string& name) { return result("class " + name, name, name); }

JavaRef RecordingBridge::staticField(const JavaRef& cls, const std::string& name, const std::string& type) {
    return result("static " + labelOf(cls) + "." + name + " " + type, name);
}

// Constructors go by the name "<init>", so setting `missing` to that makes every newObject() fail.
JavaRef RecordingBridge::newObject(const JavaRef& cls) { return result("new " + labelOf(cls), "<init>"); }

JavaRef RecordingBridge::callObject(const JavaRef& target, const std::string& method, const std::string& signature,
                                    const std::vector<JavaArg>& args) {
    return result(call(target, method, signature, args), method);
}

bool RecordingBridge::callVoid(const JavaRef& target, const std::string& method, const std::string& signature,
                               const std::vector<JavaArg>& args) {
    std::string line = call(target, method, signature, args);
    if (method == missing) {
        calls.push_back(line + " FAILS");
        fail("missing: " + method);
        return false;
    }
    calls.push_back(std::move(line));
    if (method == "startActivity" && trace_) {
        // With no arguments, or a text as the first one, the intent is traced as "null".
        const auto* started = args.empty() ? nullptr : std::get_if<JavaRef>(&args[0]);
        trace_->emit("share_opened", {{"intent", labelOf(started ? *started : nullptr)}});
    }
    return true;
}

JavaRef RecordingBridge::callStatic(const JavaRef& cls, const std::string& method, const std::string& signature,
                                    const std::vector<JavaArg>& args) {
    return result(call(cls, method, signature, args), method);
}

JavaRef RecordingBridge::currentActivity() { return result("activity", "activity"); }

}  // namespace qf
