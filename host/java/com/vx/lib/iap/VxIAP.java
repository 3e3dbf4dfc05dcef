package com.vx.lib.iap;

import java.util.HashMap;
import java.util.Map;

/** One purchase: the order that the web services issued, its price and the settings of the billing set-up. */
public class VxIAP {
    static final String PAY_TYPE = "googlepay";

    private volatile String sign = "";
    private volatile String payload = "";
    private volatile float price;
    private final Map<String, String> otherInfo = new HashMap<>();

    public void setSign(String sign) {
        this.sign = sign;
    }

    public void setPlayload(String payload) {
        this.payload = payload;
    }

    public synchronized void setOtherInfo(String key, String value) {
        otherInfo.put(key, value);
    }

    public void setPrice(float price) {
        this.price = price;
    }

    public String getPayType() {
        return PAY_TYPE;
    }

    public void callOtherFunction(String name) {}

    String sign() {
        return sign;
    }

    String payload() {
        return payload;
    }

    float price() {
        return price;
    }

    synchronized String otherInfo(String key) {
        return otherInfo.getOrDefault(key, "");
    }

    synchronized void copySettings(VxIAP from) {
        if (from != null && from != this)
            otherInfo.putAll(from.otherInfo);
    }
}
