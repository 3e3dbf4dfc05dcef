package com.plugin.facebook;

import com.vx.vizeduv.Desktop;

/**
 * Facebook sign-in and posting. Facebook cannot be reached from a desktop: a sign-in gives a plainly named practice
 * profile, or cancels or fails where a test says so, and posts go nowhere.
 */
public final class FacebookConnectPlugin {
    public static final FacebookConnectPlugin INSTANCE = new FacebookConnectPlugin();
    public static final String PRACTICE_PROFILE =
        "{\"id\":\"100000000000001\",\"name\":\"Practice Player\",\"gender\":\"male\",\"locale\":\"en_US\","
        + "\"email\":\"practice.player@example.com\"}";
    private static final int CANCELLED = 1;

    private static volatile boolean signedIn;

    private FacebookConnectPlugin() {}

    public static boolean login(int kind, String permissions) {
        Desktop.Outcome outcome = Desktop.signIn();
        Desktop.callBack(() -> {
            if (outcome == Desktop.Outcome.CANCEL)
                cancelRequest(CANCELLED);
            else {
                signedIn = outcome == Desktop.Outcome.SUCCEED;
                nativeCallback(0, signedIn ? PRACTICE_PROFILE : "{}");
            }
        });
        return true;
    }

    public static void clearLoginCache() {
        signedIn = false;
    }

    public boolean postPhoto(String a, String b) {
        return false;
    }

    public boolean postStory(String a, String b, String c, String d) {
        return false;
    }

    public boolean postPictureVX(String a, String b, String c) {
        return false;
    }

    public String getStatus_() {
        return signedIn ? "OPENED" : "CLOSED";
    }

    static native void nativeCallback(int code, String json);
    static native void cancelRequest(int code);
    static native void postVXBack(String result);
}
