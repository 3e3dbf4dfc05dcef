package com.plugin.vx;

import com.vx.vizeduv.Desktop;
import com.vx.vizeduv.TavoPoker;
import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;
import java.awt.datatransfer.StringSelection;
import java.util.UUID;

/** Device facts for the library: an id kept in the storage folder, the version, the clipboard and quitting. */
public final class DevicePlugin {
    public static final String VERSION = "1.0.0";
    private static final String DEVICE_ID_FILE = "device-id";
    private static volatile String clipboard = "";

    private DevicePlugin() {}

    public static void deliverStartupValues(String json) {
        Desktop.callBack(new Runnable() {
            @Override
            public void run() {
                nativeCallback(json);
            }
        });
    }

    public static String getUUID() {
        return Desktop.readOrCreate(DEVICE_ID_FILE, () -> UUID.randomUUID().toString());
    }

    public static boolean getIsNetConnected() {
        return true;
    }

    public static void quitApp() {
        TavoPoker.requestQuit();
    }

    public static void setClipboardText(String text) {
        clipboard = text == null ? "" : text;
        if (!GraphicsEnvironment.isHeadless())
            Toolkit.getDefaultToolkit().getSystemClipboard().setContents(new StringSelection(clipboard), null);
    }

    /** What was last put on the clipboard, also where there is no system clipboard. */
    public static String clipboardText() {
        return clipboard;
    }

    public static String appVesion() {
        return VERSION;
    }

    public static String getDownloadUrl() {
        return "";
    }

    public static native void nativeCallback(String json);
}
