package com.plugin.gp;

import com.vx.vizeduv.Desktop;
import java.util.logging.Level;

/** Analytics: on a desktop every event goes to the log. */
public final class LogAnalysisPlugin {
    private LogAnalysisPlugin() {}

    private static void record(String what) {
        Desktop.log(Level.FINE, "analytics " + what);
    }

    public static void postEvent(String name) {
        record("event " + name);
    }

    public static void postEvent(String name, String label) {
        record("event " + name + " " + label);
    }

    public static void postEventA(String name, int value) {
        record("event " + name + " " + value);
    }

    public static void postEventLA(String name, String label, int value) {
        record("event " + name + " " + label + " " + value);
    }

    public static void onPageView() {
        record("page view");
    }

    public static void postTag(String tag) {
        record("tag " + tag);
    }

    public static void send(String a, String b, String c) {
        record("send " + a + " " + b + " " + c);
    }

    public static void bindUserIdentifier(String id) {
        record("user " + id);
    }

    public static void setAppId(String id) {
        record("app " + id);
    }
}
