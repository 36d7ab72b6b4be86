// Stand-in for the Android class of the same name, with only what the game's share sheet calls,
// so that the JNI bridge's calls and signatures are checked against a real JVM off the device.
package android.content;

import java.util.LinkedHashMap;
import java.util.Map;

public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";

    private String action;
    private String type;
    private final Map<String, String> extras = new LinkedHashMap<>();
    private Intent target;
    private CharSequence title;

    public Intent() {}

    public Intent setAction(String action) {
        this.action = action;
        return this;
    }

    public Intent setType(String type) {
        this.type = type;
        return this;
    }

    public Intent putExtra(String name, String value) {
        if (name == null) throw new IllegalArgumentException("extra without a name");
        extras.put(name, value);
        return this;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent();
        chooser.target = target;
        chooser.title = title;
        return chooser;
    }

    // What the intent holds, for the test to compare.
    public String describe() {
        if (target != null) return "chooser \"" + title + "\" of " + target.describe();
        return "action=" + action + " type=" + type + " extras=" + extras;
    }
}
