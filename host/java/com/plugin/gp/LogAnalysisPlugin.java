package com.plugin.gp;

import com.vx.vizeduv.Desktop;

/** Analytics: on a desktop every event goes to the log. */
public final class LogAnalysisPlugin {
    private LogAnalysisPlugin() {}

    private static void record(String what) {
        // No lambda: the login screen posts the first event, and the first lambda costs the virtual machine tens of
        // milliseconds.
        Desktop.log().fine("analytics " + what);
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
