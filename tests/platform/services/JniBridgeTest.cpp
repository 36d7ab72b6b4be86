// The JNI bridge against a real JVM and stand-in Android classes: calls by name and signature
// reach Java, and every way a call can fail (a missing class, field or method, a wrong signature,
// an exception thrown in Java) is that call's failure with the reason, leaving no exception pending.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestJvm.h"
#include "platform/services/JniBridge.h"

namespace qf::test {
namespace {

class JniBridgeTest : public ::testing::Test {
protected:
    // The assertions here are fatal, and a fatal failure in SetUp keeps the test body from
    // running, so the tests can rely on a bridge, an Intent class and an Intent.
    void SetUp() override {
        std::string why;
        env_ = testJvm(&why);
        ASSERT_NE(env_, nullptr) << why;
        jobject activity = newStandInActivity(env_);
        ASSERT_NE(activity, nullptr);
        bridge_ = std::make_unique<JniBridge>(env_, activity);
        // The local reference is dropped while the bridge goes on using the activity, so the
        // bridge has to hold a reference of its own.
        env_->DeleteLocalRef(activity);
        intentClass_ = bridge_->findClass("android.content.Intent");
        ASSERT_TRUE(intentClass_) << bridge_->lastError();
        intent_ = bridge_->newObject(intentClass_);
        ASSERT_TRUE(intent_) << bridge_->lastError();
    }
    JNIEnv* env_ = nullptr;
    // Declared before the references below: members are destroyed in reverse order, so those go
    // while the bridge still exists.
    std::unique_ptr<JniBridge> bridge_;
    JavaRef intentClass_, intent_;
};

// A JNI descriptor: parameter types in parentheses, then the return type. It fits setAction and
// setType, which both take a String and return an Intent.
const std::string kSet = "(Ljava/lang/String;)Landroid/content/Intent;";

TEST_F(JniBridgeTest, CallsReachJavaByNameAndSignature) {
    const JavaRef action = bridge_->staticField(intentClass_, "ACTION_SEND", "Ljava/lang/String;");
    ASSERT_TRUE(action) << bridge_->lastError();
    const JavaRef same = bridge_->callObject(intent_, "setAction", kSet, {action});
    ASSERT_TRUE(same) << bridge_->lastError();
    // Two references to one Java object may have different handle values, so identity is asked of
    // the JVM instead of comparing pointers.
    EXPECT_TRUE(env_->IsSameObject(JniBridge::raw(same), JniBridge::raw(intent_)));
    ASSERT_TRUE(bridge_->callObject(intent_, "setType", kSet, {std::string("text/plain")}));
    // The title is passed as a String where the descriptor says CharSequence: the descriptor has
    // to match the method's declaration, not the class of the argument.
    const JavaRef chooser = bridge_->callStatic(
        intentClass_, "createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;",
        {intent_, std::string("Elige")});
    ASSERT_TRUE(chooser) << bridge_->lastError();
    // The counter is static in Java and the JVM is shared by the whole process, so earlier tests
    // may have raised it; only the difference counts.
    const int before = startsOfTheActivity(env_);
    ASSERT_TRUE(bridge_->callVoid(bridge_->currentActivity(), "startActivity", "(Landroid/content/Intent;)V", {chooser}))
        << bridge_->lastError();
    EXPECT_EQ(startsOfTheActivity(env_), before + 1);
    EXPECT_EQ(lastStartedIntent(env_), "chooser \"Elige\" of action=android.intent.action.SEND type=text/plain extras={}");
}

TEST_F(JniBridgeTest, EachFailureIsTheCallsOwnWithItsReason) {
    struct Case {
        const char* what;
        // The calls that return a reference use !! to turn it into whether it holds an object.
        std::function<bool(JniBridge&)> call;  // true if it succeeded
        const char* reason;
    };
    // Local copies, because a lambda cannot capture a member by name.
    const JavaRef cls = intentClass_, intent = intent_;
    const Case cases[] = {
        {"a missing class", [](JniBridge& b) { return !!b.findClass("android.content.Nada"); }, "NoClassDefFoundError"},
        {"a missing field",
         [cls](JniBridge& b) { return !!b.staticField(cls, "EXTRA_NADA", "Ljava/lang/String;"); }, "NoSuchFieldError"},
        {"a field of another type", [cls](JniBridge& b) { return !!b.staticField(cls, "ACTION_SEND", "I"); },
         "NoSuchFieldError"},
        {"a missing method",
         [intent](JniBridge& b) { return !!b.callObject(intent, "setNada", kSet, {std::string("x")}); },
         "NoSuchMethodError"},
        {"a method called with a wrong signature",
         [intent](JniBridge& b) {
             // A String is an Object, but JNI looks methods up by exact descriptor and does no
             // overload resolution, so this finds nothing.
             return !!b.callObject(intent, "putExtra", "(Ljava/lang/String;Ljava/lang/Object;)Landroid/content/Intent;",
                                   {std::string("k"), std::string("v")});
         },
         "NoSuchMethodError"},
        {"a static method called as an instance one",
         [intent](JniBridge& b) {
             // The descriptor is right; the lookup fails because instance and static methods are
             // looked up separately.
             return !!b.callObject(intent, "createChooser",
                                   "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;",
                                   {intent, std::string("t")});
         },
         "NoSuchMethodError"},
        {"an exception thrown in Java",
         [intent](JniBridge& b) {
             // An empty JavaRef arrives in Java as null, so the method is found and called, and
             // the exception comes from its own check.
             return !!b.callObject(intent, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                                   {JavaRef(), std::string("x")});
         },
         "IllegalArgumentException: extra without a name"},
        {"a void method that throws",
         [](JniBridge& b) {
             return b.callVoid(b.currentActivity(), "startActivity", "(Landroid/content/Intent;)V", {JavaRef()});
         },
         "NullPointerException: no intent to start"},
        {"fewer arguments than the signature names",
         [](JniBridge& b) {
             // JNI itself cannot tell that arguments are missing, so the bridge compares their
             // count with the signature.
             return b.callVoid(b.currentActivity(), "startActivity", "(Landroid/content/Intent;)V", {});
         },
         "0 arguments for 1 parameters"},
        {"a parameter of a primitive type",
         [intent](JniBridge& b) {
             // The arguments are strings and references, which cannot fill an int parameter, and
             // the bridge says so instead of reporting a missing method.
             return !!b.callObject(intent, "putExtra", "(Ljava/lang/String;I)Landroid/content/Intent;",
                                   {std::string("k"), std::string("v")});
         },
         "only object parameters"},
        {"no target", [](JniBridge& b) { return b.callVoid(nullptr, "startActivity", "(Landroid/content/Intent;)V", {}); },
         "no target"},
    };
    // One bridge serves all cases in turn, so a reason left over from the case before would show
    // up as a mismatch wherever the two differ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool succeeded = c.call(*bridge_);
        // Checked straight after the call: most JNI functions must not be called while an
        // exception is pending, so one left here would spoil the next case.
        EXPECT_FALSE(env_->ExceptionCheck());
        EXPECT_FALSE(succeeded);
        EXPECT_THAT(bridge_->lastError(), ::testing::HasSubstr(c.reason));
    }
    // The bridge goes on working after its failures.
    EXPECT_TRUE(bridge_->callObject(intent_, "setType", kSet, {std::string("text/plain")})) << bridge_->lastError();
}

TEST_F(JniBridgeTest, WithoutAnActivityThereIsNoneToStart) {
    // A bridge may be built without an activity; the lack of one is reported when the activity is
    // asked for.
    JniBridge noActivity(env_, nullptr);
    EXPECT_FALSE(noActivity.currentActivity());
    EXPECT_THAT(noActivity.lastError(), ::testing::HasSubstr("no activity"));
}

}  // namespace
}  // namespace qf::test
