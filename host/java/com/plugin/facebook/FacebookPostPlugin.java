package com.plugin.facebook;

/** Posting a status to Facebook, which cannot be reached from a desktop. */
public final class FacebookPostPlugin {
    private FacebookPostPlugin() {}

    public static boolean postStatus(int kind, String a, String b, String c, String d, String e) {
        return false;
    }
}
