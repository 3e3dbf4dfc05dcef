package com.vx.store;

import com.vx.vizeduv.Desktop;

/** The older billing manager. It has no way to settle an order here, so it never reports a purchase. */
public final class IabManager {
    public static final IabManager INSTANCE = new IabManager();

    private IabManager() {}

    public boolean buyTavoCoin(int amount, String sku) {
        return false;
    }

    public boolean initIab(String key) {
        Desktop.callBack(() -> IabSetupFinished(0));
        return true;
    }

    static native void PurchaseFinished(String sku, int code);
    static native void ConsumeFinished(String sku, int code);
    static native void IabSetupFinished(int code);
    static native void TavoCoinValueAdd(String sku, double amount);
}
