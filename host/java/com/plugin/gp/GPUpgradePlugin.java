package com.plugin.gp;

import com.plugin.vx.DevicePlugin;

/** The upgrade check: a desktop build is upgraded with the source, so the check never finds anything. */
public final class GPUpgradePlugin {
    private GPUpgradePlugin() {}

    public static boolean checkUpgrade() {
        return false;
    }

    public static String getCurrentVersion() {
        return DevicePlugin.VERSION;
    }
}
