package com.vx.account;

import com.vx.vizeduv.Desktop;

/**
 * The account centre. No outside account service can be reached from a desktop, so every account kind signs in one
 * plainly named practice profile, or cancels or fails where a test says so.
 */
public final class VxAccountCenter {
    public static final int SIGNED_IN = 1;
    public static final int NOT_SIGNED_IN = 0;
    private static final VxAccountCenter INSTANCE = new VxAccountCenter();

    private volatile VxAccount current;

    private VxAccountCenter() {}

    public static VxAccountCenter getInstance() {
        return INSTANCE;
    }

    public void loginAccountByName(String className) {
        Desktop.Outcome outcome = Desktop.signIn();
        Desktop.callBack(() -> {
            if (outcome == Desktop.Outcome.SUCCEED) {
                current = new VxAccount("practice-" + className, "Practice Player", "male", "Practice", "Player",
                                        "en_US");
                onLoginFinished(SIGNED_IN, "practice profile");
            } else
                onLoginFinished(NOT_SIGNED_IN, outcome == Desktop.Outcome.CANCEL ? "cancelled" : "failed");
        });
    }

    /** Signs the current account out. */
    public void loginAccount() {
        Desktop.callBack(() -> {
            current = null;
            onLogoutFinished();
        });
    }

    public VxAccount getCurAccount() {
        return current;
    }

    static native void onLoginFinished(int code, String message);
    static native void onLogoutFinished();
}
