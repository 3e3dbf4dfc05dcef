package com.vx.vizeduv;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.logging.Logger;

/**
 * What the Java layer shares on a desktop: the storage folder, the thread that its callbacks come from, as they come
 * from the platform's threads on a device, and the switches by which tests make the stand-ins cancel or fail.
 */
public final class Desktop {
    public static final Logger LOG = Logger.getLogger("tavo");

    /** How the next sign-in or purchase of a stand-in ends. */
    public enum Outcome { SUCCEED, CANCEL, FAIL }

    private static final ExecutorService CALLBACKS = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "tavo-java-callbacks");
        thread.setDaemon(true);
        return thread;
    });

    private static volatile Path storage = Path.of(System.getProperty("java.io.tmpdir"));
    private static volatile Outcome signIn = Outcome.SUCCEED;
    private static volatile Outcome purchase = Outcome.SUCCEED;

    private Desktop() {}

    public static Path storage() {
        return storage;
    }

    public static void setStorage(String folder) {
        storage = Path.of(folder);
    }

    /** Runs a callback into the library on the callback thread, after those handed over before it. */
    public static void callBack(Runnable callback) {
        CALLBACKS.execute(() -> {
            try {
                callback.run();
            } catch (RuntimeException | UnsatisfiedLinkError failure) {
                LOG.warning("callback failed: " + failure);
            }
        });
    }

    /** Waits until every callback handed over so far has run. */
    public static void drainCallbacks() throws Exception {
        CALLBACKS.submit(() -> {}).get();
    }

    public static Outcome signIn() {
        return signIn;
    }

    public static void setSignIn(String outcome) {
        signIn = Outcome.valueOf(outcome);
    }

    public static Outcome purchase() {
        return purchase;
    }

    public static void setPurchase(String outcome) {
        purchase = Outcome.valueOf(outcome);
    }

    /** A value kept in a file of the storage folder, made and kept the first time. */
    public static String readOrCreate(String name, java.util.function.Supplier<String> made) {
        Path file = storage.resolve(name);
        try {
            if (Files.isRegularFile(file)) {
                String kept = Files.readString(file, StandardCharsets.UTF_8).trim();
                if (!kept.isEmpty())
                    return kept;
            }
            String value = made.get();
            Files.createDirectories(storage);
            Files.writeString(file, value, StandardCharsets.UTF_8);
            return value;
        } catch (IOException failure) {
            LOG.warning("cannot keep " + name + ": " + failure);
            return made.get();
        }
    }
}
