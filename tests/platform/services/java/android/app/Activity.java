// Stand-in for the Android activity: remembers the intents it was asked to start.
package android.app;

import android.content.Intent;

public class Activity {
    public static Intent started;
    public static int starts;

    public void startActivity(Intent intent) {
        if (intent == null) throw new NullPointerException("no intent to start");
        started = intent;
        ++starts;
    }
}
