package com.vx.vizeduv;

import com.plugin.facebook.FacebookConnectPlugin;
import com.plugin.vx.DevicePlugin;
import com.vx.store.IabManager;

/**
 * The game's activity on a desktop: it loads the library, hands over the start-up values, holds the embedded web
 * view and offers the objects that the library's bridges call.
 */
public final class TavoPoker {
    private static final TavoPoker ACTIVITY = new TavoPoker();
    private static volatile boolean quitRequested;

    private TavoPoker() {}

    /** The web view is made the first time it is asked for: its page loader and patterns wait until a page opens. */
    private static final class Holder {
        static final WebView WEB_VIEW = new WebView();
    }

    /**
     * Loads the library into this virtual machine and readies the layer's callback thread and its log, before the
     * start-up values are known, so that startDesktop and the first screen have little left to do.
     */
    public static void loadLibrary(String library) throws Exception {
        Desktop.startLog();
        System.load(library);
        Desktop.drainCallbacks();
    }

    /**
     * Loads the library into this virtual machine, unless loadLibrary did, and gives it its start-up values, which
     * have arrived when this returns.
     */
    public static void startDesktop(String library, String storage, String startupJson) throws Exception {
        System.load(library);
        Desktop.setStorage(storage);
        DevicePlugin.deliverStartupValues(startupJson);
        Desktop.drainCallbacks();
    }

    public static Object getFacebookLoginObject() {
        return FacebookConnectPlugin.INSTANCE;
    }

    public static Object getIabManagerObject() {
        return IabManager.INSTANCE;
    }

    public static Object getJavaActivity() {
        return ACTIVITY;
    }

    public static WebView webView() {
        return Holder.WEB_VIEW;
    }

    public static void requestQuit() {
        quitRequested = true;
    }

    /** The host ends the game when this turns true. */
    public static boolean isQuitRequested() {
        return quitRequested;
    }

    public void displayWebView(int x, int y, int width, int height) {
        webView().display(x, y, width, height);
    }

    public void updateURL(String url) {
        webView().load(url);
    }

    public void removeWebView() {
        webView().remove();
    }

    static native void addPokerCoin(String sku, int amount);
    static native void tips(String json);
    static native void close(String text);
    static native void pageStarted(int code, String url);
    static native void pagefinished(int code, String url);
    static native void getcode(String a, String b);
    static native void recvgift(Object gift);
}
