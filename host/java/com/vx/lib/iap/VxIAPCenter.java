package com.vx.lib.iap;

import com.vx.vizeduv.Desktop;
import java.util.Map;

/**
 * The billing centre. No store can be reached from a desktop: a purchase is settled with the practice web services,
 * and only what they credited is reported as bought.
 */
public final class VxIAPCenter {
    public static final String DEFAULT_NAME = "googlepay.GooglePayIAP";
    public static final int OK = 0;
    public static final int USER_CANCELED = 1;
    public static final int ERROR = 6;
    private static final VxIAPCenter INSTANCE = new VxIAPCenter();

    private volatile VxIAP current;

    private VxIAPCenter() {}

    public static VxIAPCenter getInstance() {
        return INSTANCE;
    }

    /** A new billing object; the set-up values of the one before it, and so of the latest set-up, carry over. */
    public VxIAP createIAPByName(String name) {
        VxIAP iap = new VxIAP();
        iap.copySettings(current);
        current = iap;
        return iap;
    }

    public String getDefaultIAPName() {
        return DEFAULT_NAME;
    }

    public void callOtherFunction(String name) {
        if ("initIab".equals(name))
            Desktop.callBack(() -> onSetupIAPFinished(OK, "practice billing"));
    }

    public void startPurchase() {
        VxIAP iap = current;
        if (iap == null)
            return;
        Desktop.Outcome outcome = Desktop.purchase();
        Desktop.callBack(() -> {
            String sign = iap.sign();
            if (outcome != Desktop.Outcome.SUCCEED) {
                onPurchaseFinished(outcome == Desktop.Outcome.CANCEL ? USER_CANCELED : ERROR, sign);
                return;
            }
            // The order names its own buyer, whoever the billing was set up for.
            Double credited = PracticeSettlement.settle(
                iap.otherInfo("platapi"),
                Map.of("clientid", iap.otherInfo("clientid"), "sign", sign, "payload", iap.payload()));
            if (credited == null) {
                onPurchaseFinished(ERROR, sign);
                return;
            }
            onPurchaseFinished(OK, sign);
            onConsumeFinished(OK, sign);
            onTavoCoinValueAdd(credited);
        });
    }

    static native void onSetupIAPFinished(int code, String text);
    static native void onPurchaseFinished(int code, String text);
    static native void onConsumeFinished(int code, String text);
    static native void onTavoCoinValueAdd(double amount);
}
